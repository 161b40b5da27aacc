#include "app/StoryAnswers.h"
#include "app/ScreenAnswers.h"
#include "data/Constants.h"
#include "screens/UIDiary.h"
#include "screens/UIDiaryIllust.h"
#include "screens/UIEndingIllust.h"
#include "screens/UIItemPopup.h"
#include "screens/UILobby.h"
#include "screens/UIRoom.h"
#include "screens/UITopBar.h"
#include "screens/UIInputName.h"
#include "services/AppReviewManager.h"
#include "shell/GameManager.h"

namespace game {

namespace {
GameManager& Layers() { return *GameManager::Instance(); }
}

void StoryAnswers::ShowInputName(Done closed)
{
    // The popup closes once a name is confirmed; the episode starts then.
    if (!Layers().Push<UIInputName>(Constants::kPREFAB_UI_POPUP_INPUT_NAME, closed) && closed)
        closed();
}

void StoryAnswers::ShowItemPopup(std::queue<ItemQtyData> items, Done closed) { UIItemPopup::Open(std::move(items), std::move(closed)); }

void StoryAnswers::ShowEndingIllust(int32_t characterCode)
{
    if (UIEndingIllust* ending = Layers().Push<UIEndingIllust>(Constants::kPREFAB_UI_ENDING_ILLUST))
        ending->UpdateUI(characterCode, {});
}

void StoryAnswers::RequestReview(Done reported) { AppReviewManager::Instance()->RequestReview(std::move(reported)); }

void StoryAnswers::ShowLobby() { Layers().Show<UILobby>(); }

void StoryAnswers::ShowReplayScreens()
{
    Layers().Show<UIDiaryIllust>();
    Layers().Show<UIDiary>();
    Layers().Show<UILobby>();
}

void StoryAnswers::ShowTopBarMenu() { Layers().Notify<UITopBar>(UITopBar::kNOTIFY::ShowMenuButton); }
void StoryAnswers::ShowTopBarSetting() { Layers().Notify<UITopBar>(UITopBar::kNOTIFY::ShowSettingButton); }
void StoryAnswers::UpdateRoomThumbnail() { Layers().Notify<UIRoom>(UIRoom::kNOTIFY::UpdateThumbnail); }

void StoryAnswers::OfferHints() { AskCharacterPopup(UICharacterPopup::kNOTIFY::Hint); }
bool StoryAnswers::IsChoiceHeld() { return Layers().IsActive<UICharacterPopup>(); }

}
