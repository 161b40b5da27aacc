#include "screens/UICharacterPopup.h"
#include "data/Constants.h"
#include "data/GameCodes.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/MetaScreen.h"
#include "screens/ScreenFeedback.h"
#include "server/NetworkManager.h"
#include "services/AppLovinManager.h"
#include "shell/GameManager.h"
#include "shell/PopupManager.h"
#include "story/UISelect.h"
#include "story/UIShop.h"
#include "text/TextManager.h"
#include <algorithm>

namespace game {

QUILL_REGISTER_COMPONENT(UICharacterPopup)

using kBUTTON = UICustomButton::kBUTTON;

void UICharacterPopup::Initialization()
{
    SLayer::Initialization();
    meta::EnsurePool<UICustomButton>(Constants::kPREFAB_UI_POPUP_CUSTOM_BUTTON);
    // The box is measured here, before a picture is shown, because ShowCharacter resizes this same
    // texture. Measured later, it would be the size of the last picture instead of the template's.
    if (engine::Texture* texture = m_Texture.Get())
        m_PictureBox = { texture->Width(), texture->Height() };
}

void UICharacterPopup::Notify(const engine::EnumCode& code)
{
    auto question = code.As<kNOTIFY>();
    if (!question)
        return;
    switch (*question) {
    case kNOTIFY::GuestSignIn: BuildGuestSignIn(); break;
    case kNOTIFY::Hint: BuildHint(); break;
    case kNOTIFY::Critical: BuildCritical(); break;
    }
    // One layout pass after the builder has added its buttons; buttons added later need another
    // Reposition.
    if (engine::Grid* grid = m_Grid.Get())
        grid->Reposition();
}

void UICharacterPopup::BuildGuestSignIn()
{
    Build(TextManager::Instance().GetBundleText(kGUEST_POPUP), kCHARACTER_GUEST_LOGIN);
    // The prominent answer keeps the player at the title, where an account can be chosen instead.
    AddButton(kBUTTON::Enable, kBUTTON_GUEST_LOGIN_NO, true, CloseAction());
    // The popup closes right after the request is sent, without waiting for the sign-in to be
    // answered.
    AddButton(kBUTTON::BigDisable, kBUTTON_GUEST_LOGIN_YES, true, [close = CloseAction()] {
        NetworkManager::Instance()->ReqSignIn(SettingData::kLOGIN_TYPE::Guest);
        close();
    });
}

void UICharacterPopup::BuildHint()
{
    Build(TextManager::Instance().GetBundleText(kHINT_POPUP), kCHARACTER_HINT);
    AddButton(kBUTTON::Ad, kBUTTON_HINT_OBTAIN, true, [close = CloseAction()] {
        ScreenFeedback::PauseMusic();
        AppLovinManager::Instance()->ShowRewardedVideo([close](AppLovinManager::kSTATE state) {
            ScreenFeedback::ResumeMusic();
            // A video closed early or not shown wins nothing: no reward sound, and the offer stays.
            if (AppLovinManager::IsNotRewardState(state))
                return;
            PopupManager::PlayEffect(kSFX::REWARD);
            GameManager::Instance()->Notify<UISelect>(UISelect::kNOTIFY::ShowHint);
            close();
        });
    });
    AddButton(kBUTTON::Shop, kBUTTON_HINT_SHOP, true, [close = CloseAction()] {
        GameManager* layers = GameManager::Instance();
        layers->Push<UIShop>(Constants::kPREFAB_UI_SHOP);
        layers->Notify<UIShop>(UIShop::kNOTIFY::ShowPackage);
        // The choice's countdown stands still while the shop is open for this reason.
        layers->Notify<UIShop>(UIShop::kNOTIFY::ReasonForHintBuy);
        close();
    });
    AddButton(kBUTTON::BigDisable, PopupManager::Instance()->GetBtnCancelTextCode(), false, CloseAction());
}

void UICharacterPopup::BuildCritical()
{
    Build(TextManager::Instance().GetLocalText(m_CriticalTextCode), kCHARACTER_GUEST_LOGIN);
    AddButton(kBUTTON::Enable, PopupManager::Instance()->GetBtnConfirmTextCode(), false, CloseAction());
}

void UICharacterPopup::Build(const std::string& text, int32_t character)
{
    // Clearing first makes a second Notify replace the answers; otherwise they would pile up under
    // the new question.
    ClearButtons();
    if (engine::Label* label = m_Label.Get())
        label->SetText(text);
    ShowCharacter(character);
}

void UICharacterPopup::ShowCharacter(int32_t character)
{
    engine::Texture* texture = m_Texture.Get();
    if (!texture)
        return;
    m_Picture = StoryPicture::Load(engine::EnumName(kBUNDLE::Character), SpriteManager::CharacterBodyPath(character));
    m_Picture.ShowIn(*texture);
    if (m_Picture && m_PictureBox.x > 0 && m_PictureBox.y > 0)
        SpriteManager::UpdateMaxSize(*texture, m_PictureBox.x, m_PictureBox.y);
    auto it = std::find_if(m_ListOfCharacterPosition.begin(), m_ListOfCharacterPosition.end(),
        [character](const VNCharacterPosition& p) { return p.CODE == character; });
    if (it != m_ListOfCharacterPosition.end()) {
        engine::Node* node = texture->GetNode();
        node->SetLocalPosition({ it->POS.x, it->POS.y, node->LocalPosition().z });
    }
}

// Without a grid the button hangs directly under the popup. If the pool gives no button, that
// answer is left out and the rest are still built.
void UICharacterPopup::AddButton(kBUTTON type, int32_t textCode, bool isBundle, std::function<void()> callback)
{
    engine::Node* parent = m_Grid ? m_Grid->GetNode() : CacheTransform();
    auto* button = PoolManager::Instance()->Pop<UICustomButton>(parent);
    if (!button)
        return;
    button->UpdateUI(type, textCode, isBundle, std::move(callback));
    button->Show();
    m_List.push_back(button);
}

void UICharacterPopup::ClearButtons() { GameManager::DisposeObjectList(&m_List); }

void UICharacterPopup::Close() { GameManager::Instance()->Pop(this); }

// The returned action holds a Ref, not a bare pointer. If the back key closes the popup before an
// advertisement ends, the Ref yields null and the late call does nothing.
std::function<void()> UICharacterPopup::CloseAction()
{
    return [self = engine::Ref<UICharacterPopup>(this)] {
        if (UICharacterPopup* popup = self.Get())
            popup->Close();
    };
}

void UICharacterPopup::OnEscapeEvent()
{
    PopupManager::PlayEffect(kSFX::CANCEL);
    Close();
}

void UICharacterPopup::DisposeObject()
{
    ClearButtons();
    // The texture is cleared before m_Picture is reset, so it doesn't go on pointing at a picture
    // that nobody holds.
    if (engine::Texture* texture = m_Texture.Get())
        StoryPicture::Clear(*texture);
    m_Picture = {};
    SLayer::DisposeObject();
}

}
