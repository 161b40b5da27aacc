#include "story_engine/UIBaseScreenEffect.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/UtilManager.h"
#include "story_engine/StoryTween.h"

namespace game {

QUILL_REGISTER_COMPONENT(UIBaseScreenEffect)

StoryPicture UIBaseScreenEffect::GetResource(const std::string& path) { return StoryPicture::Load(kBUNDLE_NAME, path); }

void UIBaseScreenEffect::SetOverlayAlpha(float alpha)
{
    if (m_Texture)
        m_Texture->SetAlpha(alpha);
}

void UIBaseScreenEffect::SetOverlayScale(float scale)
{
    if (m_Texture)
        m_Texture->GetNode()->SetLocalScale({ scale, scale, 1 });
}

void UIBaseScreenEffect::DropOverlay()
{
    // The widget is cleared before the picture it was showing is let go.
    if (m_Texture)
        StoryPicture::Clear(*m_Texture);
    m_Picture = {};
}

void UIBaseScreenEffect::LoadOverlay()
{
    if (!m_Texture)
        return;
    if (m_Data.IMAGE_NAME.empty()) {
        DropOverlay();
        m_Texture->SetEnabled(false);
        return;
    }
    // Alpha and scale are the effects' to set; the load only resets colour and place.
    const float alpha = m_Texture->Alpha();
    // After a FadeOut the alpha is 0 and stays 0 through this load, until an effect sets it.
    m_Texture->SetColor({ 1, 1, 1, alpha });
    m_Texture->GetNode()->SetLocalPosition({});
    const std::string path = StoryPicture::FormatPath(kBUNDLE_PATH, m_Data.IMAGE_NAME);
    // The same path keeps the loaded picture. A failed load leaves m_Picture empty, so the next
    // step with that name tries again.
    if (!m_Picture || m_Picture.Name() != path) {
        StoryPicture picture = GetResource(path);
        picture.ShowIn(*m_Texture);
        m_Picture = std::move(picture);
    }
    if (m_Picture) {
        m_Texture->SetEnabled(true);
        m_Texture->SetSize(float(m_Picture.Width()), float(m_Picture.Height()));
    }
    m_Texture->SetAlpha(alpha);
}

void UIBaseScreenEffect::UpdateUI(VNScreenData& data)
{
    using E = VNScreenData::kEFFECT;
    m_Data = data;
    if (m_Data.IMAGE_NAME.empty() && m_Data.EFFECT == E::None) {
        Hide();
        return;
    }
    // Set directly: the finish event belongs to the end of a direction, not its start.
    m_IsEnableDirection = true;
    Show();
    LoadOverlay();
    // DURATION 0 means kDURATION; -1 passes through as d and also sets `limited`, which each timed
    // effect handles in its own way.
    const float d = m_Data.DURATION == 0 ? kDURATION : m_Data.DURATION;
    const bool limited = m_Data.DURATION == kLIMITED;
    switch (m_Data.EFFECT) {
    case E::FadeOut:
        return StartVNCoroutine(RunEffect(LinearOver(limited ? 0 : d, [this](float t) { SetOverlayAlpha(Lerp(1, 0, t)); })));
    case E::FadeIn:
        return StartVNCoroutine(RunEffect(LinearOver(limited ? 0 : d, [this](float t) { SetOverlayAlpha(t); })));
    case E::FadeInOut:
    case E::FadeOutIn: {
        if (limited)
            return StartVNCoroutine(RunEffect({}));   // ends at once, the alpha as it was
        // FadeInOut starts at 0 and heads for 1, FadeOutIn the reverse; at t = 0.25 their alphas
        // are 0.25 and 0.75.
        const float from = m_Data.EFFECT == E::FadeInOut ? 0.f : 1.f;
        return StartVNCoroutine(RunEffect(ThereAndBack(d, [this, from](float t) { SetOverlayAlpha(Lerp(from, 1 - from, t)); })));
    }
    case E::Flicker:
        return StartVNCoroutine(RunEffect(Flicker(limited ? kLIMITED : d)));
    case E::FlashOut:
        return StartVNCoroutine(RunEffect(FlashOut()));
    case E::Bounce: {
        // With VALUE 0 the peak is kBOUNCE_SCALE: at 1.5, t = 0.5 gives a scale of 1.25.
        const float s = m_Data.VALUE == 0 ? kBOUNCE_SCALE : m_Data.VALUE;
        if (limited)
            return StartVNCoroutine(RunEffect(LinearOver(0, [this](float) { SetOverlayScale(1); })));
        return StartVNCoroutine(RunEffect(ThereAndBack(d, [this, s](float t) { SetOverlayScale(Lerp(1, s, t)); })));
    }
    case E::Shaking: {
        engine::Node* camera = FindCamera();
        if (!camera) {
            // Without the camera there is nothing to shake; the step must not wait for a touch.
            SetEnableDirection(false);
            return;
        }
        return StartVNCoroutine(RunEffect(Shake(camera, limited ? kLIMITED : d)));
    }
    // A picture without an effect lands here: it stays shown while the direction ends at once.
    default:
        SetEnableDirection(false);
        return;
    }
}

// `course` is taken by value so that this coroutine's frame owns it across the wait. An empty task
// skips the wait and ends the effect directly.
engine::Task UIBaseScreenEffect::RunEffect(engine::Task course)
{
    if (course.IsValid())
        co_await std::move(course);
    // Forgotten before the flag drops, so a routine started in answer to the finish event is not
    // the one forgotten.
    ForgetVNCoroutine();
    SetEnableDirection(false);
}

engine::Task UIBaseScreenEffect::Flicker(float d)
{
    // A limited effect starts its clock far in the past, so it runs until completed.
    float elapsed = d == kLIMITED ? kLIMITED_TIME : 0;
    const float length = d == kLIMITED ? 0 : d;
    float interval = 0;
    // For a limited effect the clock stands still: near -1e9 neighbouring floats are 64 apart, so
    // adding a frame's 0.02 s changes nothing.
    while (elapsed < length) {
        co_await engine::NextFrame {};
        const float dt = engine::Time::DeltaTime();
        elapsed += dt;
        interval += dt;
        // The remainder is dropped, so toggles fall on whole frames: with a delay of 0.05 and
        // frames of 0.02 s, one comes every third frame, at 0.06 s.
        if (interval >= kFLICKER_DELAY) {
            interval = 0;
            if (m_Texture)
                m_Texture->SetEnabled(!m_Texture->Enabled());
        }
    }
    DropOverlay();
    if (m_Texture)
        m_Texture->SetEnabled(false);
}

engine::Task UIBaseScreenEffect::FlashOut()
{
    // Each early return here still goes back to RunEffect, which ends the direction. DURATION
    // plays no part; the clip sets the length.
    if (!m_Animation || !m_IsUseAnimation)
        co_return;
    auto clip = kFLASH_OUT_CLIP.empty() ? nullptr : engine::AnimationClip::Load(kFLASH_OUT_CLIP);
    if (!clip)
        co_return;   // the clip loader has logged the path
    if (!m_Animation->FindClip(clip->Name))
        m_Animation->AddClip(clip);
    if (!m_Animation->Play(clip->Name))
        co_return;
    while (m_Animation && m_Animation->IsPlaying())
        co_await engine::NextFrame {};
}

engine::Task UIBaseScreenEffect::Shake(engine::Node* camera, float d)
{
    engine::Ref<engine::Node> held(camera);
    float elapsed = d == kLIMITED ? kLIMITED_TIME : 0;
    const float length = d == kLIMITED ? 0 : d;
    // `held` is tested again after each wait, because other code runs between frames.
    while (elapsed < length && held) {
        held->SetLocalPosition({ engine::Random::Range(-kSHAKE_RANGE, kSHAKE_RANGE), engine::Random::Range(-kSHAKE_RANGE, kSHAKE_RANGE), 0 });
        co_await engine::NextFrame {};
        elapsed += engine::Time::DeltaTime();
    }
    // Rest is the local origin, not a remembered position, so the camera's node must have its
    // resting place there.
    if (held)
        held->SetLocalPosition({});
}

engine::Node* UIBaseScreenEffect::FindCamera()
{
    // Kept after the first find, so the tag is searched again only while m_Camera is empty.
    if (!m_Camera)
        if (auto* camera = UtilManager::FindObject<engine::Camera>(kCAMERA_TAG))
            m_Camera = engine::Ref<engine::Node>(camera->GetNode());
    return m_Camera.Get();
}

void UIBaseScreenEffect::FinishDirection()
{
    using E = VNScreenData::kEFFECT;
    if (!EnableDirection())
        return;
    // Stopped first, or a later frame of the effect could overwrite the end state set below.
    StopVNCoroutine();
    switch (m_Data.EFFECT) {
    // FadeInOut ends where it began, at 0, and so shares the end state of FadeOut.
    case E::FadeOut:
    case E::FadeInOut: SetOverlayAlpha(0); break;
    case E::FadeIn: SetOverlayAlpha(1); break;
    case E::FadeOutIn:
        if (m_Texture)
            m_Texture->SetColor({ 1, 1, 1, 1 });
        break;
    case E::Flicker:
        if (m_Texture)
            m_Texture->SetEnabled(false);
        break;
    case E::FlashOut:
        if (m_Animation) {
            if (const auto* first = m_Animation->ClipAt(0)) {
                // Sampling at the full length sets the pose of the clip's last moment.
                m_Animation->Sample(first->Name, first->Length);
                m_Animation->Stop();
            }
        }
        break;
    case E::Bounce: SetOverlayScale(1); break;
    case E::Shaking:
        if (m_Camera)
            m_Camera->SetLocalPosition({});
        break;
    default: break;
    }
    SetEnableDirection(false);
    // An effect that runs out through RunEffect leaves m_Data readable; completing it here clears
    // it.
    m_Data = {};
}

void UIBaseScreenEffect::Hide()
{
    // A running effect is completed first, so a hidden layer never leaves the camera shaken.
    FinishDirection();
    UIBaseVNLayer::Hide();
    // FinishDirection leaves the picture loaded, so it is dropped here.
    DropOverlay();
}

void UIBaseScreenEffect::DisposeObject()
{
    StopVNCoroutine();
    // Emptied so that the next Shaking looks the camera up by its tag again.
    m_Camera = {};
    m_Data = {};
    DropOverlay();
    UIBaseVNLayer::DisposeObject();
}

}
