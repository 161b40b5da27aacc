#include "screens/ScreenHelpers.h"
#include "content/BundleAssets.h"
#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "shell/SpriteManager.h"
#include "shell/PoolManager.h"
#include "shell/UIToast.h"
#include "text/TextManager.h"
#include <fmt/format.h>

namespace game::screens {

namespace {

std::string FormatText(const std::string& pattern, int32_t code, std::string_view value, std::string_view where)
{
    try {
        return fmt::format(fmt::runtime(pattern), value);
    } catch (const fmt::format_error&) {
        engine::Log::Error("{} - text {} is not a format of one value: \"{}\"", where, code, pattern);
        return pattern;
    }
}

}

std::string FormatBundleText(int32_t code, std::string_view value, std::string_view where)
{
    return FormatText(TextManager::Instance().GetBundleText(code), code, value, where);
}

std::string FormatLocalText(int32_t code, std::string_view value, std::string_view where)
{
    return FormatText(TextManager::Instance().GetLocalText(code), code, value, where);
}

std::string FormatBundleText(int32_t code, int64_t value, std::string_view where)
{
    return FormatBundleText(code, std::string_view(std::to_string(value)), where);
}

bool ShowItemIcon(engine::Sprite& icon, int32_t itemCode, float maxSide)
{
    auto atlas = LoadBundleAtlas(kBUNDLE::Atlas, SpriteManager::AtlasAssetName(SpriteManager::kITEM_ATLAS_NAME));
    if (atlas)
        icon.SetSprite(*atlas, SpriteManager::ItemSpriteName(itemCode));
    if (!atlas || !icon.MakePixelPerfect()) {
        engine::Log::Error("ShowItemIcon - item {} has no picture in the Item atlas", itemCode);
        return false;
    }
    engine::Vec2 size = SpriteManager::FitToMaxSize(maxSide, maxSide, icon.Width(), icon.Height());
    icon.SetSize(size.x, size.y);
    return true;
}

void ShowToast(std::string_view text)
{
    if (auto* pools = PoolManager::Instance())
        if (auto* toast = pools->Pop<UIToast>())
            toast->Show(text);
}

}
