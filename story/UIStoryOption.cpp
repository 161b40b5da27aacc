#include "story/UIStoryOption.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/GameCodes.h"
#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/EnumExtension.h"
#include "shell/GameManager.h"
#include "shell/PopupManager.h"
#include "story/StoryManager.h"
#include "story/UILog.h"

namespace game {

namespace {
bool IsBundleContent() { return VNTools::ResourcePath == VNTools::kRESOURCE_PATH::AseetBundle; }
}

void UIStoryOption::Initialization()
{
    SLayer::Initialization();
    RefreshAuto();
    const bool leave = IsBundleContent();
    if (m_RootOfEscapeButton)
        m_RootOfEscapeButton->SetActive(leave);
    // Skip needs bundle content, story data and a ROUND above 0: ROUND 0 hides it, ROUND 1 shows
    // it.
    const StoryData* story = DataManager::Instance()->UserStoryData();
    if (m_RootOfSkip)
        m_RootOfSkip->SetActive(leave && story && story->ROUND > 0);
}

void UIStoryOption::RefreshAuto()
{
    if (m_RootOfAutoMark)
        m_RootOfAutoMark->SetActive(StoryManager::Instance()->Auto() != kAUTO::None);
}

void UIStoryOption::Notify(const engine::EnumCode& code)
{
    if (EnumExtension::Parse<kNOTIFY>(code) == kNOTIFY::RefreshAuto)
        RefreshAuto();
}

void UIStoryOption::OnEscapeEvent()
{
    if (!IsBundleContent())
        return;
    PopupManager::PlayEffect(kSFX::CANCEL);
    PopupManager::Instance()->ShowYesNoPopup(kTEXT_LEAVE_EPISODE, [] {
        StoryManager::Instance()->FinishEpisode(VNStoryData::kESCAPE::None, true);
    });
}

void UIStoryOption::OnTouchSkip()
{
    PopupManager::PlayEffect(kSFX::CONFIRM);
    StoryManager::Instance()->Skip();
}

void UIStoryOption::OnTouchAuto()
{
    PopupManager::PlayEffect(kSFX::CONFIRM);
    auto* story = StoryManager::Instance();
    // The mark follows through the story manager's notification.
    story->SetAuto(story->Auto() == kAUTO::None ? kAUTO::Fast : kAUTO::None);
}

void UIStoryOption::OnTouchLog()
{
    PopupManager::PlayEffect(kSFX::CONFIRM);
    GameManager::Instance()->Push<UILog>(Constants::kPREFAB_UI_STORY_LOG);
}

QUILL_REGISTER_COMPONENT(UIStoryOption)

}
