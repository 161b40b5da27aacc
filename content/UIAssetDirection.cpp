#include "content/UIAssetDirection.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/PoolManager.h"
#include "shell/SpriteManager.h"

namespace game {

void UIAssetDirection::Awake()
{
    // Added here and not in UpdateUI, which runs on each reuse and would stack up another listener
    // every time.
    if (m_TweenAlpha)
        m_TweenAlpha->AddFinishedListener([self = engine::Ref<UIAssetDirection>(this)] {
            if (self)
                self->DisposeObject();
        });
}

void UIAssetDirection::UpdateUI(int32_t itemCode, int64_t qty)
{
    // The icon is the item's sprite of the Item atlas, at its own pixels, then fitted into the box.
    if (m_SpriteIcon)
        SpriteManager::UpdateItem(*m_SpriteIcon, itemCode, true, kICON_SIZE);
    if (m_LabelQty)
        m_LabelQty->SetText(std::to_string(qty));
    Show();
    for (engine::Tween* tween : { static_cast<engine::Tween*>(m_TweenPosition.Get()), static_cast<engine::Tween*>(m_TweenAlpha.Get()) }) {
        if (tween) {
            tween->ResetToBeginning();
            tween->PlayForward();
        }
    }
}

void UIAssetDirection::DisposeObject()
{
    if (auto* pool = PoolManager::Instance())
        pool->Push<UIAssetDirection>(this);
}

QUILL_REGISTER_COMPONENT(UIAssetDirection)

}
