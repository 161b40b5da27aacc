#pragma once
// SoundName: a sound key, bundle name or tag given either as text or as an enumeration member, which
// stands for its member name (kSFX::CONFIRM is "CONFIRM"). Lets one SoundManager operation take both.
// Holds a view: the text it was made from must outlive the call.
#include "engine/core/Enum.h"
#include <string>
#include <string_view>

namespace game {

class SoundName {
public:
    SoundName(std::string_view text)
        : m_Text(text) { }
    SoundName(const char* text)
        : m_Text(text ? text : "") { }
    SoundName(const std::string& text)
        : m_Text(text) { }
    template<engine::NamedEnum E> SoundName(E member)
        : m_Text(engine::EnumName(member)) { }

    std::string_view Text() const { return m_Text; }
    bool Empty() const { return m_Text.empty(); }

private:
    std::string_view m_Text;
};

}
