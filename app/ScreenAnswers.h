#pragma once
// ScreenAnswers: which screen answers each call the lobby, the title, the mail box, the mission page
// and the diary, ending, room and special-episode screens make outside themselves, and where the
// record's shortage check sends the player — the game's own answers to LobbyLinks, TitleLinks,
// MailLinks, MissionLinks, MetaLinks and ShortageShop. GameAssembly holds and installs them.
#include "data/ShortageShop.h"
#include "screens/LobbyLinks.h"
#include "screens/MailLinks.h"
#include "screens/MetaLinks.h"
#include "screens/MissionLinks.h"
#include "screens/TitleLinks.h"
#include "screens/UICharacterPopup.h"

namespace game {

/// Opens the character popup (unless it is open) and asks it `question` (the guest sign-in, the hint
/// offer of a choice).
void AskCharacterPopup(UICharacterPopup::kNOTIFY question);

/// The lobby's doors: the story manager, the item popup, the strip's pages, the screens and the shop.
class LobbyAnswers : public LobbyLinks {
public:
    void EnterStory(Callback onStarted) override;
    void ShowItemPopup(DataManager::ItemQueue queue) override;
    std::optional<DataManager::ItemQueue> TakeClearRewards() override;
    void PushPage(std::string_view page, engine::Node* parent) override;
    void ShowPage(std::string_view page, bool visible) override;
    void OpenScreen(std::string_view screen, Callback onClosed) override;
    void OpenShop(std::string_view tab, Callback onClosed) override;
    void OpenSpecialSelector(const DirectionData& data) override;
};

/// Touch-to-start loads the story's resources and opens the lobby; the guest button asks through the
/// character popup.
class TitleAnswers : public TitleLinks {
public:
    void LoadStoryResources() override;
    bool ShowOpenLobby() override;
    void PushLobby() override;
    void AskGuest() override;
};

/// The mail box tells the top bar and the room information screen; links open in the browser.
class MailAnswers : public MailLinks {
public:
    void MailChanged() override;
    void MailPopupClosed() override;
    void OpenURL(const std::string& url) override;
    void ShowGainedItems(std::queue<ItemQtyData> items) override;
};

/// The mission page tells the lobby navigation; rewards go to the item popup.
class MissionAnswers : public MissionLinks {
public:
    void MissionChecked() override;
    void ShowReward(std::queue<ItemQtyData> reward) override;
};

/// A touch the player cannot pay for opens the shop at its offers with the short-of toast.
class ShortageAnswer : public ShortageShop {
public:
    void OpenForShortage(int32_t itemCode) override;
};

/// The diary, endings, rooms and the special selector into the story manager, the favour effect, the
/// lobby and, after an ending, the title.
class MetaAnswers : public MetaLinks {
public:
    void EnterReplay(int32_t directionIndex, Started started) override;
    void EnterEnding(Started started, const DirectionData& data) override;
    bool EnterGiftStory(const DirectionData& data) override;
    void EnterStory(int32_t index, Started started) override;
    void ShowFavorEffect(int32_t character, int32_t favor, Started disposed) override;
    void HideLobby() override;
    void ReturnToTitle() override;
};

}
