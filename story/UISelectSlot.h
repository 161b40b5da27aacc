#pragma once
// UISelectSlot: one answer of the game's choice screen. Shows the answer in the look of its kind (free,
// bought already, priced in gems or items, unlocked by an advertisement, needing an object) and, when
// touched, pays, watches or obtains what the answer needs before the episode goes on along its branch.
// Pooled by the choice screen; DisposeObject returns it.
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "shell/ButtonMotion.h"
#include "story_engine/UIBaseSelectSlot.h"
#include "text/LabelStyle.h"
#include <functional>
#include <string>

namespace game {

class UISelectSlot : public UIBaseSelectSlot {
    QUILL_CLASS(UISelectSlot, UIBaseSelectSlot)
    QUILL_FIELDS(m_RootOfPaid, m_RootOfHint, m_RootOfHintFace, m_RootOfAd, m_RootOfObject, m_RootOfIllustNotice,
        m_SpriteOfHintFace, m_PrefixOfHintFace, m_SpriteOfAdIcon, m_NameOfAdIcon, m_AdIconObjectSize, m_SpriteOfObject,
        m_SpriteOfObjectState, m_SpriteOfPayBG, m_PayGemBGName, m_LabelOfObjectState, m_ButtonMotion, m_LabelStyleOfDefault,
        m_LabelStyleOfPay, m_LabelStyleOfAd)
    QUILL_METHODS(OnTouch)
public:
    QUILL_NESTED_ENUM_VALUES(kSLOT_TYPE, (Unknown, 0), (Normal, 1), (Purchased, 2), (NeedPurchase, 3), (NeedAd, 4),
        (NeedObject, 5), (PurcaseObject, 6))
    static constexpr int32_t kTEXT_HAVE_ITEM = 1515;
    static constexpr int32_t kTEXT_NOT_HAVE_ITEM = 1516;
    static constexpr int32_t kTEXT_USE_ITEM = 1518;
    static constexpr float kOBJECT_ICON_MAX_SCALE = 90;

    engine::Ref<engine::Node> m_RootOfPaid;
    engine::Ref<engine::Node> m_RootOfHint;
    engine::Ref<engine::Node> m_RootOfHintFace;
    engine::Ref<engine::Node> m_RootOfAd;
    engine::Ref<engine::Node> m_RootOfObject;
    engine::Ref<engine::Node> m_RootOfIllustNotice;
    /// The face of the character whose favour the answer raises, named prefix + character code.
    engine::Ref<engine::Sprite> m_SpriteOfHintFace;
    std::string m_PrefixOfHintFace { "hint_face_" };
    engine::Ref<engine::Sprite> m_SpriteOfAdIcon;
    std::string m_NameOfAdIcon { "ad" };
    float m_AdIconObjectSize { 64 };
    engine::Ref<engine::Sprite> m_SpriteOfObject;
    engine::Ref<engine::Sprite> m_SpriteOfObjectState;
    /// The price's background: the gem look for gem prices.
    engine::Ref<engine::Sprite> m_SpriteOfPayBG;
    std::string m_PayGemBGName { "select_pay" };
    engine::Ref<engine::Label> m_LabelOfObjectState;
    engine::Ref<ButtonMotion> m_ButtonMotion;
    LabelStyle m_LabelStyleOfDefault;
    LabelStyle m_LabelStyleOfPay;
    LabelStyle m_LabelStyleOfAd;
    /// Set by the special-episode selector: a touch runs it instead of the answer's own flow.
    std::function<void()> m_SpecialTouchCallback;

    /// Keeps the row, shows the slot with the text of its button step and the look of its kind.
    void UpdateUI(const VNSelectData& data) override;
    /// As UpdateUI with a given text; a touch runs `callback`.
    void UpdateSpecialUI(const VNSelectData& data, std::string_view text, std::function<void()> callback);
    /// The kind of the kept row: bought, advertised, priced or free.
    kSLOT_TYPE GetSlotType() const;
    void UpdateSlotType() { UpdateSlotType(GetSlotType()); }
    void UpdateSlotType(kSLOT_TYPE type);
    /// The button's rest position becomes where the slot now is.
    void UpdateButtonMotion();
    /// Shows the face of the character whose favour the answer raises (nothing for a row without rewards).
    void ShowHintFace();
    /// The player took this answer (or the choice timed out on it).
    void OnTouch();
    /// The answer label's height as printed (multi-line answers are taller).
    float LabelSizeY() const;
    /// Forgets the special callback, restores the default look and returns to the pool.
    void DisposeObject() override;

private:
    void Buy();
    void WatchAd();
    void ObtainRewards();
    void ApplyLabelStyle(const LabelStyle& style);
};

}
