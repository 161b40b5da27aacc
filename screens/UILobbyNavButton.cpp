#include "screens/UILobbyNavButton.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/UILobbyNav.h"
#include "shell/GameManager.h"
#include "shell/UIToast.h"
#include "screens/ScreenHelpers.h"

namespace game {

using lobby::kPAGE;

void UILobbyNavButton::Initialization(kPAGE buttonType)
{
    m_ButtonType = buttonType;
    m_IsUnLock = true;
}

void UILobbyNavButton::OnTouch()
{
    if (!m_IsUnLock) {
        ShowLockedToast();
        return;
    }
    using N = UILobbyNav::kNOTIFY;
    // Indexed by page value, so the order must follow kPAGE. The notify codes are numbered in
    // another order (ShowGallery is 4, ShowMission is 6), so a fixed offset could not replace this
    // table.
    static constexpr N kShow[] = { N::ShowMission, N::ShowLobby, N::ShowRoom, N::ShowGallery };
    GameManager::Instance()->Notify<UILobbyNav>(kShow[int(m_ButtonType)]);
}

void UILobbyNavButton::UpdateEnable(bool isEnable)
{
    if (m_RootOfEnableButton)
        m_RootOfEnableButton->SetActive(isEnable);
    if (m_RootOfDisableButton)
        m_RootOfDisableButton->SetActive(!isEnable);
}

bool UILobbyNavButton::UpdateUnLock()
{
    if (m_ButtonType != kPAGE::Room && m_ButtonType != kPAGE::Gallery) {
        m_IsUnLock = true;
        return true;
    }
    const int32_t key = m_ButtonType == kPAGE::Room ? Constants::kVALUE_UNLOCK_ROOM : Constants::kVALUE_UNLOCK_GALLERY;
    const int32_t index = TableManager::Instance()->GetValue(key);
    if (index == 0) {
        // No unlock episode: open, and the overlay keeps the look the layout gave it.
        m_IsUnLock = true;
        return true;
    }
    // The answer is stored even when the layout has no overlay, so touches are still refused
    // without one.
    m_IsUnLock = DataManager::Instance()->IsClearStoryAll(index);
    if (m_RootOfLock)
        m_RootOfLock->SetActive(!m_IsUnLock);
    return m_IsUnLock;
}

void UILobbyNavButton::UpdateNewSomething()
{
    if (!m_RootOfNew)
        return;
    bool isNew = false;
    if (m_ButtonType == kPAGE::Gallery)
        isNew = DataManager::Instance()->HasNewIllust();
    else if (m_ButtonType == kPAGE::Mission)
        isNew = DataManager::Instance()->IsCompleteMission();
    m_RootOfNew->SetActive(isNew);
}

void UILobbyNavButton::ShowLockedToast()
{
    int32_t value = 0;
    if (m_ButtonType == kPAGE::Gallery)
        value = TableManager::Instance()->GetValue(kGALLERY_UNLOCK_INDEX);
    else if (m_ButtonType == kPAGE::Room)
        value = TableManager::Instance()->GetValue(kROOM_UNLOCK_INDEX);
    UIToast::ShowText(screens::FormatBundleText(kLOCK_TOAST_FORMAT, lobby::LockedIndexText(value), "UILobbyNavButton::ShowLockedToast"));
}

QUILL_REGISTER_COMPONENT(UILobbyNavButton)

}
