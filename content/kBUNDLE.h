#pragma once
// kBUNDLE: the content kinds, one bundle each. A bundle's file name is the member's name in lower case
// (`ScreenEffect` is the bundle "screeneffect"); the packer and the bundle manager both name bundles
// through BundleName, so the two can never disagree.
#include "engine/core/Enum.h"
#include <string>

namespace game {

QUILL_ENUM(kBUNDLE, Atlas, Scripts, BGM, SFX, BG, Character, Etc, Illust, Lobby, ScreenEffect)

/// The bundle's name: the member's name in lower case; empty for a value with no member.
inline std::string BundleName(kBUNDLE kind)
{
    std::string name(engine::EnumName(kind));
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return name;
}

}
