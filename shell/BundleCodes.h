#pragma once
// The content bundles, one per kind of content: the shell reads pictures and atlases out of them, and
// the whole game names them (data/GameCodes.h passes them on with the game's other shared codes).
#include "engine/core/Enum.h"

namespace game {

/// The content bundles, one per kind of content.
QUILL_ENUM_VALUES(kBUNDLE, (Atlas, 0), (Scripts, 1), (BGM, 2), (SFX, 3), (BG, 4), (Character, 5), (Etc, 6),
    (Illust, 7), (Lobby, 8), (ScreenEffect, 9))

}
