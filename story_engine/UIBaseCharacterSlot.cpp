#include "story_engine/UIBaseCharacterSlot.h"
#include "engine/core/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/PoolManager.h"
#include "story_engine/CombineTextures.h"
#include "story_engine/StoryTween.h"
#include <SDL.h>
#include <algorithm>

namespace game {

QUILL_REGISTER_COMPONENT(UIBaseCharacterSlot)

namespace {

/// The POS of the entry whose CODE is `code`; null when there is none.
const engine::Vec2* FindPosition(const std::vector<VNCharacterPosition>& list, int code)
{
    // The first entry wins when a CODE appears twice. UpdatePosition searches with the step's
    // POSITION value instead of a character code.
    auto it = std::find_if(list.begin(), list.end(), [code](const VNCharacterPosition& p) { return p.CODE == code; });
    return it == list.end() ? nullptr : &it->POS;
}

void SetScale(engine::Node* node, float scale)
{
    if (node)
        node->SetLocalScale({ scale, scale, 1 });
}

}

void UIBaseCharacterSlot::UpdateUI(const VNCharacterData& data, int depth)
{
    m_Data = data;
    // Set before UpdateEffect, which may finish the effect within this call and clear the flag
    // again.
    m_IsProgress = true;
    UpdateBody();
    UpdateFace();
    UpdateEyes();
    UpdateMouth();
    UpdateCostume();
    // Must come before UpdateEffect: an inactive slot cannot start its effect task.
    Show();
    UpdatePosition();
    UpdateEffect();
}

std::string UIBaseCharacterSlot::GetImageFileName(kIMAGE_TYPE type, const std::string& prefix, int code)
{
    return prefix + std::to_string(code);
}

StoryPicture UIBaseCharacterSlot::GetResource(kIMAGE_TYPE type, const std::string& path, int code)
{
    return StoryPicture::Load(GetBundleName(type, code), path);
}

// With the default names, character 12 and body 3 give "Textures/Character/Char_12/body_3".
std::string UIBaseCharacterSlot::PicturePath(kIMAGE_TYPE type, const std::string& prefix, int number)
{
    return StoryPicture::FormatPath(kBUNDLE_PATH, std::to_string(m_Data.CODE)) + GetImageFileName(type, prefix, number);
}

void UIBaseCharacterSlot::LoadInto(engine::Texture& widget, StoryPicture& holder, kIMAGE_TYPE type, const std::string& prefix, int number)
{
    StoryPicture picture = GetResource(type, PicturePath(type, prefix, number), m_Data.CODE);
    picture.ShowIn(widget);
    // Assigned after the widget shows the new picture, so it never points at a freed texture.
    holder = std::move(picture);
}

void UIBaseCharacterSlot::UpdateBody()
{
    if (!m_TextureOfBody)
        return;
    // The path holds both the character's CODE and the body number, so another character with the
    // same body number still loads. A matching body returns before its pivot and position are
    // touched.
    const std::string path = PicturePath(kIMAGE_TYPE::Body, kIMAGE_BODY_NAME, m_Data.BODY);
    if (m_PictureOfBody && m_PictureOfBody.Name() == path)
        return;
    LoadInto(*m_TextureOfBody, m_PictureOfBody, kIMAGE_TYPE::Body, kIMAGE_BODY_NAME, m_Data.BODY);
    m_TextureOfBody->SetPivot(m_Pivot);
    // A character without an entry goes to the origin, so the body does not keep the place of the
    // one shown before.
    const engine::Vec2* pos = FindPosition(m_ListOfBodyPosition, m_Data.CODE);
    m_TextureOfBody->GetNode()->SetLocalPosition(pos ? engine::Vec3 { pos->x, pos->y, 0 } : engine::Vec3 {});
}

bool UIBaseCharacterSlot::TryGetFacePosition(engine::Vec2& pos)
{
    const engine::Vec2* found = FindPosition(m_ListOfFacePosition, m_Data.CODE);
    // Written in both cases, so the caller gets (0, 0) and not a stale value when there is no
    // entry.
    pos = found ? *found : engine::Vec2 {};
    return found != nullptr;
}

void UIBaseCharacterSlot::UpdateFace()
{
    engine::Vec2 pos;
    const bool hasPosition = TryGetFacePosition(pos);
    if (m_WidgetOfFace)
        m_WidgetOfFace->GetNode()->SetLocalPosition({ pos.x, pos.y, 0 });
    if (!hasPosition || !m_TextureOfBody)
        return;
    // Face 0 is the body's own face (the attendance greeting shows one): there is no picture to paint.
    if (m_Data.FACE == 0) {
        UpdateBody();
        return;
    }
    StoryPicture face = GetResource(kIMAGE_TYPE::Face, PicturePath(kIMAGE_TYPE::Face, kIMAGE_FACE_NAME, m_Data.FACE), m_Data.CODE);
    if (!face)
        return;
    if (!m_PictureOfBody)
        return;   // no body to paint into: the missing body was logged already
    auto combined = CombineTextures(m_PictureOfBody.Pixels(), face.Pixels(), int(pos.x), int(pos.y), FacePaintRule());
    if (combined.SkippedPixels > 0)
        engine::Log::Warning("UIBaseCharacterSlot::UpdateFace - face {} of character {} reaches outside body {}; {} pixels left out",
            face.Name(), m_Data.CODE, m_PictureOfBody.Name(), combined.SkippedPixels);
    if (!combined.Surface)
        return;
    // The composed picture has no name, so the next step loads the body again and paints anew.
    StoryPicture composed = StoryPicture::FromSurface({}, std::move(combined.Surface));
    composed.ShowIn(*m_TextureOfBody);
    m_PictureOfBody = std::move(composed);
}

void UIBaseCharacterSlot::UpdateEyes()
{
    m_IsEyesImg = false;
    if (!m_IsEyesDirection || m_TextureOfEyes.empty())
        return;
    // Holder k belongs to widget k, and picture numbers start at 1: three widgets show eyes_1,
    // eyes_2 and eyes_3. A frame already held under the right name is not loaded again.
    m_PictureOfEyes.resize(m_TextureOfEyes.size());
    for (size_t k = 0; k < m_TextureOfEyes.size(); ++k) {
        if (!m_TextureOfEyes[k])
            continue;
        const int number = int(k) + 1;
        auto& held = m_PictureOfEyes[k];
        if (!held || held.Name() != PicturePath(kIMAGE_TYPE::Eyes, kIMAGE_EYES_NAME, number))
            LoadInto(*m_TextureOfEyes[k], held, kIMAGE_TYPE::Eyes, kIMAGE_EYES_NAME, number);
    }
    m_IsEyesImg = true;
    if (const engine::Vec2* pos = FindPosition(m_ListOfEyesPosition, m_Data.CODE); pos && m_RootOfEyes)
        m_RootOfEyes->SetLocalPosition({ pos->x, pos->y, 0 });
}

void UIBaseCharacterSlot::UpdateMouth()
{
    // Set before the early return, so the flag follows the step's data even when this slot shows
    // no mouth. A true MOUTH means the mouth frames are left alone.
    m_IsActiveMouth = !m_Data.MOUTH;
    if (!m_IsMouthDirection || m_Data.MOUTH || m_TextureOfMouth.empty())
        return;
    m_PictureOfMouth.resize(m_TextureOfMouth.size());
    for (size_t k = 0; k < m_TextureOfMouth.size(); ++k)
        if (m_TextureOfMouth[k])
            LoadInto(*m_TextureOfMouth[k], m_PictureOfMouth[k], kIMAGE_TYPE::Mouth, kIMAGE_MOUTH_NAME, int(k) + 1);
    if (const engine::Vec2* pos = FindPosition(m_ListOfMouthPosition, m_Data.CODE); pos && m_RootOfMouth)
        m_RootOfMouth->SetLocalPosition({ pos->x, pos->y, 0 });
}

void UIBaseCharacterSlot::UpdatePosition()
{
    if (const engine::Vec2* pos = FindPosition(m_ListOfPosition, int(m_Data.POSITION)))
        CacheTransform()->SetLocalPosition({ pos->x, pos->y, 0 });
}

void UIBaseCharacterSlot::SetBodyAlpha(float alpha)
{
    if (m_TextureOfBody)
        m_TextureOfBody->SetAlpha(alpha);
    if (m_WidgetOfFace)
        m_WidgetOfFace->SetAlpha(alpha);
}

void UIBaseCharacterSlot::UpdateEffect()
{
    using E = VNCharacterData::kEFFECT;
    // With kDURATION at 1, a DURATION of 0 runs for 1 and a DURATION of 2 runs for 2.
    const float d = m_Data.DURATION == 0 ? kDURATION : m_Data.DURATION;
    // -1 is not replaced for characters during auto-play: it ends the effect at once in its end state.
    const bool atOnce = m_Data.DURATION == -1;
    engine::Node* body = m_TextureOfBody ? m_TextureOfBody->GetNode() : nullptr;
    // A timed case returns with m_IsProgress still true, and RunEffect clears it later. The same
    // case with -1 breaks out to SetEndState below. ZoomIn scales the body's node, ZoomOut the
    // slot's own node; with kZOOM_IN_SCALE at 1.5, both pass 1.25 halfway.
    switch (m_Data.EFFECT) {
    case E::FadeOut:
        if (!atOnce)
            return StartEffect(RunEffect(LinearOver(d, [this](float t) { SetBodyAlpha(Lerp(1, 0, t)); })));
        break;
    case E::FadeIn:
        if (!atOnce)
            return StartEffect(RunEffect(LinearOver(d, [this](float t) { SetBodyAlpha(t); })));
        break;
    case E::ZoomIn:
        if (!atOnce)
            return StartEffect(RunEffect(LinearOver(d, [this, body](float t) { SetScale(body, Lerp(1, kZOOM_IN_SCALE, t)); })));
        break;
    case E::ZoomOut:
        if (!atOnce)
            return StartEffect(RunEffect(LinearOver(d, [this](float t) { SetScale(CacheTransform(), Lerp(kZOOM_IN_SCALE, 1, t)); })));
        break;
    default:
        m_IsProgress = false;
        return;
    }
    SetEndState();
    m_IsProgress = false;
}

// Wraps any course so that its normal end drops the handle and releases the step. A stopped task
// does not get this far, so the callers that stop one clear m_IsProgress themselves or start
// another effect.
engine::Task UIBaseCharacterSlot::RunEffect(engine::Task course)
{
    co_await std::move(course);
    m_Coroutine = {};
    m_IsProgress = false;
}

void UIBaseCharacterSlot::StartEffect(engine::Task routine)
{
    // The old effect goes first, or two courses would write the same alpha or scale each frame.
    if (m_Coroutine)
        StopTask(std::exchange(m_Coroutine, {}));
    // The routine may end inside StartTask (a zero-length course); only a running one keeps its handle.
    auto handle = StartTask(std::move(routine));
    if (IsTaskRunning(handle))
        m_Coroutine = handle;
    else if (!handle)
        m_IsProgress = false;   // an inactive slot cannot run its effect: it must not hold the step
}

void UIBaseCharacterSlot::SetEndState()
{
    using E = VNCharacterData::kEFFECT;
    engine::Node* body = m_TextureOfBody ? m_TextureOfBody->GetNode() : nullptr;
    switch (m_Data.EFFECT) {
    case E::FadeOut: SetBodyAlpha(0); break;
    case E::FadeIn: SetBodyAlpha(1); break;
    case E::ZoomIn: SetScale(body, kZOOM_IN_SCALE); break;
    case E::ZoomOut:
        // ZoomIn leaves its scale on the body and not on the slot, so both nodes are put back to
        // 1.
        SetScale(body, 1);
        SetScale(CacheTransform(), 1);
        break;
    default: break;
    }
}

void UIBaseCharacterSlot::FinishDirection()
{
    if (m_Coroutine)
        StopTask(std::exchange(m_Coroutine, {}));
    SetEndState();
    using E = VNCharacterData::kEFFECT;
    if ((m_Data.EFFECT == E::ZoomIn || m_Data.EFFECT == E::ZoomOut) && m_TextureOfBody)
        m_TextureOfBody->SetPivot(kPIVOT_TOP);
    m_IsProgress = false;
    // Cleared last, because SetEndState and the pivot test above still read EFFECT.
    m_Data = {};
}

// Widgets let go of their textures first; dropping the pictures before that would leave them
// pointing at freed ones.
void UIBaseCharacterSlot::DropPictures()
{
    if (m_TextureOfBody)
        StoryPicture::Clear(*m_TextureOfBody);
    for (auto& widget : m_TextureOfEyes)
        if (widget)
            StoryPicture::Clear(*widget);
    for (auto& widget : m_TextureOfMouth)
        if (widget)
            StoryPicture::Clear(*widget);
    m_PictureOfBody = {};
    m_PictureOfEyes.clear();
    m_PictureOfMouth.clear();
}

void UIBaseCharacterSlot::DisposeObject()
{
    // A task left running would go on changing the alpha or scale of a slot that is already back
    // in the pool.
    if (m_Coroutine)
        StopTask(std::exchange(m_Coroutine, {}));
    DropPictures();
    m_Data = {};
    m_IsProgress = false;
    if (auto* pool = PoolManager::Instance())
        pool->Push<UIBaseCharacterSlot>(this);
}

}
