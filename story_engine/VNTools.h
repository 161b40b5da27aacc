#pragma once
// Where the story engine takes its files from, and the auto-play modes shared by the engine's parts.
#include "engine/core/Enum.h"

namespace game {

/// Auto-play of the script player: None is off; Fast and Fast2x are on (played alike).
QUILL_ENUM_VALUES(kAUTO, (None, 0), (Fast, 1), (Fast2x, 2))

/// The source of every file the story layers and readers load.
class VNTools {
public:
    /// AseetBundle (so spelled in stored settings): the downloaded content collections through the
    /// resource manager. ResourcesFolder: the app's own resource folder, by the same paths.
    QUILL_NESTED_ENUM_VALUES(kRESOURCE_PATH, (AseetBundle, 0), (ResourcesFolder, 1))

    static inline kRESOURCE_PATH ResourcePath { kRESOURCE_PATH::AseetBundle };

    /// Back to reading from the content collections (at start-up and on restart).
    static void Initialization() { ResourcePath = kRESOURCE_PATH::AseetBundle; }
};

}
