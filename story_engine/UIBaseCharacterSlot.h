#pragma once
// UIBaseCharacterSlot: one character on the story screen, assembled from separate pictures: the body
// (with the face painted into it by CombineTextures), the eye frames and the mouth frames. It is
// placed by the step's position value and plays the step's entrance or exit effect. A pooled object:
// the character layer takes one per step and returns it at the next; DisposeObject drops the pictures.
// The slot owns the textures its widgets show, so its scene goes before the renderer.
#include "engine/core/Record.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Texture.h"
#include "shell/SObject.h"
#include "story_engine/CombineTextures.h"
#include "story_engine/StoryPicture.h"
#include "story_engine/VNLayerConfig.h"
#include "story_engine/VNStoryData.h"
#include <string>
#include <vector>

namespace game {

class UIBaseCharacterSlot : public SObject {
    QUILL_CLASS(UIBaseCharacterSlot, SObject)
    QUILL_FIELDS(kBUNDLE_NAME, kBUNDLE_PATH, kIMAGE_BODY_NAME, kIMAGE_FACE_NAME, kIMAGE_EYES_NAME, kIMAGE_MOUTH_NAME,
        kDURATION, kZOOM_IN_SCALE, m_TextureOfBody, m_WidgetOfFace, m_RootOfEyes, m_TextureOfEyes, m_TextureOfMouth,
        m_RootOfMouth, m_ListOfPosition, m_ListOfBodyPosition, m_ListOfFacePosition, m_ListOfEyesPosition,
        m_ListOfMouthPosition, m_Pivot, m_IsEyesDirection, m_IsMouthDirection)
public:
    QUILL_NESTED_ENUM_VALUES(kIMAGE_TYPE, (Body, 0), (Face, 1), (Eyes, 2), (Mouth, 3))

    /// The body widget's default pivot: the top centre, the point face positions are relative to.
    static constexpr engine::Vec2 kPIVOT_TOP { 0.5f, 1.f };

    std::string kBUNDLE_NAME { "Character" };
    std::string kBUNDLE_PATH { "Textures/Character/Char_{0}/" };
    std::string kIMAGE_BODY_NAME { "body_" };
    std::string kIMAGE_FACE_NAME { "face_" };
    std::string kIMAGE_EYES_NAME { "eyes_" };
    std::string kIMAGE_MOUTH_NAME { "mouth_" };
    float kDURATION { 1.f };
    float kZOOM_IN_SCALE { 1.5f };
    engine::Ref<engine::Texture> m_TextureOfBody;
    engine::Ref<engine::Widget> m_WidgetOfFace;
    engine::Ref<engine::Node> m_RootOfEyes;
    std::vector<engine::Ref<engine::Texture>> m_TextureOfEyes;
    std::vector<engine::Ref<engine::Texture>> m_TextureOfMouth;
    engine::Ref<engine::Node> m_RootOfMouth;
    std::vector<VNCharacterPosition> m_ListOfPosition;
    std::vector<VNCharacterPosition> m_ListOfBodyPosition;
    std::vector<VNCharacterPosition> m_ListOfFacePosition;
    std::vector<VNCharacterPosition> m_ListOfEyesPosition;
    std::vector<VNCharacterPosition> m_ListOfMouthPosition;
    engine::Vec2 m_Pivot { kPIVOT_TOP };
    bool m_IsEyesDirection { true };
    bool m_IsMouthDirection { true };

    /// Builds and shows the character of `data` and starts its effect. `depth` (the layer panel's depth
    /// plus the slot's 1-based order) is for derived slots.
    virtual void UpdateUI(const VNCharacterData& data, int depth);
    /// Costume pieces of derived slots; the base has none.
    virtual void UpdateCostume() { }
    /// Stops the effect in its end state.
    virtual void FinishDirection();
    /// The face centre for the character's CODE, relative to the body's top centre; false without one.
    virtual bool TryGetFacePosition(engine::Vec2& pos);
    virtual void UpdateBody();
    virtual void UpdateFace();
    /// How the face is painted into the body: null keeps only fully opaque face pixels.
    virtual FacePixelRule FacePaintRule() const { return nullptr; }
    virtual void UpdateEyes();
    virtual void UpdateMouth();
    virtual void UpdatePosition();
    virtual void UpdateEffect();
    /// A picture's file name: prefix followed by its number.
    virtual std::string GetImageFileName(kIMAGE_TYPE type, const std::string& prefix, int code);
    virtual std::string GetBundleName(kIMAGE_TYPE type, int code) { return kBUNDLE_NAME; }
    /// The picture at `path` (resource folder or bundle); empty, and logged with its path, when missing.
    virtual StoryPicture GetResource(kIMAGE_TYPE type, const std::string& path, int code);

    /// Stops the effect, drops every picture, forgets the step and returns the slot to its pool.
    void DisposeObject() override;
    bool IsProgress() const { return m_IsProgress; }

    const VNCharacterData& Data() const { return m_Data; }
    bool IsEyesImg() const { return m_IsEyesImg; }
    bool IsActiveMouth() const { return m_IsActiveMouth; }

protected:
    VNCharacterData m_Data;
    bool m_IsProgress { false };
    bool m_IsEyesImg { false };
    bool m_IsActiveMouth { false };
    engine::TaskHandle m_Coroutine;

private:
    /// The folder of the current character followed by the picture's file name.
    std::string PicturePath(kIMAGE_TYPE type, const std::string& prefix, int number);
    /// Loads a picture into a widget; the picture is kept in `holder` while the widget shows it.
    void LoadInto(engine::Texture& widget, StoryPicture& holder, kIMAGE_TYPE type, const std::string& prefix, int number);
    void SetBodyAlpha(float alpha);
    void SetEndState();
    void DropPictures();
    void StartEffect(engine::Task routine);
    engine::Task RunEffect(engine::Task course);

    StoryPicture m_PictureOfBody;
    std::vector<StoryPicture> m_PictureOfEyes;
    std::vector<StoryPicture> m_PictureOfMouth;
};

/// A character's body and face placement, as the lobby's character display keeps it.
struct CharacterPosData {
    engine::Vec2 m_PosOfBody {};
    engine::Vec2 m_PosOfFace {};
    engine::Vec2 BodyPos() const { return m_PosOfBody; }
    engine::Vec2 FacePos() const { return m_PosOfFace; }
    QUILL_RECORD(CharacterPosData, m_PosOfBody, m_PosOfFace)
};

}
