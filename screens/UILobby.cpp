#include "screens/UILobby.h"
#include "data/AccountRules.h"
#include "data/Constants.h"
#include "data/GameCodes.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/ScrollView.h"
#include "screens/LobbyLinks.h"
#include "screens/ScreenHelpers.h"
#include "screens/UICurrencySalePopUp.h"
#include "screens/UILobbyNav.h"
#include "screens/UITopBar.h"
#include "server/NetworkManager.h"
#include "services/PublisherSdk.h"
#include "shell/GameManager.h"
#include "shell/NodeExtension.h"
#include "shell/PopupManager.h"
#include "shell/PreferenceManager.h"
#include "shell/SpriteManager.h"
#include "shell/UINotice.h"
#include "shell/UITouchIgnore.h"
#include "shell/UtilManager.h"
#include "sound/SoundManager.h"
#include "story/StoryManager.h"
#include <cmath>

namespace game {

namespace {
GameManager& GM() { return *GameManager::Instance(); }
}

void UILobby::Initialization()
{
    SLayer::Initialization();
    // The top bar, navigation and pages are pushed before the choice below, because Show expects
    // them to exist.
    GM().Push<UITopBar>(Constants::kPREFAB_UI_COMMON_TOP_BAR);
    GM().Push<UILobbyNav>(Constants::kPREFAB_UI_LOBBY_NAV);
    LobbyLinks::CallPushPage("UIRoom", m_RootOfRoomPage.Get());
    LobbyLinks::CallPushPage("UIMission", m_RootOfMissionPage.Get());
    LobbyLinks::CallPushPage("UIDiary", m_RootOfGalleryPage.Get());
    const StoryData* story = DataManager::Instance()->UserStoryData();
    // Only scene 0 in round 0 counts as a new player: scene 0 in round 1 still gets the lobby. A
    // missing story record counts as new.
    if (story && (story->SCENE_NUMBER != 0 || story->ROUND != 0)) {
        Show();
        return;
    }
    // A new player meets the first episode before the lobby.
    SObject::Hide();
    OnTouchEnterStory();
}

void UILobby::Show()
{
    UpdateOfferwallButton();
    UpdateStoryButton();
    if (SoundManager::HasInstance())
        SoundManager::Instance()->CheckPlayBGM(engine::EnumName(kBUNDLE::BGM), engine::EnumName(kBGM::LOBBY));
    UpdateCharacter();
    SetActive(m_RootOfLobbyScriptButton, true);
    SLayer::Show();
    LobbyLinks::CallShowPage("UIRoom", true);
    if (auto* nav = GM().GetObject<UILobbyNav>())
        nav->Show();
    GM().Show<UITopBar>();
    LobbyLinks::CallShowPage("UIMission", true);
    LobbyLinks::CallShowPage("UIDiary", true);

    const game::UserData* user = DataManager::Instance()->UserData();
    if (user && user->TUTORIAL == 0) {
        LobbyLinks::CallOpenScreen("UITutorial");
        SetActive(m_RootOfLobbyScriptButton, false);
        return;
    }
    engine::Ref<UILobby> self(this);
    auto afterNotices = [self] {
        if (!self)
            return;
        if (DataManager::Instance()->IsValidAttendance())
            LobbyLinks::CallOpenScreen("UIAttendance", [self] {
                if (self)
                    self->ShowCurrencySale();
            });
        else
            self->ShowCurrencySale();
    };
    const game::ServerData* server = DataManager::Instance()->ServerData();
    if (server && !server->NOTICE.empty() && server->REVIEW_VERSION != 15 && !m_IsShowNoticePopup) {
        m_IsShowNoticePopup = true;
        if (auto* notice = GM().Push<UINotice>(Constants::kPREFAB_UI_NOTICE, afterNotices))
            notice->UpdateUI(engine::ToJsonText(server->NOTICE), NetworkManager::GetCurrentTime());
        else
            afterNotices();
    } else {
        afterNotices();
    }
    if (auto rewards = LobbyLinks::CallTakeClearRewards())
        LobbyLinks::CallShowItemPopup(std::move(*rewards));
}

void UILobby::ShowCurrencySale() { GM().Push<UICurrencySalePopUp>(Constants::kPREFAB_UI_COMMON_CURRENCY_SALE_POPUP); }

void UILobby::Hide()
{
    SLayer::Hide();
    LobbyLinks::CallShowPage("UIRoom", false);
    LobbyLinks::CallShowPage("UIMission", false);
    LobbyLinks::CallShowPage("UIDiary", false);
    GM().Hide<UILobbyNav>();
    GM().Hide<UITopBar>();
}

void UILobby::Notify(const engine::EnumCode& code)
{
    // A code of another enum gives no value and is ignored.
    auto value = code.As<kNOTIFY>();
    if (!value)
        return;
    switch (*value) {
    case kNOTIFY::UpdateStoryButton:
        UpdateStoryButton();
        break;
    case kNOTIFY::EnterStory:
        EnterStory();
        break;
    case kNOTIFY::ShowMainButton:
        SetActive(m_RootOfGUI, true);
        break;
    case kNOTIFY::HideMainButton:
        SetActive(m_RootOfGUI, false);
        break;
    case kNOTIFY::PlayLobbyBGM:
        if (SoundManager::HasInstance())
            SoundManager::Instance()->CheckPlayBGM(engine::EnumName(kBUNDLE::BGM), engine::EnumName(kBGM::LOBBY));
        break;
    default:
        // The offer icons keep the state the layout gives them; the episode reward is the popup's.
        break;
    }
}

void UILobby::UpdateStoryButton()
{
    const DirectionData* next = StoryManager::Instance()->GetNextDirectionData();
    // With nothing left to play, Main only gives m_StoryButton a value; the loop below hides every
    // button because it also tests next.
    const DirectionData::kTYPE type = next ? next->TYPE : DirectionData::kTYPE::Main;
    m_StoryButton = lobby::StoryButtonFor(type);
    for (size_t i = 0; i < m_RootOfStoryButtons.size(); ++i)
        SetActive(m_RootOfStoryButtons[i], next && i == size_t(m_StoryButton));
    if (!next)
        engine::Log::Warning("UILobby::UpdateStoryButton - no direction left to play");
    // Both digit sprites are needed, so a layout with fewer than two entries shows no scene
    // number.
    if (next && m_StoryButton == kSTORY_BUTTON::Episode && m_SpriteOfSceneNumbers.size() >= 2) {
        auto [tens, units] = SpriteManager::ImageFontNames(SpriteManager::kLOBBY_BUTTON_FONT, next->SCENE_NUMBER.CURRENT);
        if (m_SpriteOfSceneNumbers[0])
            m_SpriteOfSceneNumbers[0]->SetSpriteName(tens);
        if (m_SpriteOfSceneNumbers[1])
            m_SpriteOfSceneNumbers[1]->SetSpriteName(units);
    }
    const bool showReward = next && lobby::ShowsMainEpisodeReward(next->TYPE);
    SetActive(m_RootOfMainEpisodeReward, showReward);
    if (showReward && m_LabelOfReward) {
        const int32_t reward = TableManager::Instance()->GetValue(Constants::kVALUE_MAIN_EPISODE_REWARD);
        m_LabelOfReward->SetText(screens::FormatBundleText(kTEXT_MAIN_REWARD, reward, "UILobby::UpdateStoryButton"));
    }
}

void UILobby::OnTouchEnterStory()
{
    StoryManager::Instance()->SetSelectPay(false);
    PopupManager::PlayEffect(kSFX::EPISODE);
    const DirectionData* next = StoryManager::Instance()->GetNextDirectionData();
    if (!next) {
        engine::Log::Warning("UILobby::OnTouchEnterStory - no direction left to play");
        return;
    }
    switch (lobby::StoryButtonFor(next->TYPE)) {
    case kSTORY_BUTTON::Ending:
        LobbyLinks::CallOpenScreen("UIEnding");
        break;
    case kSTORY_BUTTON::Special:
        LobbyLinks::CallOpenSpecialSelector(*next);
        break;
    default:
        EnterStory();
        break;
    }
}

void UILobby::EnterStory()
{
    engine::Ref<UILobby> self(this);
    // The lobby stays visible until the callback runs, so a story that does not start leaves the
    // player here.
    LobbyLinks::CallEnterStory([self] {
        if (self)
            self->Hide();
    });
}

void UILobby::UpdateCharacter()
{
    if (!m_LobbyScript)
        return;
    // The script data must be renewed before a line is taken from it, otherwise the old character
    // would go on speaking.
    m_LobbyScript->UpdateLobbyScriptData();
    OnTouchLobbyScript();
}

void UILobby::OnTouchLobbyScript()
{
    if (!m_LobbyScript)
        return;
    m_LobbyScript->UpdateLobbyScript();
    // A character without lines keeps the picture it had.
    if (m_CharacterSlot && m_LobbyScript->CurrentCharacterData())
        m_CharacterSlot->UpdateCharacter(*m_LobbyScript->CurrentCharacterData());
}

void UILobby::OnTouchChangeCharacter()
{
    PopupManager::PlayEffect(kSFX::CONFIRM);
    engine::Ref<UILobby> self(this);
    DataManager::Instance()->ReqChangeLobbyCharacter([self] {
        if (self)
            self->UpdateCharacter();
    });
}

void UILobby::OnTouchMission()
{
    auto* data = DataManager::Instance();
    const MissionData* current = data->GetCurrentMissionData();
    const auto& missions = TableManager::Instance()->GetMissionDatas();
    const bool known = std::any_of(missions.begin(), missions.end(), [&](const MissionData& m) { return &m == current; });
    if (!known && !missions.empty()) {
        const MissionData& pick = missions[size_t(engine::Random::Range(0, int32_t(missions.size()) - 1))];
        engine::Ref<UILobby> self(this);
        data->ReqChangeMission(pick.INDEX, [self] {
            if (self)
                self->OnTouchMission();
        });
        return;
    }
    PopupManager::PlayEffect(kSFX::CONFIRM);
    LobbyLinks::CallOpenScreen("UIMission");
}

void UILobby::UpdateOfferwallButton()
{
    // Only the presence of the key matters; the reward below saves it with an empty value.
    SetActive(button_offer_wall, !PreferenceManager::Instance()->HasKey(kOFFERWALL_KEY));
}

void UILobby::OnTouchOfferwall()
{
    PopupManager::PlayEffect(kSFX::PURCHASE);
    engine::Ref<UILobby> self(this);
    PublisherSdk::ShowRewardedVideo({ .Rewarded = [self] {
        // The button goes once the gems are kept (on a server: once its answer came).
        DataManager::Instance()->ReqAdReward(rules::kAD_REWARD_LOBBY_GEMS, [self] {
            PreferenceManager::Instance()->SaveString(kOFFERWALL_KEY, "");
            if (self)
                self->UpdateOfferwallButton();
        });
    } });
}

void UILobby::OnEscapeEvent()
{
    if (auto* popups = PopupManager::Instance())
        popups->ShowLocalYesNoPopup(kTEXT_QUIT, false, [] { UtilManager::KillApp(); });
}

// The left limit is the larger number. LobbyDrag clamps between the two, and std::clamp requires
// the right limit not to exceed the left.
void UILobby::SetLimitX(int32_t limitLeftX, int32_t limitRightX)
{
    m_LeftLimitX = limitLeftX;
    m_RightLimitX = limitRightX;
}

bool UILobby::IsTouchBlocked() const
{
    auto& gm = GM();
    if (gm.GetTopLayer() != this || gm.HasKey<UITouchIgnore>())
        return true;
    auto* bar = gm.GetObject<UITopBar>();
    return bar && bar->IsEnableMenu();
}

// Measures the pointer against m_StartTouchPos each frame and reports a mostly horizontal move as
// a drag.
void UILobby::Update()
{
    const auto& touches = engine::Input::Touches();
    const bool held = !touches.empty() || engine::Input::PointerHeld();
    const engine::Vec2 screen = !touches.empty() ? touches[0].Position : engine::Input::PointerPosition();
    // Starts from the stored position, so a screen point that cannot be converted counts as no
    // movement.
    engine::Vec2 pos = m_StartTouchPos;
    if (held || engine::Input::PointerDown())
        if (auto ui = GM().ScreenToUIPoint(screen))
            pos = *ui;
    if (IsTouchBlocked()) {
        // The start follows the finger while touches are blocked. Otherwise the whole distance
        // moved in that time would count as one drag once the block ends.
        m_StartTouchPos = pos;
        m_FirstTouchObject = nullptr;
        return;
    }
    if (engine::Input::PointerDown()) {
        m_StartTouchPos = pos;
        // Remembered from the press, because LobbyDrag must know where the drag began, not where
        // the finger is now.
        m_FirstTouchObject = UtilManager::GetTouchObject(UtilManager::UICamera());
        return;
    }
    if (!held)
        return;
    // With a sensitivity of 2 and a target distance of 10, a move of 30 units gives 15 and counts,
    // while a move of 20 gives 10 and does not.
    const float dx = (pos.x - m_StartTouchPos.x) / m_DragSensitivity;
    if (std::fabs(dx) <= m_TargetDragDistance)
        return;
    const float dy = (pos.y - m_StartTouchPos.y) / m_DragSensitivity;
    // A move that is also far enough vertically is ignored and keeps its start. After a drag the
    // start moves to the finger, so one long swipe can report several drags.
    if (std::fabs(dy) < m_TargetDragDistance) {
        LobbyDrag(dx, dy);
        m_StartTouchPos = pos;
    }
}

void UILobby::LobbyDrag(float dx, float dy)
{
    if (GM().HasKey<UITouchIgnore>())
        return;
    // A drag that began inside a scroll view, at any depth, belongs to that view and must not turn
    // the page.
    for (engine::Node* n = m_FirstTouchObject.Get(); n; n = n->Parent())
        if (n->GetComponent<engine::ScrollView>())
            return;
    engine::Node* strip = GetNode();
    const float x = dx + strip->LocalPosition().x;
    // Past a limit the strip is only put back on it; inside, the strip stays and the page may
    // change. With limits 0 and -1000 and the strip at -400, a dx of 500 gives 100 and places it
    // at 0, while a dx of 50 gives -350 and goes on to the page test.
    if (x > float(m_LeftLimitX) || x < float(m_RightLimitX)) {
        const engine::Vec3 p = strip->LocalPosition();
        strip->SetLocalPosition({ std::clamp(x, float(m_RightLimitX), float(m_LeftLimitX)), p.y, p.z });
        return;
    }
    auto* nav = GM().GetObject<UILobbyNav>();
    if (!nav)
        return;
    // No value means the swipe leads to no page, and the current one stays.
    if (auto page = lobby::PageAfterSwipe(nav->STATE(), dx))
        nav->ShowState(*page);
}

void UILobby::OnPress(bool isPressed)
{
    // Only the release matters, and not while touches are ignored: the navigation is then told to
    // reset its move.
    if (!isPressed && !GM().HasKey<UITouchIgnore>())
        GM().Notify<UILobbyNav>(UILobbyNav::kNOTIFY::ResetMove);
}

void UILobby::DisposeObject()
{
    // The character slot is disposed first, while the lobby that holds it is still intact.
    if (m_CharacterSlot)
        m_CharacterSlot->DisposeObject();
    SLayer::DisposeObject();
}

QUILL_REGISTER_COMPONENT(UILobby)

}
