#pragma once
// UIBaseBackground: the background layer of the story. Shows the step's picture behind everything and
// plays its effect (fades, flicker, zooms, rotations, the camera tilt, sideways looks), and attaches
// the particle effect that belongs to the picture. A look moves the picture sideways by a quarter of
// its width, but never past its edge: pictures for the looks are made twice the screen's width.
// Every timed change is linear in the engine's frame time: each frame the stage's clock grows by the
// frame time and the value is set to start + (end - start) * clamp(clock / length, 0, 1); a stage
// ends in the first frame whose clock is no longer below its length. A DURATION of -1 runs until the touch (FinishDirection) in the three
// looping effects; in the others it skips the timed changes.
// Lifetime: opened once per episode by the script player; between steps the picture, its transform
// and the camera stay as the last effect left them.
#include "engine/core/Ref.h"
#include "engine/handles/SdlHandles.h"
#include "engine/render/Camera.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Texture.h"
#include "story_engine/UIBaseVNLayer.h"
#include "story_engine/VNBackgroundParticleData.h"
#include "story_engine/VNStoryData.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>


namespace game {

/// A background picture as the layer holds it: its name, its pixel size and the texture that shows it
/// (none without a renderer). Shared, so that the fade-in copy keeps the previous picture alive.
struct VNBackgroundPicture {
    std::string Name;
    int Width { 0 };
    int Height { 0 };
    engine::TexturePtr Texture;
};
using VNBackgroundPicturePtr = std::shared_ptr<VNBackgroundPicture>;

class UIBaseBackground : public UIBaseVNLayer {
    QUILL_CLASS(UIBaseBackground, UIBaseVNLayer)
    QUILL_FIELDS(kCAMERA_TAG, kBUNDLE_NAME, kBUNDLE_PATH, kDURATION, kZOOM_DELAY, kEXTREME_ZOOM_IN, kFLICKER_DELAY,
        kLIMITED_ROTATE_TIME, kLOOK_CENTER_MOVE_SPEED, kLOOK_WAIT_TIME, kLOOK_LEFT_RIGHT_MOVE_SPEED, kIMAGE_MIN_WIDTH,
        kIMAGE_MIN_HEIGHT, kINFERENCE_IMAGE_HEIGHT, m_Texture, m_Particles, m_ListOfStretchTexture, m_ListOfInferenceTexture)
public:
    using kEFFECT = VNBackgroundData::kEFFECT;
    /// The DURATION of an effect that runs until the player touches.
    static constexpr float kLIMITED = -1;
    /// Where the clock of such an effect starts, so that it never reaches its end by itself.
    static constexpr float kLIMITED_TIME = -1000000000.f;
    /// Share of the way a DURATION-0 VerticalRotate turns per frame (34 frames, whatever the rate).
    static constexpr float kVERTICAL_ROTATE_STEP = 0.03f;

    // ---- configuration (set in the template) -----------------------------------------------------
    std::string kCAMERA_TAG { "MainCamera" };
    std::string kBUNDLE_NAME { "BG" };
    /// {0} is the picture's IMAGE_NAME; the file is that path + ".png".
    std::string kBUNDLE_PATH { "Textures/BG/{0}" };
    /// Duration of an effect whose DURATION is 0.
    float kDURATION { 1 };
    /// Pause after each stage of the three-stage zooms.
    float kZOOM_DELAY { 1 };
    float kEXTREME_ZOOM_IN { 5 };
    float kFLICKER_DELAY { 0.05f };
    /// One turn of an endless rotation.
    float kLIMITED_ROTATE_TIME { 1 };
    /// LookAround: share of a quarter of the duration for the moves between centre and side.
    float kLOOK_CENTER_MOVE_SPEED { 0.45f };
    /// LookAround: share of the duration of each pause.
    float kLOOK_WAIT_TIME { 0.3f };
    /// LookAround: share of a quarter of the duration for the side-to-side move.
    float kLOOK_LEFT_RIGHT_MOVE_SPEED { 0.7f };
    int kIMAGE_MIN_WIDTH { 720 };
    int kIMAGE_MIN_HEIGHT { 1560 };
    int kINFERENCE_IMAGE_HEIGHT { 1560 };
    /// The widget that shows the background.
    engine::Ref<engine::Texture> m_Texture;
    /// The particle effect of each background picture that has one.
    std::vector<VNBackgroundParticleData> m_Particles;
    /// Pictures stretched to at least kIMAGE_MIN_WIDTH × kIMAGE_MIN_HEIGHT.
    std::vector<std::string> m_ListOfStretchTexture;
    /// Pictures shown kINFERENCE_IMAGE_HEIGHT high, their aspect ratio kept.
    std::vector<std::string> m_ListOfInferenceTexture;

