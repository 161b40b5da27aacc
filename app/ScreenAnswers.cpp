#include "app/ScreenAnswers.h"
#include "data/Constants.h"
#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "screens/UIAttendance.h"
#include "screens/UICharacterPopup.h"
#include "screens/UIDiary.h"
#include "screens/UIDiaryIllust.h"
#include "screens/UIEnding.h"
#include "screens/UIItemPopup.h"
#include "screens/UILobby.h"
#include "screens/UILobbyNav.h"
#include "screens/UIMail.h"
#include "screens/UIMission.h"
#include "screens/UIRoom.h"
#include "screens/UIRoomInfo.h"
#include "screens/UISetting.h"
#include "story/UIShop.h"
#include "screens/UISpecialSelector.h"
#include "screens/UITitle.h"
#include "screens/UITopBar.h"
#include "screens/UITutorial.h"
#include "shell/GameManager.h"
#include "shell/UtilManager.h"
#include "story/StoryManager.h"
#include "story/UIFavorEffect.h"

namespace game {

namespace {

GameManager& Layers() { return *GameManager::Instance(); }
StoryManager& Story() { return *StoryManager::Instance(); }

}

void AskCharacterPopup(UICharacterPopup::kNOTIFY question)
{
    Layers().Push<UICharacterPopup>(Constants::kPREFAB_UI_POPUP_CHARACTER);
    Layers().Notify<UICharacterPopup>(question);
}

// ---- the lobby -------------------------------------------------------------------------------------

void LobbyAnswers::EnterStory(Callback onStarted) { Story().EnterStory(std::move(onStarted)); }

void LobbyAnswers::ShowItemPopup(DataManager::ItemQueue queue) { UIItemPopup::Open(std::move(queue)); }

std::optional<DataManager::ItemQueue> LobbyAnswers::TakeClearRewards()
{
    auto& rewards = Story().ClearRewards;
    std::optional<DataManager::ItemQueue> taken = std::move(rewards);
    rewards.reset();
    return taken;
}

/// Opens one of the lobby's pages (a layer of its own) under the strip's page node.
void LobbyAnswers::PushPage(std::string_view page, engine::Node* parent)
{
    if (page == "UIRoom")
        Layers().Push<UIRoom>(Constants::kPREFAB_UI_ROOM, {}, parent);
    else if (page == "UIMission")
        Layers().Push<UIMission>(Constants::kPREFAB_UI_MISSION, {}, parent);
    else if (page == "UIDiary")
        Layers().Push<UIDiary>(Constants::kPREFAB_UI_DIARY, {}, parent);
}

void LobbyAnswers::ShowPage(std::string_view page, bool visible)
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

/// Opens a screen the lobby asks for; `onClosed` runs when it closes (at once when it cannot open).
void LobbyAnswers::OpenScreen(std::string_view screen, Callback onClosed)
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
void LobbyAnswers::OpenShop(std::string_view tab, Callback onClosed)
{
    const auto notify = engine::EnumParse<UIShop::kNOTIFY>(tab);
    if (!notify) {
        engine::Log::Error("LobbyAnswers::OpenShop - unknown shop tab {}", tab);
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
        engine::Log::Error("LobbyAnswers::OpenShop - the shop cannot be opened");
        if (onClosed)
            onClosed();
        return;
    }
    Layers().Notify<UIShop>(*notify);
}

void LobbyAnswers::OpenSpecialSelector(const DirectionData& data)
{
    if (auto* selector = Layers().Push<UISpecialSelector>(Constants::kPREFAB_UI_ROOM_SPECIAL_SELECTOR))
        selector->UpdateUI(&data);
}

// ---- the title -------------------------------------------------------------------------------------

void TitleAnswers::LoadStoryResources() { Story().LoadDefaultResources(); }

bool TitleAnswers::ShowOpenLobby()
{
    if (!Layers().HasKey<UILobby>())
        return false;
    Layers().Show<UILobby>();
    return true;
}

void TitleAnswers::PushLobby() { Layers().Push<UILobby>(Constants::kPREFAB_UI_LOBBY); }

void TitleAnswers::AskGuest() { AskCharacterPopup(UICharacterPopup::kNOTIFY::GuestSignIn); }

// ---- the mail box and missions tell the bars and the room what changed -----------------------------

void MailAnswers::MailChanged() { Layers().Notify<UITopBar>(UITopBar::kNOTIFY::UpdateNewMail); }
void MailAnswers::MailPopupClosed() { Layers().Notify<UIRoomInfo>(UIRoomInfo::kNOTIFY::Refresh); }
void MailAnswers::OpenURL(const std::string& url) { UtilManager::Instance()->OpenURL(url); }
void MailAnswers::ShowGainedItems(std::queue<ItemQtyData> items) { UIItemPopup::Open(std::move(items)); }

void MissionAnswers::MissionChecked() { Layers().Notify<UILobbyNav>(UILobbyNav::kNOTIFY::UpdateMissionDT); }
void MissionAnswers::ShowReward(std::queue<ItemQtyData> reward) { UIItemPopup::Open(std::move(reward)); }

// ---- a touch the player cannot pay for -------------------------------------------------------------

void ShortageAnswer::OpenForShortage(int32_t itemCode) { UIShop::OpenForShortage(itemCode); }

// ---- the diary, endings, rooms and the special selector into the story -----------------------------

void MetaAnswers::EnterReplay(int32_t directionIndex, Started started) { Story().EnterReplay(directionIndex, std::move(started)); }
void MetaAnswers::EnterEnding(Started started, const DirectionData& data) { Story().EnterEnding(std::move(started), &data); }
bool MetaAnswers::EnterGiftStory(const DirectionData& data) { return Story().EnterGiftStory(&data); }
void MetaAnswers::EnterStory(int32_t index, Started started) { Story().EnterStory(index, std::move(started)); }

void MetaAnswers::ShowFavorEffect(int32_t character, int32_t favor, Started disposed)
{
    // The gift's favour is committed before its effect plays.
    UIFavorEffect::ShowEffect(character, favor, std::move(disposed), true);
}

void MetaAnswers::HideLobby() { Layers().Hide<UILobby>(); }

void MetaAnswers::ReturnToTitle()
{
    // After an ending the title comes back; its touch-to-start shows the lobby that stayed open, where
    // the new play-through begins.
    Layers().Hide<UITopBar>();
    if (UITitle* title = Layers().Push<UITitle>(Constants::kPREFAB_UI_TITLE))
        title->Notify(UITitle::kNOTIFY::ClearEnding);
    Layers().Notify<UIRoom>(UIRoom::kNOTIFY::UpdateThumbnail);
    Layers().Notify<UIRoom>(UIRoom::kNOTIFY::UpdateFavor);
}

}
