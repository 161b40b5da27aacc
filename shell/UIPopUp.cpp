#include "shell/UIPopUp.h"
#include "engine/core/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/GameManager.h"
#include "shell/PoolManager.h"
#include <utility>

namespace game {

namespace {
/// Where the button pool comes from when a popup is disposed before it ever made one.
constexpr const char* kDefaultButtonPrefab = "Prefabs/UI/Popup/UIPopUpButton";
}

void UIPopUp::MainText(const PopupText& text)
{
    if (m_LabelText)
        m_LabelText->SetText(text.Resolve());
}

void UIPopUp::ExitEventSetting(Callback callback)
{
    m_IsExitEvent = true;
    m_ExitCallback = std::move(callback);
}

engine::Vec3 UIPopUp::ButtonPos(kBUTTON_PLACE place) const
{
    if (place == kBUTTON_PLACE::One)
        return m_OneButtonPos;
    const size_t index = place == kBUTTON_PLACE::Left ? 0 : 1;
    if (index < m_TwoButtonPos.size())
        return m_TwoButtonPos[index];
    engine::Log::Error("UIPopUp::ButtonPos - the template gives {} two-button positions, not {}", m_TwoButtonPos.size(), index + 1);
    return m_OneButtonPos;
}

void UIPopUp::ButtonSetting(kBUTTON_PLACE place, const PopupText& label, int spriteIndex, Callback callback)
{
    auto* pool = PoolManager::Instance();
    if (!pool)
        return;
    if (!pool->HasKey<UIPopUpButton>()) {
        if (m_ButtonPrefab.empty()) {
            engine::Log::Error("You need UIPopUpButton prefab link to inspector.");
            return;
        }
        pool->Create<UIPopUpButton>(m_ButtonPrefab, 2);
    }
    engine::Node* parent = m_ButtonParent ? m_ButtonParent.Get() : CacheTransform();
    auto* button = pool->Pop<UIPopUpButton>(parent);
    if (!button)
        return;
    engine::Ref<UIPopUp> self(this);
    button->UpdateUI(ButtonPos(place), label.Resolve(), spriteIndex, std::move(callback), [self] {
        if (self)
            self->DisposeObject();
    });
    // Pooled buttons share their template's name; each shown one is named by its place ("Button0" the
    // left or only one) so that an input script can tap it by its path.
    button->GetNode()->SetName("Button" + std::to_string(m_ButtonList.size()));
    button->Show();
    m_ButtonList.emplace_back(button);
}

void UIPopUp::Show()
{
    if (auto* gm = GameManager::Instance())
        gm->AddPopup(this);
    Initialization();
    SLayer::Show();
}

void UIPopUp::OnEscapeEvent()
{
    if (m_IsDontEscapeEvent)
        return;
    // Taken out before the call, so it runs once per setting; DisposeObject still follows with the
    // dispose and exit callbacks.
    if (auto escape = std::exchange(m_EscapeCallback, nullptr))
        escape();
    DisposeObject();
}

void UIPopUp::DisposeObject()
{
    if (auto dispose = std::exchange(m_DisposeCallback, nullptr))
        dispose();
    m_IsDontEscapeEvent = false;
    // This popup leaves the queue, not whichever was shown first: closing the newer of two popups by
    // its button must leave the older one taking the back key.
    if (auto* gm = GameManager::Instance())
        gm->RemovePopup(this);
    auto* pool = PoolManager::Instance();
    if (pool && !pool->HasKey<UIPopUpButton>())
        pool->Create<UIPopUpButton>(kDefaultButtonPrefab, 2);
    // Disposing a button drops its callbacks and returns it to its own pool, so the popup goes
    // back without the buttons of this use.
    GameManager::DisposeObjectList(&m_ButtonList);
    // Closing by a button leaves this one unused; dropped here, it cannot fire in the popup's next
    // use.
    m_EscapeCallback = nullptr;
    SLayer::DisposeObject();
    if (pool)
        pool->Push<UIPopUp>(this);
    // Last, because the callback may take this same popup from the pool and set it up again. Flag
    // and callback are cleared before the call so that an exit event set inside it survives.
    if (m_IsExitEvent) {
        m_IsExitEvent = false;
        if (auto exit = std::exchange(m_ExitCallback, nullptr))
            exit();
    }
}

QUILL_REGISTER_COMPONENT(UIPopUp)

}
