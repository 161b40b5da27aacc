#include "screens/UICustomButton.h"
#include "data/GameCodes.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/PoolManager.h"
#include "shell/PopupManager.h"
#include "text/TextManager.h"

namespace game {

QUILL_REGISTER_COMPONENT(UICustomButton)

void UICustomButton::UpdateUI(kBUTTON buttonType, int32_t textCode, bool isBundle, std::function<void()> callback)
{
    m_ButtonType = buttonType;
    m_Callback = std::move(callback);
    if (engine::Sprite* sprite = m_Sprite.Get())
        sprite->SetSpriteName(SpriteManager::ButtonName(buttonType, sprite->SpriteName()));
    engine::Label* label = m_Label.Get();
    // The look and the action are already set here, so a button without a label still works.
    if (!label)
        return;
    const TextManager& texts = TextManager::Instance();
    label->SetText(isBundle ? texts.GetBundleText(textCode) : texts.GetLocalText(textCode));
    switch (buttonType) {
    case kBUTTON::Disable:
    case kBUTTON::BigDisable: m_LabelStyleOfDisable.ApplyStyle(*label); break;
    case kBUTTON::Enable: m_LabelStyleOfEnable.ApplyStyle(*label); break;
    default: break;   // the other looks keep the label as it is
    }
}

void UICustomButton::OnTouch()
{
    const bool enabled = m_ButtonType == kBUTTON::Enable || m_ButtonType == kBUTTON::BigEnable;
    PopupManager::PlayEffect(enabled ? kSFX::CONFIRM : kSFX::CANCEL);
    // The action usually closes the popup, which returns this button and drops its action: run a copy.
    if (auto callback = m_Callback)
        callback();
}

void UICustomButton::DisposeObject()
{
    m_Callback = nullptr;
    // Some looks leave the label's style alone in UpdateUI, so without this reset a button last
    // used as Disable would come back dimmed as a Shop button.
    if (engine::Label* label = m_Label.Get())
        m_LabelStyleOfDefault.ApplyStyle(*label);
    if (auto* pools = PoolManager::Instance())
        pools->Push<UICustomButton>(this);
}

}
