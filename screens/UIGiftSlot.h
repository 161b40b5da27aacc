#pragma once
// UIGiftSlot: one owned gift in a room (pooled): icon, quantity, and a shade when the gift does not
// suit this character. Touching a suitable one gives it.
#include "data/CommonData.h"
#include "data/ItemData.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "shell/SObject.h"

namespace game {

class UIGiftSlot : public SObject {
    QUILL_CLASS(UIGiftSlot, SObject)
    QUILL_FIELDS(m_Sprite, m_Label, m_RootOfDisable)
    QUILL_METHODS(OnTouch)
public:
    static constexpr float kMAX_WIDTH = 120;
    static constexpr int32_t kTEXT_GIVE_DUPLICATE = 5013;
    static constexpr int32_t kTEXT_GIVE_INVALID = 5014;

    engine::Ref<engine::Sprite> m_Sprite;
    /// The quantity.
    engine::Ref<engine::Label> m_Label;
    engine::Ref<engine::Node> m_RootOfDisable;
    int32_t m_CharacterIndex { 0 };
    ItemQtyData m_Data;

    void UpdateUI(const ItemQtyData& item, int32_t characterIndex);
    /// A quantity of 0 makes the room list its gifts again (this slot leaves the list).
    void UpdateQty();
    void UpdateState();
    void OnTouch();
    void DisposeObject() override;

    /// After a gift was given: the gift's episode when the story screens accept it (the lobby and
    /// the room hide), otherwise a gift line in the room.
    static void PlayGiftEpisode(int32_t itemCode);

private:
    void Give();
};

}
