/*
 * Keeps a chatting step open from UpdateUI, which stores the callback, until FinishDirection
 * reports the end; the direction flag makes a repeated finish do nothing.
 */
#include "story_engine/UIBaseChatting.h"
#include "engine/templates/ComponentRegistry.h"
#include <utility>

namespace game {

void UIBaseChatting::UpdateUI(const VNScriptData& data, std::function<void()> endCallback)
{
    UpdateEndCallback(std::move(endCallback));
    SetEnableDirection(true);
    Show();
}

void UIBaseChatting::FinishDirection()
{
    if (!IsEnableDirection())
        return;
    SetEnableDirection(false);
    ExecuteEndCallback();
}

QUILL_REGISTER_COMPONENT(UIBaseChatting)

}
