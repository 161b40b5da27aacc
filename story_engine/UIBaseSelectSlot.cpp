/*
 * Empties a slot's answer before the slot returns to its pool.
 */
#include "story_engine/UIBaseSelectSlot.h"
#include "shell/PoolManager.h"

namespace game {

void UIBaseSelectSlot::DisposeObject()
{
    m_Data = {};
    if (auto* pool = PoolManager::Instance())
        pool->Push<UIBaseSelectSlot>(this);
}

}
