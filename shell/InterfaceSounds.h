#pragma once
// InterfaceSounds: what plays the game's interface effects by name (PopupManager::PlayEffect). The
// sound manager lives above the shell; the game's assembly installs the player that hands the effects
// to it (Installed<InterfaceSounds>), and tests install a recorder. While none is installed the
// interface is silent.
#include <string>

namespace game {

class InterfaceSounds {
public:
    virtual ~InterfaceSounds() = default;

    /// Plays the interface effect `name` at `volume` (0 … 1).
    virtual void Play(const std::string& name, float volume) = 0;
};

}
