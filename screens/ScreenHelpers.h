#pragma once
// Small helpers every lobby screen uses: a bundle or local text filled with one value, an item's
// picture, and a toast.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Sprite;
}

namespace game::screens {

/// Bundle text `code` with {0} replaced by `value`; a text that is no such format is logged (with
/// `where`) and shown as it stands.
std::string FormatBundleText(int32_t code, std::string_view value, std::string_view where);
std::string FormatBundleText(int32_t code, int64_t value, std::string_view where);
/// The same with local text `code`.
std::string FormatLocalText(int32_t code, std::string_view value, std::string_view where);
/// Shows item `itemCode`'s picture of the Item atlas on `icon`, fitted into a square of `maxSide`;
/// false (logged) when the atlas or the picture is missing.
bool ShowItemIcon(engine::Sprite& icon, int32_t itemCode, float maxSide);
/// Shows `text` in a toast from the pool.
void ShowToast(std::string_view text);

}
