#include "shell/UITouchEffect.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/PoolManager.h"

namespace game {

void UITouchEffect::DisposeObject()
{
    if (auto* pool = PoolManager::Instance())
        pool->Push<UITouchEffect>(this);
}

void UITouchEffect::Update()
{
    if (!m_IsPlaying || !m_IsPlaying())
        DisposeObject();
}

QUILL_REGISTER_COMPONENT(UITouchEffect)

}
