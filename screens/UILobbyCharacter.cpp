/*
 * Draws one character as two separately loaded pictures, a body and a face. UpdateCharacter keeps
 * the record, finds the layout's positions for its code and runs Load once for each part.
 * DisposeObject detaches both widgets and then lets the pictures go.
 */
#include "screens/UILobbyCharacter.h"
#include "data/GameCodes.h"
#include "engine/core/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include <fmt/format.h>

namespace game {

const CharacterPosData* UILobbyCharacter::PositionOf(int32_t code) const
{
    switch (code) {
    case 2:
        return &m_Character2Pos;
    case 3:
        return &m_Character3Pos;
    case 4:
        return &m_Character4Pos;
    case 5:
        return &m_Character5Pos;
    default:
        return nullptr;
    }
}

void UILobbyCharacter::UpdateCharacter(const VNCharacterData& data)
{
    // Stored before the loads because Load takes the character code for its path from m_Data, not
    // from an argument.
    m_Data = data;
    const CharacterPosData* pos = PositionOf(data.CODE);
    if (!pos)
        engine::Log::Warning("UILobbyCharacter::UpdateCharacter - no position for character {}", data.CODE);
    // A code without positions still gets both parts, placed at local (0, 0).
    Load(m_TextureOfBody.Get(), m_PictureOfBody, "body_" + std::to_string(data.BODY), pos ? pos->BodyPos() : engine::Vec2 {});
    Load(m_TextureOfFace.Get(), m_PictureOfFace, "face_" + std::to_string(data.FACE), pos ? pos->FacePos() : engine::Vec2 {});
}

void UILobbyCharacter::Load(engine::Texture* widget, StoryPicture& holder, const std::string& name, engine::Vec2 position)
{
    if (!widget)
        return;
    // Code 3 with BODY 2 gives "Textures/Character/Char_3/body_2".
    const std::string path = fmt::format(fmt::runtime(kPATH), m_Data.CODE, name);
    // A missing picture is logged by the load and hides this part only.
    StoryPicture picture = StoryPicture::Load(engine::EnumName(kBUNDLE::Character), path);
    // Shown before the old picture is dropped, so the widget never points at a freed texture.
    picture.ShowIn(*widget);
    holder = std::move(picture);
    widget->GetNode()->SetActive(bool(holder));
    widget->GetNode()->SetLocalPosition({ position.x, position.y, 0 });
}

void UILobbyCharacter::DisposeObject()
{
    // The widgets are cleared first, while m_PictureOfBody and m_PictureOfFace still hold what
    // they show.
    if (m_TextureOfBody)
        StoryPicture::Clear(*m_TextureOfBody);
    if (m_TextureOfFace)
        StoryPicture::Clear(*m_TextureOfFace);
    m_PictureOfBody = {};
    m_PictureOfFace = {};
}

QUILL_REGISTER_COMPONENT(UILobbyCharacter)

}
