#pragma once
// UIMailRewardSlot: one reward of a mail in the mail popup (pooled): the item's icon, its quantity, a
// claimed overlay and a selector that only selectable rows toggle.
#include "data/CommonData.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "shell/SObject.h"

namespace game {

class UIMailRewardSlot : public SObject {
    QUILL_CLASS(UIMailRewardSlot, SObject)
    QUILL_FIELDS(m_SpriteOfIcon, m_LabelOfQTY, m_RootOfDisable, m_RootOfSelector)
    QUILL_METHODS(OnTouch)
public:
    /// The largest side of the item icon.
    static constexpr float kMAX_CELL_SIZE = 50;

    engine::Ref<engine::Sprite> m_SpriteOfIcon;
    engine::Ref<engine::Label> m_LabelOfQTY;
    engine::Ref<engine::Node> m_RootOfDisable;
    engine::Ref<engine::Node> m_RootOfSelector;
    ItemQtyData m_Data;
    bool m_IsSelectable { false };

    void UpdateUI(const ItemQtyData& item, bool isDisable, bool isSelectable);
    void UpdateDisable(bool isDisable);
    /// A selectable row toggles its selector.
    void OnTouch();
    bool IsSelected() const;
    const ItemQtyData& GetData() const { return m_Data; }
    /// Back to the pool of reward rows.
    void DisposeObject() override;
};

}
