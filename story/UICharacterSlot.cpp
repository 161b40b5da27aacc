#include "story/UICharacterSlot.h"
#include "engine/core/Random.h"
#include <algorithm>
#include <cmath>
#include "engine/scene/Node.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/SpriteManager.h"
#include "story/StoryAtlases.h"
#include "story/StoryManager.h"

namespace game {

void UICharacterSlot::UpdateUI(const VNCharacterData& data, int depth)
{
    UIBaseCharacterSlot::UpdateUI(data, depth);
    if (m_RootOfMouth)
        m_RootOfMouth->SetActive(IsActiveMouth());
    // Hiding the eye root also stops the blinking, because Update calls Blink only while this node
    // is active.
    if (m_RootOfEyes)
        m_RootOfEyes->SetActive(data.FACE <= kEYE_ANIMATION_MAX_FACE_INDEX);
    UpdateEmotion();
}

void UICharacterSlot::UpdateEmotion()
{
    if (!m_RootOfEmotion)
        return;
    const int emotion = Data().EMOTION;
    m_RootOfEmotion->SetActive(emotion != 0);
    if (emotion == 0)
        return;
    for (size_t k = 0; k < m_SpritesOfEmotion.size(); ++k)
        if (engine::Sprite* mark = m_SpritesOfEmotion[k].Get()) {
            SpriteManager::UpdateAtlas(*mark, SpriteManager::kEMOTION_ATLAS_NAME, StoryAtlasSource());
            mark->SetSpriteName(SpriteManager::EmotionName(emotion, int(k) + 1));
        }
}

uint32_t UICharacterSlot::Blend(uint32_t body, uint32_t face)
{
    const uint32_t bodyAlpha = body >> 24, faceAlpha = face >> 24;
    if (bodyAlpha == 0)
        return face;
    if (faceAlpha == 0)
        return body;
    const float t = std::clamp(float(faceAlpha) / 255.f, 0.f, 1.f);
    // Rounded to the nearest step: body 100 under face 200 with face alpha 128 gives 150.
    auto mix = [t](uint32_t b, uint32_t f) { return uint32_t(std::lround(float(b) + (float(f) - float(b)) * t)); };
    uint32_t out = 0;
    for (int shift : { 0, 8, 16 })
        out |= mix((body >> shift) & 0xFF, (face >> shift) & 0xFF) << shift;
    // Any alpha left is made whole: a face never lets the scene show through the body.
    const uint32_t alpha = mix(bodyAlpha, faceAlpha) == 0 ? 0 : 0xFF;
    return out | (alpha << 24);
}

int UICharacterSlot::EyeFrame() const { return m_EyeStep < 0 ? 0 : kEyeOrder[m_EyeStep]; }

void UICharacterSlot::ShowFrame(std::vector<engine::Ref<engine::Texture>>& frames, int shown)
{
    for (size_t k = 0; k < frames.size(); ++k)
        if (frames[k])
            frames[k]->GetNode()->SetActive(int(k) == shown);
}

void UICharacterSlot::Blink(float deltaTime)
{
    if (m_EyeStep < 0) {
        m_DelayForEyes -= deltaTime;
        if (m_DelayForEyes >= 0)
            return;
        // Drawn as the blink starts, but it counts down only once m_EyeStep is back at -1.
        m_DelayForEyes = engine::Random::Range(kMIN_BLINK_DELAY, kMAX_BLINK_DELAY);
        m_EyeStep = 0;
        m_EyeClock = 0;
        ShowFrame(m_TextureOfEyes, kEyeOrder[0]);
        return;
    }
    m_EyeClock += deltaTime;
    // A long frame can pass several steps: 0.12 s at 0.05 s a step advances two and keeps 0.02 s.
    // The test of m_EyeStep keeps leftover time from starting a new blink without its pause.
    while (m_EyeStep >= 0 && m_EyeClock >= kEYE_FRAME_TIME) {
        m_EyeClock -= kEYE_FRAME_TIME;
        if (++m_EyeStep >= int(std::size(kEyeOrder)))
            m_EyeStep = -1;
    }
    ShowFrame(m_TextureOfEyes, EyeFrame());
}

void UICharacterSlot::Talk(float deltaTime)
{
    // Outside an episode (no story manager) nothing types, and the mouth stays as the step set it.
    if (!StoryManager::HasInstance())
        return;
    const bool typing = IsActiveMouth() && StoryManager::Instance()->GetIsScriptDirection();
    if (!typing) {
        // Back to rest, so the next typed line begins with the first mouth frame.
        m_MouthStep = -1;
        if (m_RootOfMouth)
            m_RootOfMouth->SetActive(false);
        return;
    }
    if (m_RootOfMouth)
        m_RootOfMouth->SetActive(true);
    if (m_MouthStep < 0) {
        m_MouthStep = 0;
        m_MouthClock = 0;
    } else {
        m_MouthClock += deltaTime;
        // The modulo repeats the order 0, 1, 2, 1 for as long as the line types.
        for (; m_MouthClock >= kMOUTH_FRAME_TIME; m_MouthClock -= kMOUTH_FRAME_TIME)
            m_MouthStep = (m_MouthStep + 1) % int(std::size(kMouthOrder));
    }
    ShowFrame(m_TextureOfMouth, MouthFrame());
}

void UICharacterSlot::Update()
{
    const float dt = engine::Time::DeltaTime();
    if (IsEyesImg() && m_RootOfEyes && m_RootOfEyes->ActiveSelf())
        Blink(dt);
    Talk(dt);
}

void UICharacterSlot::DisposeObject()
{
    // The slot is reused from the pool, so the next character must not inherit a half-finished
    // blink or mouth movement.
    m_EyeStep = -1;
    m_MouthStep = -1;
    m_DelayForEyes = 1.f;
    UIBaseCharacterSlot::DisposeObject();
}

QUILL_REGISTER_COMPONENT(UICharacterSlot)

}
