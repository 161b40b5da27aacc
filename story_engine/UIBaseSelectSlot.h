#pragma once
// UIBaseSelectSlot: one answer of a choice (pooled). The game's answer slot shows the answer's text
// (the line of step BUTTON_INDEX), its price and marks, and when the answer is taken hides the choice
// layer and continues the play with the player's MoveToSelect(current INDEX, BUTTON_INDEX + 1).
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "shell/SObject.h"
#include "story_engine/VNSelectData.h"
namespace game {

class UIBaseSelectSlot : public SObject {
    QUILL_CLASS(UIBaseSelectSlot, SObject)
    QUILL_FIELDS(m_LabelOfText, m_RootOfPay, m_SpriteOfPayIcon, m_LabelOfPay)
public:
    engine::Ref<engine::Label> m_LabelOfText;
    /// The price display: its item icon and amount.
    engine::Ref<engine::Node> m_RootOfPay;
    engine::Ref<engine::Sprite> m_SpriteOfPayIcon;
    engine::Ref<engine::Label> m_LabelOfPay;

    /// Shows the answer (the derived slot decides text, price and marks).
    virtual void UpdateUI(const VNSelectData& data) = 0;
    /// Forgets the answer and returns to the pool.
    void DisposeObject() override;

    const VNSelectData& GetData() const { return m_Data; }

protected:
    VNSelectData m_Data;
};

}
