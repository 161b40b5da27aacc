/*
 * Fills a pooled widget with an item's icon and quantity and plays its two tweens from the start
 * on each use. Awake ties the end of the fade to DisposeObject, so one UpdateUI call leads back to
 * the pool without further help.
 */
#include "content/UIAssetDirection.h"
#include "content/BundleAssets.h"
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
    if (m_SpriteIcon) {
        // The icon is the item's sprite of the Item atlas, at its own pixels, then fitted into the box.
        if (auto atlas = LoadBundleAtlas(kBUNDLE::Atlas, SpriteManager::AtlasAssetName(SpriteManager::kITEM_ATLAS_NAME)))
            m_SpriteIcon->SetSprite(*atlas, SpriteManager::ItemSpriteName(itemCode));
        // Must precede the fit, which reads Width and Height and would otherwise see the last
        // item's fitted size.
        if (m_SpriteIcon->MakePixelPerfect()) {
            engine::Vec2 size = SpriteManager::FitToMaxSize(kICON_SIZE, kICON_SIZE, m_SpriteIcon->Width(), m_SpriteIcon->Height());
            m_SpriteIcon->SetSize(size.x, size.y);
        }
    }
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
