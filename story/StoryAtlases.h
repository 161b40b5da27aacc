#pragma once
// The content atlases the story screens draw from: the face chips and the emotion marks, cut from the
// character art and shipped in the Atlas bundle as "Atlas/<name>" (and written once more into the
// resource folder for stories played from local files).
#include "shell/SpriteManager.h"

namespace game {

/// Where the story's content atlases (SpriteManager's kFACE_CHIP_ATLAS_NAME, kEMOTION_ATLAS_NAME) are
/// read from, for SpriteManager::UpdateAtlas: the resource folder while the story plays from local
/// files, otherwise the Atlas bundle.
SpriteManager::kATLAS_SOURCE StoryAtlasSource();

}
