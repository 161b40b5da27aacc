/*
 * Lets the base layer show the characters, then tells the dialogue screen to reposition if the
 * tall one is among them.
 */
#include "story/UICharacter.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/GameManager.h"
#include "story/UIScript.h"
#include <algorithm>

namespace game {

void UICharacter::UpdateUI(VNCharacterList& data, int nameCode, std::function<void()> endCallback)
{
    UIBaseCharacter::UpdateUI(data, nameCode, std::move(endCallback));
    // Checked after the base update, which receives the list by non-const reference.
    if (std::ranges::any_of(data, [](const VNCharacterData& c) { return c.CODE == kTALL_CHARACTER; }))
        GameManager::Instance()->Notify<UIScript>(UIScript::kNOTIFY::UpdateChar6Position);
}

QUILL_REGISTER_COMPONENT(UICharacter)

}