    // ---- run time --------------------------------------------------------------------------------
    /// The particle effect attached now, or none.
    engine::Ref<SObject> m_EnableParticle;
    VNBackgroundData m_Data;
    /// The copy of the previous picture behind the widget during FadeIn, or none.
    engine::Ref<engine::Texture> m_DummyTexture;
    engine::Ref<engine::Camera> m_Camera;

    /// Performs one step's background; calls endCallback once when its effect is over (at once for
    /// an empty IMAGE_NAME, None, or an effect number without an effect).
    virtual void UpdateUI(VNBackgroundData& data, std::function<void()> endCallback);
    /// Jumps to the end of the running effect (the state of its touch column), then reports the end.
    void FinishDirection() override;
    /// The story-layer set-up, then the camera found by kCAMERA_TAG.
    void Initialization() override;
    /// Hides the layer and drops its picture.
    void Hide() override;
    /// Drops the picture, gives the particle effect back to its pool, removes the fade-in copy.
    void DisposeObject() override;

    /// The picture shown now, or none.
    const VNBackgroundPicture* Picture() const { return m_Picture.get(); }

protected:
    /// The picture at `path` + ".png": from the resource folder in ResourcesFolder mode, else from the
    /// content collection kBUNDLE_NAME. None (the path logged) when missing or undecodable.
    virtual VNBackgroundPicturePtr GetResource(const std::string& path);

private:
    /// Loads the step's picture (not again when it is shown already), resets the widget's size, alpha,
    /// colour and transform, and updates the particle effect.
    void UpdateTexture();
    void UpdateParticle();
    /// Gives the attached particle effect back to its pool and attaches none.
    void ReleaseParticle();
    void SetPicture(VNBackgroundPicturePtr picture);
    /// Size from the picture's pixels, no tint, alpha 1, at the origin, scale 1, no rotation.
    void ResetTransform();
    void RemoveDummyTexture();
    /// The effect's duration: DURATION, or kDURATION when it is 0.
    float Duration() const { return m_Data.DURATION == 0 ? kDURATION : m_Data.DURATION; }
    /// The effect routine ended by itself.
    void EndEffect();

    engine::Task EffectRoutine(kEFFECT effect);
    engine::Task FadeOutIn();
    engine::Task Tilt();
    engine::Task Zoom3Step(bool zoomIn);
    engine::Task Rotate(bool vertical);
    engine::Task LookAround();
    /// Runs `apply(t)` each frame with t = clamp(clock / length, 0, 1) until the clock reaches the
    /// length; nothing for a length of 0 or less.
    engine::Task Stage(float length, std::function<void(float)> apply);
    /// Waits `length` seconds of frame time, counted like a stage.
    engine::Task Pause(float length);
    /// Moves the widget's x from `from` to `to` (in units of LookSide, read now) over `length`.
    engine::Task Look(float from, float to, float length);
    /// How far a look moves the picture: a quarter of its width, at most (its width - the screen's
    /// width) / 2, so that no side of the screen is left uncovered.
    float LookSide() const;

    engine::Node* WidgetNode() const;
    void SetAlpha(float alpha);
    void SetScale(float scale);
    void SetX(float x);

    VNBackgroundPicturePtr m_Picture;
    VNBackgroundPicturePtr m_DummyPicture;
};

}
