#pragma once
// The content atlases the story screens draw from: the face chips and the emotion marks, cut from the
// character art and shipped in the Atlas bundle as "Atlas/<name>" (and written once more into the
// resource folder for stories played from local files).
#include <string>
#include <string_view>

namespace game {

/// The atlas name to give a Sprite for the content atlas `atlasName` (SpriteManager's
/// kFACE_CHIP_ATLAS_NAME, kEMOTION_ATLAS_NAME): the resource folder's "Atlas/<name>" while the story
/// plays from local files, otherwise the Atlas bundle's (read once per run); empty, with the reason
/// logged, when the bundle cannot give it.
std::string StoryAtlasName(std::string_view atlasName);

}
