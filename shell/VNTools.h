#pragma once
// VNTools: where story assets come from, one switch for the whole game. The script player sets it;
// SpriteManager and the story layers honour it.
#include "engine/core/Enum.h"

namespace game {

class VNTools {
public:
    QUILL_NESTED_ENUM(kRESOURCE_PATH, AseetBundle, ResourcesFolder)

    static kRESOURCE_PATH ResourcePath() { return s_ResourcePath; }
    static void SetResourcePath(kRESOURCE_PATH path) { s_ResourcePath = path; }

private:
    static inline kRESOURCE_PATH s_ResourcePath { kRESOURCE_PATH::AseetBundle };
};

}
