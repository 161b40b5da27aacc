#pragma once
// UILogSlot: one line of the story log — the speaker's face chip, name and line in a box, on the left
// for the other characters and on the right for the player and the narration. A pooled object: the
// log screen takes one per line and returns them when it closes.
#include "engine/core/Math.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "shell/SObject.h"
#include "story_engine/VNScriptData.h"
#include <string>

namespace game {

class UILogSlot : public SObject {
    QUILL_CLASS(UILogSlot, SObject)
    QUILL_FIELDS(m_SpriteOfFrame, m_SpriteOfFace, m_SpriteOfScriptBox, m_SpriteOfDeco, m_LabelOfName, m_LabelOfScript,
        m_BoxCollider, m_ColorOfMonolog, m_ColorOfDefaultLog, kLEFT_FACE_POSITION, kRIGHT_FACE_POSITION,
        kLEFT_SCRIPT_POSITION, kRIGHT_SCRIPT_POSITION, kLEFT_NAME_POSITION, kRIGHT_NAME_POSITION, kLEFT_DECO_POSITION,
        kRIGHT_DECO_POSITION, m_SpaceHeight, m_FaceChipWidth, kLOG_ATLAS, kBOX_PADDING)
public:
    engine::Ref<engine::Sprite> m_SpriteOfFrame;
    engine::Ref<engine::Sprite> m_SpriteOfFace;
    engine::Ref<engine::Sprite> m_SpriteOfScriptBox;
    engine::Ref<engine::Sprite> m_SpriteOfDeco;
    engine::Ref<engine::Label> m_LabelOfName;
    engine::Ref<engine::Label> m_LabelOfScript;
    engine::Ref<engine::BoxCollider> m_BoxCollider;
    engine::Color m_ColorOfMonolog { 0.55f, 0.52f, 0.62f, 1 };
    engine::Color m_ColorOfDefaultLog { 0.16f, 0.13f, 0.22f, 1 };
    engine::Vec3 kLEFT_FACE_POSITION { -310, 0, 0 };
    engine::Vec3 kRIGHT_FACE_POSITION { 310, 0, 0 };
    engine::Vec3 kLEFT_SCRIPT_POSITION { -250, 0, 0 };
    engine::Vec3 kRIGHT_SCRIPT_POSITION { 250, 0, 0 };
    engine::Vec3 kLEFT_NAME_POSITION { 100, 10, 0 };
    engine::Vec3 kRIGHT_NAME_POSITION { 100, 10, 0 };
    engine::Vec3 kLEFT_DECO_POSITION { -11, 3, 0 };
    engine::Vec3 kRIGHT_DECO_POSITION { 11, 3, 0 };
    float m_SpaceHeight { 25 };
    float m_FaceChipWidth { 95 };
    std::string kLOG_ATLAS { "Atlases/Story" };
    /// Room around the line inside its box.
    float kBOX_PADDING { 24 };

    /// Fills the slot with the line of step `index`, laid out by its speaker, and shows it.
    void UpdateUI(int index, const VNScriptData& data);
    /// The height it takes in the list (its collider's).
    float Height() const { return m_BoxCollider ? m_BoxCollider->Size().y : 0; }
    const VNScriptData& Data() const { return m_Data; }
    bool IsPlayerScript() const { return m_Data.NAME_CODE == 1; }
    bool IsMonologueScript() const { return m_Data.NAME_CODE == 0; }

    void DisposeObject() override;

private:
    VNScriptData m_Data;
};

}
