/*
 * Loads the lobby character's lines from the tables into a list and shows them in a shuffled
 * rotation. UpdateLobbyScriptData fills the list; the bubble keeps its old text until
 * UpdateLobbyScript next runs.
 */
#include "screens/UILobbyScript.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "engine/core/Random.h"
#include "engine/templates/ComponentRegistry.h"
#include <algorithm>
#include <iterator>

namespace game {

void UILobbyScript::UpdateLobbyScriptData()
{
    m_CurrentLobbyScriptLinkedList.clear();
    const game::UserData* user = DataManager::Instance()->UserData();
    m_CharacterCode = user ? user->LOBBY_CHARACTER : 0;
    for (const LobbyScriptData* line : TableManager::Instance()->GetLobbyScriptDatas(m_CharacterCode))
        if (line)
            m_CurrentLobbyScriptLinkedList.push_back(*line);
    if (m_CurrentLobbyScriptLinkedList.empty())
        engine::Log::Warning("UILobbyScript::UpdateLobbyScriptData - character {} has no lobby lines", m_CharacterCode);
}

void UILobbyScript::UpdateLobbyScript()
{
    auto& lines = m_CurrentLobbyScriptLinkedList;
    if (lines.empty()) {
        if (m_LabelOfBubble)
            m_LabelOfBubble->SetText("");
        m_CurrentCharacterData.reset();
        return;
    }
    // With 5 lines this is 3, so index 4, where the line just shown was put, is left out. A single
    // line gives -1, raised to 0; the cast comes first because the unsigned size would wrap.
    const int32_t last = std::max(int32_t(lines.size()) - 2, 0);
    auto picked = std::next(lines.begin(), engine::Random::Range(0, last));
    if (m_LabelOfBubble)
        m_LabelOfBubble->SetText(picked->SCRIPT.Script());
    m_CurrentCharacterData = picked->CHARACTER;
    // Relinks the node without copying the line.
    lines.splice(lines.end(), lines, picked);
}

QUILL_REGISTER_COMPONENT(UILobbyScript)

}
