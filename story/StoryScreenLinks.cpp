// The screens an episode's flow opens that are built outside the story (the name popup, the gained-
// items popup, the ending illustration, the store review), connected to the story manager's links.
#include "data/Constants.h"
#include "screens/UIEndingIllust.h"
#include "screens/UIItemPopup.h"
#include "screens/UIInputName.h"
#include "services/AppReviewManager.h"
#include "shell/GameManager.h"
#include "story/StoryManager.h"

namespace game {

void StoryManager::ConnectGameScreens()
{
    m_Links.m_ShowInputName = [](StoryLinks::Done closed) {
        // The popup closes once a name is confirmed; the episode starts then.
        if (!GameManager::Instance()->Push<UIInputName>(Constants::kPREFAB_UI_POPUP_INPUT_NAME, closed) && closed)
            closed();
    };
    m_Links.m_ShowItemPopup = [](std::queue<ItemQtyData> items, StoryLinks::Done closed) { UIItemPopup::Open(std::move(items), std::move(closed)); };
    m_Links.m_ShowEndingIllust = [](int32_t characterCode) {
        if (UIEndingIllust* ending = GameManager::Instance()->Push<UIEndingIllust>(Constants::kPREFAB_UI_ENDING_ILLUST))
            ending->UpdateUI(characterCode, {});
    };
    m_Links.m_RequestReview = [](StoryLinks::Done reported) { AppReviewManager::Instance()->RequestReview(std::move(reported)); };
}

}
