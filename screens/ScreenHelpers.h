#pragma once
// Small helpers every lobby screen uses: an interface sound by name, a node that may be absent shown
// or hidden, a bundle text filled with one value, and a toast.
#include "data/GameCodes.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include <cstdint>
#include <string>
#include <string_view>

namespace game::screens {

/// Plays an interface sound through the popups' sound player.
void PlaySound(kSFX sfx);
/// Sets a node active when it is there.
inline void SetActive(const engine::Ref<engine::Node>& node, bool active)
{
    if (node)
        node->SetActive(active);
}
/// Bundle text `code` with {0} replaced by `value`; a text that is no such format is logged (with
/// `where`) and shown as it stands.
std::string FormatBundleText(int32_t code, std::string_view value, std::string_view where);
std::string FormatBundleText(int32_t code, int64_t value, std::string_view where);
/// Shows `text` in a toast from the pool.
void ShowToast(std::string_view text);

}
