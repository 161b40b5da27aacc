#include "story/StoryAtlases.h"
#include "story_engine/VNTools.h"

namespace game {

SpriteManager::kATLAS_SOURCE StoryAtlasSource()
{
    return VNTools::ResourcePath == VNTools::kRESOURCE_PATH::ResourcesFolder ? SpriteManager::kATLAS_SOURCE::ResourceFolder
                                                                             : SpriteManager::kATLAS_SOURCE::Bundle;
}

}
