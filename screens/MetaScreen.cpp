#include "screens/MetaScreen.h"
#include "engine/core/Log.h"
#include "engine/ui/Atlas.h"
#include "text/TextManager.h"

namespace game::meta {

std::string BundleText(int32_t code) { return TextManager::Instance().GetBundleText(code); }

bool SetSpriteOr(engine::Sprite& sprite, std::string_view atlas, const std::string& name, const std::string& fallback,
    std::string_view who)
{
    const engine::Atlas* sheet = engine::Atlas::Load(atlas);
    // A null sheet counts as a missing sprite, so both cases are logged and end in the fallback.
    bool found = sheet && sheet->Find(name);
    if (!found)
        engine::Log::Error("{} - no sprite {} in {}", who, name, atlas);
    sprite.SetSprite(std::string(atlas), found ? name : fallback);
    return found;
}

}
