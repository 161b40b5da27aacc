#pragma once
// UIAssetDirection: the small "+N" item animation shown where the player gains items (currency flying
// to its counter, a reward). A pooled object (pool of UIAssetDirection, template
// kPREFAB_UI_COMMON_ASSET_DIRECTION): the caller pops it, places it and calls UpdateUI; it rises and
// fades, then returns itself to its pool. Its rise and fade play on an inner node so that the
// caller's position stays where it was put.
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "shell/SObject.h"

namespace game {

class UIAssetDirection : public SObject {
    QUILL_CLASS(UIAssetDirection, SObject)
    QUILL_FIELDS(m_SpriteIcon, m_LabelQty, m_TweenPosition, m_TweenAlpha)
public:
    /// Side of the box the item's icon is fitted into.
    static constexpr float kICON_SIZE = 40;

    engine::Ref<engine::Sprite> m_SpriteIcon;
    engine::Ref<engine::Label> m_LabelQty;
    /// The rise and the fade; the fade's end returns the object to its pool.
    engine::Ref<engine::TweenPosition> m_TweenPosition;
    engine::Ref<engine::TweenAlpha> m_TweenAlpha;

    /// Shows the item's icon (from the Item atlas, fitted into kICON_SIZE) and qty, and plays.
    void UpdateUI(int32_t itemCode, int64_t qty);
    /// Stops the animation and goes back to the pool of UIAssetDirection.
    void DisposeObject() override;

protected:
    void Awake() override;
};

}
