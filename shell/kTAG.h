#pragma once
// The scene-node tags the shell finds its nodes by (by the tag's name).
#include "engine/core/Enum.h"

namespace game {

QUILL_ENUM(kTAG, UIRoot, MainCamera, AudioSourceForBGM, AudioSourceForEffect, AudioSourceForStoryEffect, Initialization)

}
