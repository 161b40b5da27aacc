#include "story/StoryLinks.h"
#include "engine/core/Log.h"
#include "shell/Installed.h"

namespace game {

StoryLinks* StoryLinks::Get(std::string_view name)
{
    StoryLinks* links = Installed<StoryLinks>::Get();
    if (!links)
        engine::Log::Warning("StoryManager - {} is not connected; going on without it", name);
    return links;
}

}
