/*
 * Keeps one step's reward on show and directing until FinishDirection, which hides the layer
 * before it ends the direction, or until DisposeObject.
 */
#include "story_engine/UIBaseReward.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

QUILL_REGISTER_COMPONENT(UIBaseReward)

void UIBaseReward::UpdateUI(const VNRewardData& data)
{
    m_Data = data;
    m_IsEnableDirection = true;
    Show();
}

void UIBaseReward::FinishDirection()
{
    if (!IsEnableDirection())
        return;
    Hide();
    SetEnableDirection(false);
}

void UIBaseReward::DisposeObject()
{
    m_Data = {};
    UIBaseVNLayer::DisposeObject();
}

}
