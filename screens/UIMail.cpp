#include "screens/UIMail.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/GameCodes.h"
#include "engine/core/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/UIMailPopup.h"
#include "server/NetworkManager.h"
#include "screens/MailLinks.h"
#include "shell/Installed.h"
#include "shell/GameManager.h"
#include "shell/PoolManager.h"
#include "shell/PopupManager.h"
#include "shell/UIToast.h"
#include "text/TextManager.h"

namespace game {

void UIMail::Initialization()
{
    SLayer::Initialization();
    // Taken before any scrolling, so that Refresh can put the content back at the layout's own
    // position.
    if (m_ScrollView && m_ScrollView->Content())
        m_ScrollStart = m_ScrollView->Content()->LocalPosition();
    if (engine::Node* root = m_Root.Get())
        root->SetActive(false);
    // The pool outlives this layer, so a second opening finds the key and must not create it
    // again.
    if (!PoolManager::Instance()->HasKey<UIMailSlot>())
        PoolManager::Instance()->Create<UIMailSlot>(Constants::kPREFAB_UI_MAIL_SLOT, 1);
    // The entry's submit and the code button both end in VonitOnTouchCode; the hook copies the
    // typed text into its own label.
    if (engine::InputField* input = m_InputOfCode.Get()) {
        input->SetDisplayHook([label = m_LabelOfCode](const std::string& text) {
            if (label)
                label->SetText(text);
        });
        input->AddSubmitListener([self = engine::Ref<UIMail>(this)](const std::string& text) {
            if (self)
                self->VonitOnTouchCode(text);
        });
    }
    engine::Ref<UIMail> self(this);
    // The list is filled from this reply, so that it is read after the invalid mails were cleared.
    NetworkManager::Instance()->ReqClearInvalidMail([self] {
        if (self)
            self->Show();
    });
}

void UIMail::Show()
{
    SLayer::Show();
    if (engine::Label* label = vonitLabel.Get())
        label->GetNode()->SetActive(false);
    Refresh();
}

void UIMail::Notify(const engine::EnumCode& code)
{
    if (code.As<kNOTIFY>() == kNOTIFY::Refresh)
        Refresh();
}

void UIMail::Refresh()
{
    GameManager::DisposeObjectList(&m_List);
    engine::Node* parent = m_Grid ? m_Grid->GetNode() : GetNode();
    if (const std::vector<MailData>* mails = DataManager::Instance()->UserMailData())
        for (const MailData& mail : *mails) {
            UIMailSlot* row = PoolManager::Instance()->Pop<UIMailSlot>(parent);
            if (!row)
                break;
            row->UpdateUI(mail);
            row->Show();
            m_List.emplace_back(row);
        }
    if (engine::Node* empty = m_RootOfEmpty.Get())
        empty->SetActive(m_List.empty());
    if (m_Grid)
        m_Grid->Reposition();
    if (m_ScrollView && m_ScrollView->Content())
        m_ScrollView->Content()->SetLocalPosition(m_ScrollStart);
    if (MailLinks* links = Installed<MailLinks>::Get())
        links->MailChanged();
}

void UIMail::OnTouchObtainAll()
{
    PopupManager::PlayEffect(kSFX::CONFIRM);
    const std::vector<MailData>* mails = DataManager::Instance()->UserMailData();
    std::vector<MailData> claimable;
    bool anyUnread = false;
    if (mails)
        for (const MailData& mail : *mails)
            if (mail.OBTAIN_DT == 0 && !mail.REWARD.empty()) {
                claimable.push_back(mail);
                anyUnread = anyUnread || mail.OPEN_DT == 0;
            }
    if (claimable.empty()) {
        UIToast::ShowBundleText(kTEXT_NOTHING_TO_OBTAIN);
        return;
    }
    auto open = [claimable] {
        if (UIMailPopup* popup = GameManager::Instance()->Push<UIMailPopup>(Constants::kPREFAB_UI_MAIL_POPUP, UIMailPopup::OnMailPopupClosed))
            popup->UpdateUI(claimable);
    };
    if (!anyUnread) {
        open();
        return;
    }
    engine::Ref<UIMail> self(this);
    DataManager::Instance()->ReqOpenMail(nullptr, [self, open] {
        if (self)
            self->Refresh();
        open();
    });
}

void UIMail::OnTouchDeleteAll()
{
    PopupManager::PlayEffect(kSFX::CONFIRM);
    const std::vector<MailData>* mails = DataManager::Instance()->UserMailData();
    const bool deletable = mails && std::any_of(mails->begin(), mails->end(), [](const MailData& mail) {
        return mail.OPEN_DT != 0 && (mail.REWARD.empty() || mail.OBTAIN_DT != 0);
    });
    if (!deletable) {
        UIToast::ShowBundleText(kTEXT_NOTHING_TO_DELETE);
        return;
    }
    engine::Ref<UIMail> self(this);
    DeleteMails(*mails, 0, [self] {
        if (self)
            self->Refresh();
    });
}

void UIMail::DeleteMails(const std::vector<MailData>& mails, int64_t mailId, std::function<void()> done)
{
    // A read mail without rewards has nothing to claim, yet the record deletes only taken mails: it is
    // marked taken first (nothing is granted), so that its delete button and delete-all remove it.
    std::vector<int64_t> rewardless;
    // The ids are gathered first because mails may be the live record, which OnTouchDeleteAll
    // passes in, and the requests below could change it during the loop.
    for (const MailData& mail : mails)
        if ((mailId == 0 || mail.MAIL_ID == mailId) && mail.OPEN_DT != 0 && mail.REWARD.empty() && mail.OBTAIN_DT == 0)
            rewardless.push_back(mail.MAIL_ID);
    for (int64_t id : rewardless)
        DataManager::Instance()->ReqObtainMail(id, {});
    DataManager::Instance()->ReqDeleteMail(mailId, std::move(done));
}

void UIMail::OnEscapeEvent()
{
    PopupManager::PlayEffect(kSFX::CANCEL);
    GameManager::Instance()->Pop(this);
}

void UIMail::OnTouchCodeButton()
{
    if (engine::InputField* input = m_InputOfCode.Get())
        VonitOnTouchCode(input->Text());
}

void UIMail::VonitOnTouchCode(const std::string& code)
{
    engine::Log::Info("UIMail: redeeming gift code {}", code);
    GiftCodes::Redeem(code, [self = engine::Ref<UIMail>(this)](const GiftCodes::Result& result) {
        if (self)
            self->OnGiftCodeResult(result);
    });
}

void UIMail::GrantGiftReward(const GiftCodes::Result& result)
{
    DataManager::Instance()->ReqGiftCodeReward(result.RewardType, result.Amount, {});
}

void UIMail::OnGiftCodeResult(const GiftCodes::Result& result)
{
    const bool success = result.Message == GiftCodes::kSUCCESS;
    if (success) {
        GrantGiftReward(result);
        engine::Log::Info("UIMail: gift code accepted, reward granted");
    } else {
        engine::Log::Info("UIMail: gift code refused ({})", result.Message);
    }
    if (engine::Label* label = vonitLabel.Get()) {
        label->SetText(TextManager::Instance().GetLocalText(success ? kTEXT_CODE_SUCCESS : kTEXT_CODE_FAILURE));
        label->GetNode()->SetActive(true);
    }
}

void UIMail::DisposeObject()
{
    GameManager::DisposeObjectList(&m_List);
    SLayer::DisposeObject();
}

QUILL_REGISTER_COMPONENT(UIMail)

}
