#pragma once
// The codes the whole game shares: item and character codes, the replay kinds of the gallery, the
// offerwall providers, the music and effect names, and the content bundles (kept in the shell, which
// reads them). Values outside the named members are legal (a table or a saved record may carry them)
// and simply have no name.
#include "engine/core/Enum.h"
#include "shell/BundleCodes.h"

namespace game {

/// Item codes with a rule of their own; gift items (210 on) and illustrations come from the item table.
QUILL_ENUM_VALUES(kITEM, (Gem, 200), (Hint, 201), (AdRemove, 202))

/// Character codes. `Player` stands for every character in rewards and gift rows; `Char6` is the
/// character of the hidden ending.
QUILL_ENUM_VALUES(kCHARACTER, (Player, 1), (Char2, 2), (Char3, 3), (Char4, 4), (Char5, 5), (Char6, 6))

/// What replaying a gallery illustration plays.
QUILL_ENUM_VALUES(kREPLAY_TYPE, (None, 0), (Hidden_Ending, 1), (Ending, 2), (Special, 3), (Critical, 4),
    (Common_Episode, 5), (Pay_Episode, 6))

/// Offerwall providers, spelled in sale events as the member's name ("TAPJOY").
QUILL_ENUM_VALUES(kOFFERWALL_TYPE, (TAPJOY, 1), (CARROT, 2))

/// Music tracks: the clip played is the member's name.
QUILL_ENUM_VALUES(kBGM, (TITLE, 0), (LOBBY, 1))

/// Interface effects: the clip played is the member's name.
QUILL_ENUM_VALUES(kSFX, (LOCK, 0), (JOIN, 1), (CONFIRM, 2), (CANCEL, 3), (REWARD, 4), (PURCHASE, 5), (SHOP, 6),
    (EPISODE, 7), (EPISODE_INTO, 8), (CHOICE, 9), (LOCKED, 10), (CHOICE_SUCCESS, 11), (GALLERY, 12), (LOVE, 13),
    (DOWN, 14), (DATE_INTO, 15), (CHA_LOVE, 16))

}
