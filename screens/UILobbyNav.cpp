#include "screens/UILobbyNav.h"
#include "data/Constants.h"
#include "data/GameCodes.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/TweenPosition.h"
#include "screens/UILobby.h"
#include "shell/GameManager.h"
#include "shell/NotchManager.h"
#include "screens/ScreenHelpers.h"
#include "shell/PopupManager.h"
#include "shell/UITouchIgnore.h"

namespace game {

namespace {
QUILL_ENUM(kROOM_NOTIFY, HideSpecialUI)
}

void UILobbyNav::Initialization()
{
    SLayer::Initialization();
    IsEscapeEvent = false;
    IsTopCheckable = false;
    if (m_RootOfBar)
        m_RootOfBar->SetLocalPosition(NotchManager::Instance()->ApplyNotchArea(m_RootOfBar->LocalPosition(), NotchManager::kTYPE::Bottom));
    m_DicOfNavButton.clear();
    // The array index becomes the page value, so the layout's order must match kPAGE. Entries past
    // Gallery are ignored, and an empty entry gets no place in the map, which Button then answers
    // with null.
    for (size_t i = 0; i < m_ArrayOfNavButton.size() && i <= size_t(kSTATE::Gallery); ++i) {
        if (!m_ArrayOfNavButton[i]) {
            engine::Log::Error("UILobbyNav::Initialization - button {} is missing", i);
            continue;
        }
        m_ArrayOfNavButton[i]->Initialization(kSTATE(i));
        m_DicOfNavButton[kSTATE(i)] = m_ArrayOfNavButton[i];
    }
    // The starting page is set directly instead of through ShowState, so no sound, tween or lobby
    // notification happens here.
    m_State = kSTATE::Lobby;
    for (auto& [state, button] : m_DicOfNavButton)
        button->UpdateEnable(state == m_State);
}

UILobbyNavButton* UILobbyNav::Button(kSTATE state) const
{
    auto it = m_DicOfNavButton.find(state);
    return it == m_DicOfNavButton.end() ? nullptr : it->second.Get();
}

void UILobbyNav::Show()
{
    SLayer::Show();
    if (auto* mission = Button(kSTATE::Mission))
        mission->UpdateNewSomething();
    if (auto* gallery = Button(kSTATE::Gallery))
        gallery->UpdateNewSomething();
    UpdateLockState();
    if (m_RewardedAd)
        m_RewardedAd->UpdateRewardedAd();
}

void UILobbyNav::Notify(const engine::EnumCode& code)
{
    // A code from another enum gives no value and is dropped. The Check codes are answered by
    // CheckResult and fall through to the default here.
    auto value = code.As<kNOTIFY>();
    if (!value)
        return;
    switch (*value) {
    case kNOTIFY::ShowMission:
        ShowState(kSTATE::Mission);
        break;
    case kNOTIFY::ShowLobby:
        ShowState(kSTATE::Lobby);
        break;
    case kNOTIFY::ShowRoom:
        ShowState(kSTATE::Room);
        break;
    case kNOTIFY::ShowGallery:
        ShowState(kSTATE::Gallery);
        break;
    case kNOTIFY::ResetMove:
        ResetMove();
        break;
    case kNOTIFY::UpdateMissionDT:
        if (auto* mission = Button(kSTATE::Mission))
            mission->UpdateNewSomething();
        break;
    case kNOTIFY::UpdateNewIllust:
        if (auto* gallery = Button(kSTATE::Gallery))
            gallery->UpdateNewSomething();
        break;
    case kNOTIFY::UpdateLockState:
        UpdateLockState();
        break;
    default:
        break;
    }
}

bool UILobbyNav::CheckResult(const engine::EnumCode& code)
{
    auto value = code.As<kNOTIFY>();
    if (!value)
        return false;
    switch (*value) {
    case kNOTIFY::CheckMission:
        return m_State == kSTATE::Mission;
    case kNOTIFY::CheckLobby:
        return m_State == kSTATE::Lobby;
    case kNOTIFY::CheckRoom:
        return m_State == kSTATE::Room;
    case kNOTIFY::CheckGallery:
        return m_State == kSTATE::Gallery;
    default:
        return false;
    }
}

void UILobbyNav::ShowState(kSTATE state)
{
    PopupManager::PlayEffect(state == kSTATE::Gallery ? kSFX::GALLERY : kSFX::DOWN);
    if (auto* previous = Button(m_State))
        previous->UpdateEnable(false);
    if (auto* next = Button(state))
        next->UpdateEnable(true);
    m_State = state;
    MoveToState(state, kTWEEN_DURATION);
    auto* gm = GameManager::Instance();
    if (state == kSTATE::Lobby) {
        gm->NotifyAll(kROOM_NOTIFY::HideSpecialUI);
        gm->Notify<UILobby>(UILobby::kNOTIFY::ShowMainButton);
    } else {
        gm->Notify<UILobby>(UILobby::kNOTIFY::HideMainButton);
    }
}

void UILobbyNav::MoveToState(kSTATE state, float duration)
{
    auto* gm = GameManager::Instance();
    if (auto* lobby = gm->GetObject<UILobby>()) {
        engine::Node* strip = lobby->GetNode();
        auto* tween = strip->GetComponent<engine::TweenPosition>();
        if (!tween)
            tween = strip->AddComponent<engine::TweenPosition>();
        // Starts from the strip's present position, so a half-done swipe or an interrupted tween
        // continues without a jump. The target has y and z at 0, which also undoes drift on those
        // axes.
        tween->SetFromTo(strip->LocalPosition(), { float(lobby::PageX(state)), 0, 0 });
        tween->SetDuration(duration);
        tween->SetEasing(engine::Easing::EaseOut);
        tween->ResetToBeginning();
        tween->PlayForward();
    }
    // Touches are blocked for the tween plus one frame's time: at 60 frames a second, 0.25 s
    // becomes about 0.267 s. If the push yields nothing, a blocker that is already open is given
    // the new duration instead.
    if (auto* ignore = gm->Push<UITouchIgnore>(Constants::kPREFAB_UI_COMMON_TOUCH_IGNORE))
        ignore->UpdateUI(duration + engine::Time::DeltaTime());
    else if (auto* open = gm->GetObject<UITouchIgnore>())
        open->UpdateUI(duration + engine::Time::DeltaTime());
}

void UILobbyNav::UpdateLockState()
{
    auto* room = Button(kSTATE::Room);
    auto* gallery = Button(kSTATE::Gallery);
    // A missing button counts as open when the limit is worked out. Each UpdateUnLock call also
    // refreshes that button's own lock overlay and stored state.
    const bool isRoomOpen = room ? room->UpdateUnLock() : true;
    const bool isGalleryOpen = gallery ? gallery->UpdateUnLock() : true;
    if (auto* lobby = GameManager::Instance()->GetObject<UILobby>())
        lobby->SetLimitX(lobby::kPOS_X_MISSION, lobby::RightLimitX(isRoomOpen, isGalleryOpen));
}

QUILL_REGISTER_COMPONENT(UILobbyNav)

}
