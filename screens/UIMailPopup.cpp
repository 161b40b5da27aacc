#include "screens/UIMailPopup.h"
#include "data/GameCodes.h"
#include "screens/UIItemPopup.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/ScreenFeedback.h"
#include "screens/UIMail.h"
#include "screens/MailLinks.h"
#include "shell/Installed.h"
#include "shell/GameManager.h"
#include "shell/PoolManager.h"
#include "shell/PopupManager.h"
#include "text/LocalizationSettings.h"
#include "text/TextManager.h"
#include <ctime>

namespace game {

void UIMailPopup::Initialization()
{
    SLayer::Initialization();
    if (m_ScrollView && m_ScrollView->Content())
        m_ScrollStart = m_ScrollView->Content()->LocalPosition();
    if (!PoolManager::Instance()->HasKey<UIMailRewardSlot>())
        PoolManager::Instance()->Create<UIMailRewardSlot>(Constants::kPREFAB_UI_MAIL_REWARD_SLOT, 1);
}

// Whole seconds are enough, so the milliseconds are cut off: 86400500 becomes 86400, which is
// midnight on 2 January 1970 UTC. 0 stands for no expiry and gives an empty text.
std::string UIMailPopup::ExpireText(int64_t eddt)
{
    if (eddt == 0)
        return {};
    const std::time_t seconds = static_cast<std::time_t>(eddt / 1000);
    std::tm utc {};
    gmtime_r(&seconds, &utc);
    // "%c" is the date-time format of the device's locale.
    char text[128] {};
    std::strftime(text, sizeof text, "%c", &utc);
    return text;
}

// Keeps a copy of the mail, so the popup does not depend on the record staying unchanged while it
// is open.
void UIMailPopup::UpdateUI(const MailData& mail)
{
    m_Data = mail;
    const std::string language = LocalizationSettings::Instance().GetCurrentLanguage();
    const std::string* title = mail.GetTitle(language);
    const std::string* message = mail.GetMessage(language);
    if (engine::Label* label = m_LabelOfTitle.Get())
        label->SetText(title ? *title : std::string());
    if (engine::Label* label = m_LabelOfMessage.Get())
        label->SetText(message ? *message : std::string());
    if (engine::Label* label = m_LabelOfExpire.Get())
        label->SetText(ExpireText(mail.EDDT));
    ShowRewards(mail.REWARD, mail.OBTAIN_DT != 0);
    if (engine::Node* root = m_RootOfReward.Get())
        root->SetActive(!mail.REWARD.empty());
    UpdateButton();
}

void UIMailPopup::UpdateUI(const std::vector<MailData>& list)
{
    // Enters the claim-all mode; a mail left from an earlier call would make the button act on
    // that mail alone.
    m_Data.reset();
    const TextManager& texts = TextManager::Instance();
    if (engine::Label* label = m_LabelOfTitle.Get())
        label->SetText(texts.GetBundleText(kTEXT_OBATIN_ALL_TITLE));
    if (engine::Label* label = m_LabelOfMessage.Get())
        label->SetText(texts.GetBundleText(kTEXT_OBATIN_ALL_MESSAGE));
    if (engine::Label* label = m_LabelOfExpire.Get())
        label->SetText({});
    std::vector<ItemQtyData> summed;
    for (const MailData& mail : list)
        for (const ItemQtyData& reward : mail.REWARD) {
            // Adds to the entry with the same item code or appends a new one. Rewards of 5 A and 1
            // B in one mail and 3 A in the next give 8 A, then 1 B.
            auto same = std::find_if(summed.begin(), summed.end(), [&](const ItemQtyData& s) { return s.ITEM_CODE == reward.ITEM_CODE; });
            if (same != summed.end())
                same->QTY += reward.QTY;
            else
                summed.push_back({ .ITEM_CODE = reward.ITEM_CODE, .QTY = reward.QTY });
        }
    ShowRewards(summed, false);
    if (engine::Node* root = m_RootOfReward.Get())
        root->SetActive(true);
    UpdateButton();
}

// Returns the old rows to the pool, then builds one per reward. If the pool yields no row the rest
// are left out, but the grid and scroll position are still set.
void UIMailPopup::ShowRewards(const std::vector<ItemQtyData>& rewards, bool isDisable)
{
    ReturnRows();
    engine::Node* parent = m_Grid ? m_Grid->GetNode() : GetNode();
    for (const ItemQtyData& reward : rewards) {
        UIMailRewardSlot* row = PoolManager::Instance()->Pop<UIMailRewardSlot>(parent);
        if (!row)
            break;
        row->UpdateUI(reward, isDisable, false);
        row->Show();
        m_List.emplace_back(row);
    }
    if (m_Grid)
        m_Grid->Reposition();
    if (m_ScrollView && m_ScrollView->Content())
        m_ScrollView->Content()->SetLocalPosition(m_ScrollStart);
}

void UIMailPopup::UpdateButton()
{
    // Must stay the same test as in OnTouch, or the caption would promise one action and the touch
    // do the other.
    const bool claimable = !m_Data || (m_Data->OBTAIN_DT == 0 && !m_Data->REWARD.empty());
    if (engine::Label* label = m_LabelOfButton.Get())
        label->SetText(TextManager::Instance().GetBundleText(claimable ? kTEXT_OBTAIN : kTEXT_DELETE));
}

void UIMailPopup::OnTouch()
{
    if (!m_Data || (m_Data->OBTAIN_DT == 0 && !m_Data->REWARD.empty())) {
        Claim();
        return;
    }
    PopupManager::PlayEffect(kSFX::CONFIRM);
    engine::Ref<UIMailPopup> self(this);
    UIMail::DeleteMails({ *m_Data }, m_Data->MAIL_ID, [self] {
        GameManager::Instance()->Notify<UIMail>(UIMail::kNOTIFY::Refresh);
        if (self)
            self->OnEscapeEvent();
    });
}

void UIMailPopup::Claim()
{
    const int64_t mailId = m_Data ? m_Data->MAIL_ID : 0;
    PopupManager::PlayEffect(kSFX::REWARD);
    engine::Ref<UIMailPopup> self(this);
    DataManager::Instance()->ReqObtainMail(mailId, [self, mailId](DataManager::ItemQueue gained) {
        GameManager::Instance()->Notify<UIMail>(UIMail::kNOTIFY::Refresh);
        if (MailLinks* links = Installed<MailLinks>::Get())
            links->ShowGainedItems(std::move(gained));
        else
            UIItemPopup::Open(std::move(gained));
        if (!self)
            return;
        if (mailId == 0) {
            self->OnEscapeEvent();
            return;
        }
        // The mail as the record now holds it: claimed, so the rows get their overlay.
        if (const std::vector<MailData>* mails = DataManager::Instance()->UserMailData())
            for (const MailData& mail : *mails)
                if (mail.MAIL_ID == mailId)
                    self->m_Data = mail;
        const std::string* url = self->m_Data->GetOpenURL(LocalizationSettings::Instance().GetCurrentLanguage());
        MailLinks* links = Installed<MailLinks>::Get();
        if (url && !url->empty() && links)
            links->OpenURL(*url);
        for (auto& row : self->m_List)
            if (row)
                row->UpdateDisable(self->m_Data->OBTAIN_DT != 0);
        self->UpdateButton();
    });
}

void UIMailPopup::OnEscapeEvent()
{
    PopupManager::PlayEffect(kSFX::CANCEL);
    GameManager::Instance()->Pop(this);
}

void UIMailPopup::ReturnRows() { GameManager::DisposeObjectList(&m_List); }

// The rows must be back in the pool before the layer that holds them is disposed.
void UIMailPopup::DisposeObject()
{
    ReturnRows();
    SLayer::DisposeObject();
}

void UIMailPopup::OnMailPopupClosed()
{
    if (MailLinks* links = Installed<MailLinks>::Get())
        links->MailPopupClosed();
}

QUILL_REGISTER_COMPONENT(UIMailPopup)

}
