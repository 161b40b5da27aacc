#include "story/UISelectTimer.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/GameManager.h"
#include "shell/UINetworkProgress.h"
#include "shell/Installed.h"
#include "story/StoryLinks.h"
#include "story/UISelect.h"
#include "story/UIShop.h"

namespace game {

QUILL_REGISTER_COMPONENT(UISelectTimer)

UISelectTimer* UISelectTimer::Open() { return GameManager::Instance()->GetObject<UISelectTimer>(); }

void UISelectTimer::Initialization()
{
    SLayer::Initialization();
    IsEscapeEvent = false;
    IsTopCheckable = false;
}

void UISelectTimer::UpdateUI(float time)
{
    m_Duration = m_RemainTime = time;
    m_IsPause = false;
    if (engine::Sprite* slider = m_SpriteOfSlider.Get())
        slider->SetFillAmount(1);
}

void UISelectTimer::Notify(const engine::EnumCode& code)
{
    if (auto notify = code.As<kNOTIFY>())
        m_IsPause = *notify == kNOTIFY::Pause;
}

namespace {
/// Whether a screen outside the story (the hint offer) holds the countdown; none while no links are
/// installed.
bool IsHeldOutsideTheStory()
{
    StoryLinks* links = Installed<StoryLinks>::Get();
    return links && links->IsChoiceHeld();
}
}

bool UISelectTimer::IsHeld() const
{
    GameManager* gm = GameManager::Instance();
    return m_IsPause || gm->IsActive<UINetworkProgress>() || gm->CheckResult<UIShop>(UIShop::kOPEN_RESAON::HintBuy)
        || IsHeldOutsideTheStory();
}

void UISelectTimer::FixedUpdate()
{
    if (IsHeld())
        return;
    m_RemainTime -= engine::Time::FixedDeltaTime();
    if (m_RemainTime <= 0) {
        GameManager* gm = GameManager::Instance();
        gm->Notify<UISelect>(UISelect::kNOTIFY::TimeOut);
        // Taking the answer hid the choice, which closed this countdown already.
        gm->Pop(this);
        return;
    }
    // With 3 of 12 seconds left the bar is filled to 0.25.
    if (engine::Sprite* slider = m_SpriteOfSlider.Get())
        slider->SetFillAmount(m_Duration > 0 ? m_RemainTime / m_Duration : 0);
}

}
