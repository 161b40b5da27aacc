#pragma once
// UIBaseScreenEffect: the full-screen effect layer of the story: an overlay picture over the story
// screen with its fades, flicker, flash animation and bounce, and the shake of the story camera. It
// reports no end to the script player (which goes on at once); while an effect runs it directs, so the
// player's first touch completes it.
#include "engine/anim/Animation.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Texture.h"
#include "story_engine/StoryPicture.h"
#include "story_engine/UIBaseVNLayer.h"
#include "story_engine/VNStoryData.h"
#include <string>

namespace game {

class UIBaseScreenEffect : public UIBaseVNLayer {
    QUILL_CLASS(UIBaseScreenEffect, UIBaseVNLayer)
    QUILL_FIELDS(kCAMERA_TAG, kBUNDLE_NAME, kBUNDLE_PATH, kDURATION, kBOUNCE_SCALE, kFLICKER_DELAY, kFLASH_OUT_CLIP,
        m_Animation, m_IsUseAnimation, m_Texture)
public:
    /// A DURATION of -1: Flicker and Shaking run until completed (their clock starts at kLIMITED_TIME).
    static constexpr float kLIMITED = -1;
    static constexpr float kLIMITED_TIME = -1000000000.f;
    /// How far (in units, both ways) Shaking moves the camera.
    static constexpr float kSHAKE_RANGE = 5;

    std::string kCAMERA_TAG { "MainCamera" };
    std::string kBUNDLE_NAME { "ScreenEffect" };
    std::string kBUNDLE_PATH { "Textures/ScreenEffect/{0}" };
    float kDURATION { 1.f };
    float kBOUNCE_SCALE { 1.5f };
    float kFLICKER_DELAY { 0.05f };
    /// The flash animation clip's resource path (with extension); empty: no flash.
    std::string kFLASH_OUT_CLIP;
    engine::Ref<engine::Animation> m_Animation;
    bool m_IsUseAnimation { false };
    engine::Ref<engine::Texture> m_Texture;

    /// Performs one step's screen effect: nothing at all (and the layer hidden) for no picture and no
    /// effect; otherwise shows the overlay and starts the effect.
    virtual void UpdateUI(VNScreenData& data);
    /// The overlay picture at `path`; empty (logged with its path) when missing.
    virtual StoryPicture GetResource(const std::string& path);

    /// Puts the running effect in its completed state; nothing when not directing.
    void FinishDirection() override;
    /// Completes a running effect (the camera back at rest), hides the layer and drops the overlay.
    void Hide() override;
    /// Forgets the camera and the step and drops the overlay.
    void DisposeObject() override;

    const VNScreenData& Data() const { return m_Data; }
    engine::Node* CameraNode() const { return m_Camera.Get(); }

protected:
    engine::Ref<engine::Node> m_Camera;
    VNScreenData m_Data;

private:
    void LoadOverlay();
    void DropOverlay();
    void SetOverlayAlpha(float alpha);
    void SetOverlayScale(float scale);
    /// The camera with kCAMERA_TAG, looked up once; null (logged) when there is none.
    engine::Node* FindCamera();
    /// Runs `course`, then ends the effect: direction cleared, routine forgotten.
    engine::Task RunEffect(engine::Task course);
    engine::Task Flicker(float d);
    engine::Task FlashOut();
    engine::Task Shake(engine::Node* camera, float d);

    StoryPicture m_Picture;
};

}
