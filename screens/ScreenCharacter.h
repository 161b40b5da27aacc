#pragma once
// A character standing on a lobby screen (the attendance greeting, a room): the story's pooled
// character slot, with the same pictures, blinking and talking mouth as in an episode. The slot's
// pictures come from the character bundle, or from the resource folder when the story reads its
// files there.
#include "engine/scene/Node.h"
#include "story_engine/UIBaseCharacterSlot.h"
#include "story_engine/VNStoryData.h"
#include <string_view>

namespace game::screens {

/// The story's character slot template; its pool is shared with the story's character layer.
inline constexpr std::string_view kCHARACTER_SLOT_PATH = "Prefabs/UI/Story/UICharacterSlot";

/// Takes a character slot from its pool (made on first use) and shows `data` in it under `anchor`,
/// the body's top centre at the anchor (a stage position of the story does not apply on a screen).
/// `depth` is handed to the slot as a story layer hands its own. The caller returns the slot with
/// DisposeObject; null when no slot can be made.
UIBaseCharacterSlot* ShowCharacter(engine::Node& anchor, const VNCharacterData& data, int depth);

}
