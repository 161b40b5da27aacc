#include "screens/ScreenWiring.h"
#include "data/Constants.h"
#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "screens/LobbyLinks.h"
#include "screens/MetaHooks.h"
#include "screens/UIAttendance.h"
#include "screens/UICharacterPopup.h"
#include "screens/UIDiary.h"
#include "screens/UIDiaryIllust.h"
#include "screens/UIEnding.h"
#include "screens/UIEndingIllust.h"
#include "screens/UIItemPopup.h"
#include "screens/UILobby.h"
#include "screens/UIMail.h"
#include "screens/UIMailPopup.h"
#include "screens/UIMission.h"
#include "screens/UIPrivacyPopup.h"
#include "screens/UIRoom.h"
#include "screens/UIRoomInfo.h"
#include "screens/UISetting.h"
#include "story/UIShop.h"
#include "screens/UISpecialSelector.h"
#include "screens/UITitle.h"
#include "screens/UITopBar.h"
#include "screens/UILobbyNav.h"
#include "screens/UITutorial.h"
#include "services/PrivacyManager.h"
#include "shell/GameManager.h"
#include "shell/UtilManager.h"
#include "story/StoryManager.h"
#include "story/UIFavorEffect.h"
#include "story/UISelect.h"
#include "story/UISelectTimer.h"

