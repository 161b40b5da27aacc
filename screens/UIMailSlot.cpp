#include "screens/UIMailSlot.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/GameCodes.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/ScreenFeedback.h"
#include "screens/UIMailPopup.h"
#include "shell/GameManager.h"
#include "shell/PoolManager.h"
#include "shell/PopupManager.h"
#include "text/LocalizationSettings.h"

namespace game {

// Falls back to an empty text when the mail has no title to give.
std::string UIMailSlot::TitleOf(const MailData& mail)
{
    const std::string* text = mail.GetTitle(LocalizationSettings::Instance().GetCurrentLanguage());
    return text ? *text : std::string();
}

std::string UIMailSlot::MessageOf(const MailData& mail)
{
    const std::string* text = mail.GetMessage(LocalizationSettings::Instance().GetCurrentLanguage());
    return text ? *text : std::string();
}

void UIMailSlot::UpdateUI(const MailData& mail)
{
    m_Data = mail;
    if (engine::Label* title = m_LabelOfTitle.Get())
        title->SetText(TitleOf(mail));
    if (engine::Label* message = m_LabelOfMessange.Get())
        message->SetText(MessageOf(mail));
    if (engine::Node* dot = m_RootOfRedDot.Get())
        dot->SetActive(mail.OBTAIN_DT == 0);
}

void UIMailSlot::OnTouch()
{
    PopupManager::PlayEffect(kSFX::CONFIRM);
    const int64_t mailId = m_Data.MAIL_ID;
    DataManager::Instance()->ReqOpenMail(&m_Data, [mailId] {
        const std::vector<MailData>* mails = DataManager::Instance()->UserMailData();
        if (!mails)
            return;
        for (const MailData& mail : *mails)
            if (mail.MAIL_ID == mailId) {
                if (UIMailPopup* popup = GameManager::Instance()->Push<UIMailPopup>(Constants::kPREFAB_UI_MAIL_POPUP, UIMailPopup::OnMailPopupClosed))
                    popup->UpdateUI(mail);
                return;
            }
    });
}

// The row goes back for reuse by the next UIMail::Refresh.
void UIMailSlot::DisposeObject() { PoolManager::Instance()->Push<UIMailSlot>(this); }

QUILL_REGISTER_COMPONENT(UIMailSlot)

}
