#include "screens/UIRestoreAccount.h"
#include "data/GameCodes.h"
#include "shell/TextExtension.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/UISetting.h"
#include "server/ActiveUserTracker.h"
#include "server/NetworkManager.h"
#include "shell/GameManager.h"
#include "screens/GameRestart.h"
#include "shell/PoolManager.h"
#include "shell/PopupManager.h"
#include "shell/UIToast.h"
#include <algorithm>

namespace game {

void UIRestoreAccount::Initialization()
{
    SLayer::Initialization();
    engine::Ref<UIRestoreAccount> self(this);
    for (const auto& field : { std::pair { m_Input, m_LabelOfInput }, std::pair { m_InputOfRestoreCode, m_LabelOfRestoreCode } }) {
        // Named copies rather than a structured binding: clang 14 cannot capture a binding in a lambda.
        const auto& input = field.first;
        auto label = field.second;
        if (!input)
            continue;
        input->AddSubmitListener([self](const std::string&) {
            if (self)
                self->OnTouchConfirm();
        });
        input->SetDisplayHook([label](const std::string& text) {
            if (label)
                label->SetText(text);
        });
    }
}

void UIRestoreAccount::OnTouchConfirm()
{
    engine::InputField* input = m_Input.Get();
    engine::InputField* code = m_InputOfRestoreCode.Get();
    // A missing input counts as empty text; for the identifier that means the invalid toast.
    OnTouchRestore(input ? input->Text() : std::string(), code ? code->Text() : std::string());
}

bool UIRestoreAccount::IsValidIdentifier(std::string_view uuid)
{
    uuid = TextExtension::Trim(uuid);
    // The explicit ranges keep the test independent of the locale and refuse the bytes of
    // non-ASCII letters. " Ab12 " passes once trimmed, while "Ab 12" fails on its inner space.
    return !uuid.empty()
        && std::all_of(uuid.begin(), uuid.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

void UIRestoreAccount::OnTouchRestore(const std::string& uuid, const std::string& restoreCode)
{
    if (UISetting::IsPlayingEpisode()) {
        UIToast::ShowBundleText(kTEXT_IN_EPISODE);
        return;
    }
    if (!IsValidIdentifier(uuid)) {
        PopupManager::PlayEffect(kSFX::CANCEL);
        UIToast::ShowBundleText(kTEXT_INVALID);
        return;
    }
    PopupManager::PlayEffect(kSFX::CONFIRM);
    NetworkManager::Instance()->ReqRestoreAccount(TextExtension::Trim(uuid), TextExtension::Trim(restoreCode), [] {
        PopupManager::Instance()->ShowPopup(kTEXT_RESTORED, true, [] {
            if (ActiveUserTracker::HasInstance())
                ActiveUserTracker::Instance()->DisposeObject();
            GameRestart::ReStartGame();
        });
    });
}

void UIRestoreAccount::OnEscapeEvent() { GameManager::Instance()->Pop(this); }

QUILL_REGISTER_COMPONENT(UIRestoreAccount)

}
