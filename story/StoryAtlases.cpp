/*
 * Builds one asset path and picks its source by VNTools::ResourcePath: local runs get the path
 * itself, others what the bundle load returns.
 */
#include "story/StoryAtlases.h"
#include "content/BundleAssets.h"
#include "shell/SpriteManager.h"
#include "story_engine/VNTools.h"

namespace game {

std::string StoryAtlasName(std::string_view atlasName)
{
    const std::string path = SpriteManager::AtlasAssetName(atlasName);
    if (VNTools::ResourcePath == VNTools::kRESOURCE_PATH::ResourcesFolder)
        return path;
    return LoadBundleAtlas(kBUNDLE::Atlas, path).value_or(std::string());
}

}
