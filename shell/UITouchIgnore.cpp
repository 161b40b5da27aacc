#include "shell/UITouchIgnore.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/GameManager.h"

namespace game {

void UITouchIgnore::UpdateUI(float duration)
{
    m_Duration = duration;
    m_Time = 0;
}

void UITouchIgnore::Update()
{
    m_Time += engine::Time::DeltaTime();
    if (m_Time >= m_Duration)
        if (auto* gm = GameManager::Instance())
            gm->Pop<UITouchIgnore>();
}

QUILL_REGISTER_COMPONENT(UITouchIgnore)

}
