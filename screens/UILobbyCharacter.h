#pragma once
// UILobbyCharacter: the lobby's featured character drawn full-length — a body and a face picture from
// the character bundle, each placed where the layout says for that character's code. A picture that
// is missing hides its part; nothing else changes.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Texture.h"
#include "shell/SObject.h"
#include "story_engine/StoryPicture.h"
#include "story_engine/UIBaseCharacterSlot.h"
#include "story_engine/VNStoryData.h"

namespace game {

class UILobbyCharacter : public SObject {
    QUILL_CLASS(UILobbyCharacter, SObject)
    QUILL_FIELDS(m_TextureOfBody, m_TextureOfFace, m_Character2Pos, m_Character3Pos, m_Character4Pos, m_Character5Pos)
public:
    static constexpr std::string_view kPATH = "Textures/Character/Char_{0}/{1}";

    engine::Ref<engine::Texture> m_TextureOfBody;
    engine::Ref<engine::Texture> m_TextureOfFace;
    CharacterPosData m_Character2Pos;
    CharacterPosData m_Character3Pos;
    CharacterPosData m_Character4Pos;
    CharacterPosData m_Character5Pos;

    /// Shows `data`'s body and face at its code's positions.
    void UpdateCharacter(const VNCharacterData& data);
    const VNCharacterData& Data() const { return m_Data; }
    /// The positions set for a code; null for codes without any.
    const CharacterPosData* PositionOf(int32_t code) const;
    void DisposeObject() override;

private:
    void Load(engine::Texture* widget, StoryPicture& holder, const std::string& name, engine::Vec2 position);

    VNCharacterData m_Data;
    StoryPicture m_PictureOfBody;
    StoryPicture m_PictureOfFace;
};

}
