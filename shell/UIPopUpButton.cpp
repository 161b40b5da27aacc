/*
 * Holds the look and the two callbacks of a popup button between UpdateUI and the touch.
 * OnTouchButton runs the action and then the exit, through which the popup disposes itself and
 * this button. DisposeObject empties the callbacks and hands the button back to its pool.
 */
#include "shell/UIPopUpButton.h"
#include "engine/core/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/PoolManager.h"
#include <utility>

namespace game {

void UIPopUpButton::UpdateUI(engine::Vec3 position, std::string_view label, int spriteIndex, std::function<void()> callback,
    std::function<void()> exit)
{
    if (auto* node = CacheTransform())
        node->SetLocalPosition(position);
    // Stored before the early returns below, so a button without a label or with a wrong style
    // index still acts when touched.
    m_Callback = std::move(callback);
    m_PopUpExit = std::move(exit);
    if (!m_ButtonLabelText)
        return;
    m_ButtonLabelText->SetText(label);
    if (m_ButtonSpriteList.empty()) {
        m_ButtonLabelText->GetNode()->SetLocalPosition({ 0, 0, 0 });
        return;
    }
    // With two styles, 0 and 1 pass, while -1 and 2 are logged and leave the label's place and
    // colours as they were.
    if (spriteIndex < 0 || size_t(spriteIndex) >= m_ButtonSpriteList.size()) {
        engine::Log::Error("UIPopUpButton::UpdateUI - no button style {} (the template has {})", spriteIndex, m_ButtonSpriteList.size());
        return;
    }
    const UIPopUpSpriteButtonData& style = m_ButtonSpriteList[size_t(spriteIndex)];
    m_ButtonLabelText->GetNode()->SetLocalPosition({ style.m_PosX, 0, 0 });
    m_ButtonLabelText->SetColor(style.m_FontColor);
    m_ButtonLabelText->SetEffect(m_ButtonLabelText->Effect(), style.m_FontEffectColor);
    if (m_ButtonSprite && style.m_IsSpriteMode)
        m_ButtonSprite->SetSprite(style.m_ButtonSpriteData.empty() ? m_ButtonSprite->AtlasName() : style.m_ButtonSpriteData,
            style.m_ButtonSpriteName);
}

void UIPopUpButton::OnTouchButton()
{
    // Taken out first: the exit returns this button to its pool, where it may be handed out again.
    auto callback = std::exchange(m_Callback, nullptr);
    // The local copy also keeps the exit alive while it runs, since DisposeObject clears the
    // members.
    auto exit = std::exchange(m_PopUpExit, nullptr);
    if (callback)
        callback();
    if (exit)
        exit();
}

void UIPopUpButton::DisposeObject()
{
    m_Callback = nullptr;
    m_PopUpExit = nullptr;
    SLayer::DisposeObject();
    if (auto* pool = PoolManager::Instance())
        pool->Push<UIPopUpButton>(this);
}

QUILL_REGISTER_COMPONENT(UIPopUpButton)

}