namespace game {

namespace {

GameManager& Layers() { return *GameManager::Instance(); }

/// Opens one of the lobby's pages (a layer of its own) under the strip's page node.
void PushPage(std::string_view page, engine::Node* parent)
{
    if (page == "UIRoom")
        Layers().Push<UIRoom>(Constants::kPREFAB_UI_ROOM, {}, parent);
    else if (page == "UIMission")
        Layers().Push<UIMission>(Constants::kPREFAB_UI_MISSION, {}, parent);
    else if (page == "UIDiary")
        Layers().Push<UIDiary>(Constants::kPREFAB_UI_DIARY, {}, parent);
}

void ShowPage(std::string_view page, bool visible)
{
    auto show = [visible](auto tag) {
        using T = typename decltype(tag)::type;
        visible ? Layers().Show<T>() : Layers().Hide<T>();
    };
    if (page == "UIRoom")
        show(std::type_identity<UIRoom> {});
    else if (page == "UIMission")
        show(std::type_identity<UIMission> {});
    else if (page == "UIDiary")
        show(std::type_identity<UIDiary> {});
}

/// Opens the character popup (unless it is open) and asks it `question`.
void AskCharacterPopup(UICharacterPopup::kNOTIFY question)
{
    Layers().Push<UICharacterPopup>(Constants::kPREFAB_UI_POPUP_CHARACTER);
    Layers().Notify<UICharacterPopup>(question);
}

/// Opens a screen the lobby asks for; `onClosed` runs when it closes (at once when it cannot open).
void OpenScreen(std::string_view screen, std::function<void()> onClosed)
{
    SLayer* opened = nullptr;
    if (screen == "UIMail")
        opened = Layers().Push<UIMail>(Constants::kPREFAB_UI_MAIL, onClosed);
    else if (screen == "UISetting")
        opened = Layers().Push<UISetting>(Constants::kPREFAB_UI_SETTING, onClosed);
    else if (screen == "UITutorial")
        // The lobby shows again when the tutorial closes: the rest of its start-of-lobby sequence runs then.
        opened = Layers().Push<UITutorial>(Constants::kPREFAB_UI_TUTORIAL, [onClosed] {
            if (onClosed)
                onClosed();
            Layers().Show<UILobby>();
        });
    else if (screen == "UIAttendance")
        opened = Layers().Push<UIAttendance>(Constants::kPREFAB_UI_ATTENDANCE, onClosed);
    else if (screen == "UIEnding")
        opened = Layers().Push<UIEnding>(Constants::kPREFAB_UI_ENDING, onClosed);
    else if (screen == "UIMission")
        opened = Layers().Push<UIMission>(Constants::kPREFAB_UI_MISSION, onClosed);
    if (!opened && onClosed)
        onClosed();
}

/// Opens the shop (or takes the open one) at a tab ("ShowItem", "ShowPackage"); `onClosed` runs when
/// it closes, or at once when there is no shop to open or the tab is unknown.
void OpenShop(std::string_view tab, std::function<void()> onClosed)
{
    const auto notify = engine::EnumParse<UIShop::kNOTIFY>(tab);
    if (!notify) {
        engine::Log::Error("ScreenWiring::OpenShop - unknown shop tab {}", tab);
        if (onClosed)
            onClosed();
        return;
    }
    UIShop* shop = Layers().GetObject<UIShop>();
    if (shop)
        shop->SetDisposeCallback(std::move(onClosed));
    else
        shop = Layers().Push<UIShop>(Constants::kPREFAB_UI_SHOP, onClosed);
    if (!shop) {
        engine::Log::Error("ScreenWiring::OpenShop - the shop cannot be opened");
        if (onClosed)
            onClosed();
        return;
    }
    Layers().Notify<UIShop>(*notify);
}

}

void ScreenWiring::Connect()
{
    // The title: touch-to-start loads the story's resources and opens the lobby.
    UITitle::s_StartHooks.m_LoadStoryResources = [] { StoryManager::Instance()->LoadDefaultResources(); };
    UITitle::s_StartHooks.m_ShowOpenLobby = [] {
        if (!Layers().HasKey<UILobby>())
            return false;
        Layers().Show<UILobby>();
        return true;
    };
    UITitle::s_StartHooks.m_PushLobby = [] { Layers().Push<UILobby>(Constants::kPREFAB_UI_LOBBY); };

    // The lobby: the story button, the rewards of the last clear, its pages and screens.
    LobbyLinks::EnterStory = [](std::function<void()> onStarted) { StoryManager::Instance()->EnterStory(std::move(onStarted)); };
    LobbyLinks::TakeClearRewards = []() -> std::optional<DataManager::ItemQueue> {
        auto& rewards = StoryManager::Instance()->ClearRewards;
        std::optional<DataManager::ItemQueue> taken = std::move(rewards);
        rewards.reset();
        return taken;
    };
    LobbyLinks::ShowItemPopup = [](DataManager::ItemQueue queue) { UIItemPopup::Open(std::move(queue)); };
    LobbyLinks::PushPage = PushPage;
    LobbyLinks::ShowPage = ShowPage;
    LobbyLinks::OpenScreen = OpenScreen;
    LobbyLinks::OpenShop = OpenShop;
    LobbyLinks::OpenSpecialSelector = [](const DirectionData& data) {
        if (auto* selector = Layers().Push<UISpecialSelector>(Constants::kPREFAB_UI_ROOM_SPECIAL_SELECTOR))
            selector->UpdateUI(&data);
    };

    // The story manager back to the lobby when an episode ends, and the bars around an episode.
    auto& links = StoryManager::Instance()->m_Links;
    links.m_ShowLobby = [] { Layers().Show<UILobby>(); };
    links.m_ShowTopBarMenu = [] { Layers().Notify<UITopBar>(UITopBar::kNOTIFY::ShowMenuButton); };
    links.m_ShowTopBarSetting = [] { Layers().Notify<UITopBar>(UITopBar::kNOTIFY::ShowSettingButton); };
    links.m_UpdateRoomThumbnail = [] { Layers().Notify<UIRoom>(UIRoom::kNOTIFY::UpdateThumbnail); };
    links.m_ShowReplayScreens = [] {
        Layers().Show<UIDiaryIllust>();
        Layers().Show<UIDiary>();
        Layers().Show<UILobby>();
    };

    // The mail box and missions tell the bars and the room what changed.
    UIMail::s_OnMailChanged = [] { Layers().Notify<UITopBar>(UITopBar::kNOTIFY::UpdateNewMail); };
    UIMailPopup::s_OnClosed = [] { Layers().Notify<UIRoomInfo>(UIRoomInfo::kNOTIFY::Refresh); };
    UIMailPopup::s_OpenURL = [](const std::string& url) { UtilManager::Instance()->OpenURL(url); };
    UIMission::s_OnMissionChecked = [] { Layers().Notify<UILobbyNav>(UILobbyNav::kNOTIFY::UpdateMissionDT); };

    // The diary, endings, rooms and the special selector into the story.
    MetaHooks::EnterReplay = [](int32_t index, MetaHooks::Started started) { StoryManager::Instance()->EnterReplay(index, std::move(started)); };
    MetaHooks::EnterEnding = [](MetaHooks::Started started, const DirectionData& data) {
        StoryManager::Instance()->EnterEnding(std::move(started), &data);
    };
    MetaHooks::EnterGiftStory = [](const DirectionData& data) { return StoryManager::Instance()->EnterGiftStory(&data); };
    MetaHooks::EnterStory = [](int32_t index, MetaHooks::Started started) { StoryManager::Instance()->EnterStory(index, std::move(started)); };
    MetaHooks::HideLobby = [] { Layers().Hide<UILobby>(); };

    // After an ending the title comes back; its touch-to-start shows the lobby that stayed open, where
    // the new play-through begins.
    UIEndingIllust::OnReturnToTitle = [] {
        Layers().Hide<UITopBar>();
        if (UITitle* title = Layers().Push<UITitle>(Constants::kPREFAB_UI_TITLE))
            title->Notify(UITitle::kNOTIFY::ClearEnding);
        Layers().Notify<UIRoom>(UIRoom::kNOTIFY::UpdateThumbnail);
        Layers().Notify<UIRoom>(UIRoom::kNOTIFY::UpdateFavor);
    };
    MetaHooks::ShowFavorEffect = [](int32_t character, int32_t favor, MetaHooks::Started disposed) {
        // The gift's favour is committed before its effect plays.
        UIFavorEffect::ShowEffect(character, favor, std::move(disposed), true);
    };

    // The character popup: the title's guest question, and the hint offer of a choice with no hint
    // left, whose countdown stands still while the offer shows (and while its shop is open).
    UITitle::s_StartHooks.m_AskGuest = [] { AskCharacterPopup(UICharacterPopup::kNOTIFY::GuestSignIn); };
    UISelect::OnOfferHints = [] { AskCharacterPopup(UICharacterPopup::kNOTIFY::Hint); };
    UISelectTimer::IsHeldElsewhere = [] { return Layers().IsActive<UICharacterPopup>(); };

    // The platform's policy check asks through the game's consent popup.
    PrivacyManager::s_OpenPolicyPopup = [](std::function<void()> onAgreed) { UIPrivacyPopup::Open(std::move(onAgreed)); };
}

}
