#pragma once
// UILobbyScript: the speech bubble over the lobby's featured character. Holds that character's lobby
// lines in a list; each touch shows a line picked at random from all but the last of the list (so
// the line just shown never comes straight back while there are two or more) and moves it to the end.
#include "data/TutorialData.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Label.h"
#include "shell/SObject.h"
#include <list>
#include <optional>

namespace game {

class UILobbyScript : public SObject {
    QUILL_CLASS(UILobbyScript, SObject)
    QUILL_FIELDS(m_LabelOfBubble)
public:
    engine::Ref<engine::Label> m_LabelOfBubble;

    /// The lines of the player's lobby character, in table order.
    void UpdateLobbyScriptData();
    /// Shows the next line and takes its look as CurrentCharacterData.
    void UpdateLobbyScript();
    /// The look of the line shown; none while the bubble is empty.
    const std::optional<VNCharacterData>& CurrentCharacterData() const { return m_CurrentCharacterData; }
    const std::list<LobbyScriptData>& Lines() const { return m_CurrentLobbyScriptLinkedList; }
    int32_t CharacterCode() const { return m_CharacterCode; }
    void DisposeObject() override { m_CurrentLobbyScriptLinkedList.clear(); }

private:
    std::list<LobbyScriptData> m_CurrentLobbyScriptLinkedList;
    int32_t m_CharacterCode { 0 };
    std::optional<VNCharacterData> m_CurrentCharacterData;
};

}
