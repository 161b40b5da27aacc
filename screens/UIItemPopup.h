#pragma once
// UIItemPopup: the gained-items popup. Shows a queue of gained items one at a time (name with quantity,
// icon, an appear animation and the reward sound); each touch or back key shows the next, and the popup
// closes after the last.
#include "data/CommonData.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "shell/SLayer.h"
#include <queue>

namespace game {

class UIItemPopup : public SLayer {
    QUILL_CLASS(UIItemPopup, SLayer)
    QUILL_FIELDS(m_LabelOfItem, m_SpriteOfIcon, m_Animation)
    QUILL_METHODS(OnEscapeEvent)
public:
    /// Bundle text: {0} the item's name, {1} the quantity.
    static constexpr int32_t kTEXT_ITEM_NAME_FORMAT = 1210;

    engine::Ref<engine::Label> m_LabelOfItem;
    engine::Ref<engine::Sprite> m_SpriteOfIcon;
    engine::Ref<engine::Tween> m_Animation;

    /// Opens the popup on `queue`; `closed` runs when it closes (at once when it cannot open).
    static void Open(std::queue<ItemQtyData> queue, std::function<void()> closed = {});
    /// Holds `queue` and shows its first item; an empty queue closes the popup at once.
    void UpdateUI(std::queue<ItemQtyData> queue);
    /// The next item, or closes after the last (also the popup's touch).
    void OnEscapeEvent() override;
    void DisposeObject() override;

    const std::queue<ItemQtyData>& Queue() const { return m_Queue; }

private:
    void ShowItem(const ItemQtyData& item);

    std::queue<ItemQtyData> m_Queue;
};

}
