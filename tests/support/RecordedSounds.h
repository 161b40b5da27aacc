#pragma once
// Interface sounds recorded instead of played: installed while it lives, every PopupManager::PlayEffect
// is noted by name in the list it was given.
#include "shell/Installed.h"
#include "shell/InterfaceSounds.h"
#include <string>
#include <vector>

namespace testsupport {

class RecordedSounds : public game::InterfaceSounds {
public:
    explicit RecordedSounds(std::vector<std::string>& names) : m_Names(names) { }
    void Play(const std::string& name, float) override { m_Names.push_back(name); }

private:
    std::vector<std::string>& m_Names;
    game::Installed<game::InterfaceSounds>::Scope m_Installed { *this };
};

}
