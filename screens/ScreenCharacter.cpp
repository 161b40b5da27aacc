/*
 * Borrows a character slot from its pool, creating the pool when the key is absent, and fills it
 * for a lobby screen.
 */
#include "screens/ScreenCharacter.h"
#include "shell/PoolManager.h"

namespace game::screens {

UIBaseCharacterSlot* ShowCharacter(engine::Node& anchor, const VNCharacterData& data, int depth)
{
    auto* pools = PoolManager::Instance();
    if (!pools)
        return nullptr;
    if (!pools->HasKey<UIBaseCharacterSlot>())
        pools->Create<UIBaseCharacterSlot>(kCHARACTER_SLOT_PATH, 1);
    UIBaseCharacterSlot* slot = pools->Pop<UIBaseCharacterSlot>(&anchor);
    if (!slot)
        return nullptr;
    slot->UpdateUI(data, depth);
    // Comes after UpdateUI, so any position set there gives way to the anchor's origin.
    slot->CacheTransform()->SetLocalPosition({ 0, 0, 0 });
    return slot;
}

}
