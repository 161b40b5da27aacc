#include "screens/UITopBar.h"
#include "content/UIAssetDirection.h"
#include "data/Constants.h"
#include "data/GameCodes.h"
#include "data/DataManager.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/LobbyLinks.h"
#include "screens/LobbyRules.h"
#include "screens/ScreenHelpers.h"
#include "server/NetworkManager.h"
#include "shell/GameManager.h"
#include "shell/NodeExtension.h"
#include "shell/NotchManager.h"
#include "shell/PoolManager.h"
#include "shell/PopupManager.h"
#include <algorithm>

namespace game {

void UITopBar::Initialization()
{
    SLayer::Initialization();
    // Closed, the bar is part of the lobby: it neither takes the back key nor counts as the top layer.
    IsEscapeEvent = false;
    IsTopCheckable = false;
    if (m_RootOfBar)
        m_RootOfBar->SetLocalPosition(NotchManager::Instance()->ApplyNotchArea(m_RootOfBar->LocalPosition(), NotchManager::kTYPE::Top));
    // Made before any counter update can pop an effect from it.
    if (auto* pools = PoolManager::Instance())
        pools->Create<UIAssetDirection>(Constants::kPREFAB_UI_COMMON_ASSET_DIRECTION, 2);
    // Filled without the effect, since the first quantity shown is not a gain.
    UpdateAssets(false);
    ShowButton(kBUTTON::Menu);
    UpdateMailRedDot();
    // The reply may come after the bar is gone, so the callback holds a Ref and checks it instead
    // of using this. The dots were set above from the mail known so far and are refreshed once the
    // clearing is done.
    engine::Ref<UITopBar> self(this);
    NetworkManager::Instance()->ReqClearInvalidMail([self] {
        if (self)
            self->UpdateMailRedDot();
    });
}

void UITopBar::Notify(const engine::EnumCode& code)
{
    // Codes of other enums give no value and are ignored.
    auto value = code.As<kNOTIFY>();
    if (!value)
        return;
    switch (*value) {
    case kNOTIFY::UpdateAssets:
        UpdateAssets(true);
        break;
    case kNOTIFY::UpdateHint:
        UpdateLabel(m_LabelOfHint.Get(), Constants::kITEM_HINT, true);
        break;
    case kNOTIFY::UpdateCash:
        UpdateLabel(m_LabelOfCash.Get(), Constants::kITEM_CASH, true);
        break;
    case kNOTIFY::UpdateNewMail:
        UpdateMailRedDot();
        break;
    case kNOTIFY::ShowMenuButton:
        ShowButton(kBUTTON::Menu);
        break;
    case kNOTIFY::ShowSettingButton:
        ShowButton(kBUTTON::Setting);
        break;
    }
}

void UITopBar::UpdateAssets(bool isShowDirection)
{
    UpdateLabel(m_LabelOfHint.Get(), Constants::kITEM_HINT, isShowDirection);
    UpdateLabel(m_LabelOfCash.Get(), Constants::kITEM_CASH, isShowDirection);
}

void UITopBar::UpdateLabel(engine::Label* label, int32_t itemCode, bool isShowDirection)
{
    if (!label)
        return;
    const int64_t owned = DataManager::Instance()->GetItemQty(itemCode);
    // The old quantity is read from the label, so this must come before SetText: a label showing
    // 120 with 150 owned gives 30, and the text then becomes 150.
    auto difference = lobby::CounterDifference(label->Text(), owned);
    if (difference && isShowDirection) {
        auto* pools = PoolManager::Instance();
        // The effect is optional: with no pool or no free instance the counter still changes.
        if (auto* effect = pools ? pools->Pop<UIAssetDirection>(GetNode()) : nullptr) {
            // The effect hangs under the bar's own node, so it is put over the label by world
            // position.
            effect->GetNode()->SetWorldPosition(label->GetNode()->WorldPosition());
            effect->UpdateUI(itemCode, *difference);
        }
    }
    const std::string text = std::to_string(owned);
    // An unchanged text is not set again.
    if (label->Text() != text)
        label->SetText(text);
}

void UITopBar::ShowButton(kBUTTON button)
{
    const bool isSetting = button == kBUTTON::Setting;
    SetActive(m_RootOfSettingButton, isSetting);
    SetActive(m_RootOfMenuButton, !isSetting);
    if (isSetting)
        CloseMenuAtOnce();
}

void UITopBar::UpdateMailRedDot()
{
    const bool hasMail = DataManager::Instance()->HasNotObtainMail();
    SetActive(m_RootOfMailDot, hasMail);
    SetActive(m_RootOfNoticeDot, hasMail);
}

void UITopBar::OnTouchMenu()
{
    PlayConfirm();
    MoveMenu(!m_IsOpenMenu);
}

void UITopBar::MoveMenu(bool open)
{
    m_MenuGoal = open ? kMENU_OPEN_POS : kMENU_CLOSE_POS;
    m_IsMovingMenu = m_RootOfDropdownMenu.Get() != nullptr;
    m_IsFirstMenuFrame = true;
    m_MenuTime = 0;
    m_IsOpenMenu = open;
    if (open)
        SetActive(m_RootOfDropdownMenu, true);
    ApplyMenuState();
}

void UITopBar::CloseMenuAtOnce()
{
    if (!m_IsOpenMenu)
        return;
    m_IsOpenMenu = false;
    m_IsMovingMenu = false;
    if (m_RootOfDropdownMenu) {
        m_RootOfDropdownMenu->SetLocalPosition(kMENU_CLOSE_POS);
        SetActive(m_RootOfDropdownMenu, false);
    }
    ApplyMenuState();
}

void UITopBar::ApplyMenuState()
{
    SetActive(m_RootOfOverGround, m_IsOpenMenu);
    IsEscapeEvent = m_IsOpenMenu;
    IsTopCheckable = m_IsOpenMenu;
    if (auto* gm = GameManager::Instance())
        gm->CheckTopLayer();
}

void UITopBar::Update()
{
    if (!m_IsMovingMenu || !m_RootOfDropdownMenu)
        return;
    // The first frame moves with t = 0 (no step); the time grows from the second frame on.
    if (!m_IsFirstMenuFrame)
        m_MenuTime += engine::Time::DeltaTime();
    m_IsFirstMenuFrame = false;
    if (m_MenuTime >= kMENU_MOVINGTIME) {
        m_IsMovingMenu = false;
        // Closed, the card is out of sight under the bar's clip: it goes, so nothing is left to touch.
        if (!m_IsOpenMenu)
            SetActive(m_RootOfDropdownMenu, false);
        return;
    }
    engine::Vec3 p = m_RootOfDropdownMenu->LocalPosition();
    const float k = std::clamp(m_MenuTime / kMENU_MOVINGTIME, 0.f, 1.f);
    m_RootOfDropdownMenu->SetLocalPosition(p + (m_MenuGoal - p) * k);
}

void UITopBar::OnTouchHint()
{
    CloseMenuAtOnce();
    LobbyLinks::CallOpenShop("ShowItem");
}

void UITopBar::OnTouchCash()
{
    CloseMenuAtOnce();
    LobbyLinks::CallOpenShop("ShowItem");
}

void UITopBar::OnTouchSetting()
{
    PlayConfirm();
    CloseMenuAtOnce();
    LobbyLinks::CallOpenScreen("UISetting");
}

void UITopBar::OnTouchMail()
{
    PlayConfirm();
    CloseMenuAtOnce();
    LobbyLinks::CallOpenScreen("UIMail");
}

void UITopBar::PlayConfirm() { PopupManager::PlayEffect(kSFX::CONFIRM); }

QUILL_REGISTER_COMPONENT(UITopBar)

}
