#pragma once
// The file name of each content kind's bundle: the kBUNDLE member's name in lower case (`ScreenEffect` is
// "screeneffect"). The packer and the bundle manager both name bundles through BundleName.
#include "data/GameCodes.h"
#include <string>

namespace game {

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
