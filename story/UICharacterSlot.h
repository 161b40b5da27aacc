#pragma once
// UICharacterSlot: the game's character slot. Adds to the story engine's slot the life of a face on
// the engine clock: the eyes blink after a random pause of 0.1 to 1 second, the mouth moves while the
// line is still typing (and closes when it is done), and an emotion mark shows over the head.
// A pooled object, as the engine's slot.
#include "engine/ui/Sprite.h"
#include "story_engine/UIBaseCharacterSlot.h"
#include <string>
#include <vector>

namespace game {

class UICharacterSlot : public UIBaseCharacterSlot {
    QUILL_CLASS(UICharacterSlot, UIBaseCharacterSlot)
    QUILL_FIELDS(kEYE_ANIMATION_MAX_FACE_INDEX, kEYE_FRAME_TIME, kMOUTH_FRAME_TIME, m_RootOfEmotion,
        m_SpritesOfEmotion, m_DelayForEyes)
public:
    /// The pause before the next blink is drawn from [kMIN_BLINK_DELAY, kMAX_BLINK_DELAY] seconds.
    static constexpr float kMIN_BLINK_DELAY = 0.1f;
    static constexpr float kMAX_BLINK_DELAY = 1.f;

    /// Faces above this number have their eyes painted in (closed, crying...) and never blink.
    int32_t kEYE_ANIMATION_MAX_FACE_INDEX { 89 };
    /// Seconds each eye frame (open, half, closed, half, open) is shown during a blink.
    float kEYE_FRAME_TIME { 0.05f };
    /// Seconds each mouth frame is shown while talking.
    float kMOUTH_FRAME_TIME { 0.1f };
    engine::Ref<engine::Node> m_RootOfEmotion;
    /// The pieces of an emotion mark, sprite k named "Emotion{emotion}_{k+1}".
    std::vector<engine::Ref<engine::Sprite>> m_SpritesOfEmotion;
    /// Seconds until the next blink.
    float m_DelayForEyes { 1.f };

    void UpdateUI(const VNCharacterData& data, int depth) override;
    /// Faces are painted with their soft edges: see Blend.
    FacePixelRule FacePaintRule() const override { return &Blend; }
    /// A face pixel over a body pixel (ARGB8888): over nothing, the face pixel; a clear face pixel
    /// leaves the body; otherwise colour and alpha move from the body's towards the face's by the
    /// face's alpha, and the result is opaque.
    static uint32_t Blend(uint32_t body, uint32_t face);
    void DisposeObject() override;

    bool IsBlinking() const { return m_EyeStep >= 0; }
    bool IsTalking() const { return m_MouthStep >= 0; }
    /// The eye frame shown (0 open, 2 closed), and the mouth frame.
    int EyeFrame() const;
    int MouthFrame() const { return m_MouthStep < 0 ? 0 : kMouthOrder[m_MouthStep % 4]; }

protected:
    void Update() override;

private:
    static constexpr int kEyeOrder[5] { 0, 1, 2, 1, 0 };
    static constexpr int kMouthOrder[4] { 0, 1, 2, 1 };

    void UpdateEmotion();
    void ShowFrame(std::vector<engine::Ref<engine::Texture>>& frames, int shown);
    void Blink(float deltaTime);
    void Talk(float deltaTime);

    int m_EyeStep { -1 };
    float m_EyeClock { 0 };
    int m_MouthStep { -1 };
    float m_MouthClock { 0 };
};

}
