#include "story_engine/UIBaseBackground.h"
#include "story_engine/StoryPicture.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIRoot.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/GameManager.h"
#include "shell/ResourceManager.h"
#include "story_engine/StoryTween.h"
#include "story_engine/VNParticleManager.h"
#include "story_engine/VNTools.h"
#include <SDL.h>
#include <algorithm>

namespace game {

QUILL_REGISTER_COMPONENT(UIBaseBackground)

namespace {

std::string FormatPath(const std::string& pattern, const std::string& name)
{
    std::string path = pattern;
    // The search goes on behind the inserted name, so a name that itself contains "{0}" is not
    // expanded again and the loop ends.
    for (size_t at = path.find("{0}"); at != std::string::npos; at = path.find("{0}", at + name.size()))
        path.replace(at, 3, name);
    return path;
}

bool Contains(const std::vector<std::string>& list, const std::string& name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

}

// ---- set-up and release ------------------------------------------------------------------------

void UIBaseBackground::Initialization()
{
    UIBaseVNLayer::Initialization();
    // Only logged: the layer still runs its steps and callbacks, so the code below checks for a
    // missing widget wherever it uses one.
    if (m_Texture.IsNull())
        engine::Log::Error("UIBaseBackground::Initialization - {} has no texture widget; backgrounds are not shown", GetNode()->Path());
    // Only Tilt needs the camera; it reports a missing one when it is used.
    if (auto* scene = engine::Scene::Current())
        if (auto* node = scene->FindWithTag(kCAMERA_TAG))
            m_Camera = node->GetComponent<engine::Camera>();
}

void UIBaseBackground::Hide()
{
    SLayer::Hide();
    // With m_Picture empty, the next UpdateTexture loads again even when the step names the same
    // picture.
    SetPicture(nullptr);
}

void UIBaseBackground::DisposeObject()
{
    SetPicture(nullptr);
    ReleaseParticle();
    RemoveDummyTexture();
    UIBaseVNLayer::DisposeObject();
}

// ---- pictures ----------------------------------------------------------------------------------

VNBackgroundPicturePtr UIBaseBackground::GetResource(const std::string& path)
{
    std::string file = path + ".png";
    engine::SurfacePtr surface;
    std::string error;
    if (VNTools::ResourcePath == VNTools::kRESOURCE_PATH::ResourcesFolder) {
        auto bytes = engine::ResourceFolder::ReadText(file, false);
        if (!bytes) {
            engine::Log::Error("UIBaseBackground::GetResource - not found {}", file);
            return nullptr;
        }
        surface.reset(engine::TextureCache::Decode(*bytes, error));
        if (!surface)
            error = file + " cannot be decoded: " + error;
    } else
        surface = StoryPicture::DecodeFromBundle(kBUNDLE_NAME, path, error);
    if (!surface) {
        engine::Log::Error("UIBaseBackground::GetResource - {}", error);
        return nullptr;
    }
    auto picture = std::make_shared<VNBackgroundPicture>();
    picture->Width = surface->w;
    picture->Height = surface->h;
    if (auto* renderer = engine::Renderer::Current()) {
        picture->Texture.reset(SDL_CreateTextureFromSurface(renderer->Native(), surface.get()));
        if (picture->Texture)
            SDL_SetTextureBlendMode(picture->Texture.get(), SDL_BLENDMODE_BLEND);
    }
    return picture;
}

void UIBaseBackground::SetPicture(VNBackgroundPicturePtr picture)
{
    m_Picture = std::move(picture);
    if (auto* widget = m_Texture.Get()) {
        widget->SetTexture(m_Picture ? m_Picture->Texture.get() : nullptr);
        // A texture widget without a picture would draw a plain rectangle.
        widget->SetEnabled(m_Picture != nullptr);
    }
}

void UIBaseBackground::UpdateTexture()
{
    engine::Texture* widget = m_Texture.Get();
    if (!widget)
        return;
    // The name decides whether to load. After a failed load m_Picture is empty, so the next step
    // tries again, even with the same name.
    if (!m_Picture || m_Picture->Name != m_Data.IMAGE_NAME) {
        auto picture = GetResource(FormatPath(kBUNDLE_PATH, m_Data.IMAGE_NAME));
        // The name stored is IMAGE_NAME, not the path: the stretch and inference lists and the
        // particle entries are compared with it.
        if (picture)
            picture->Name = m_Data.IMAGE_NAME;
        SetPicture(std::move(picture));
    }
    if (m_Picture) {
        // A picture kept from the step before skips SetPicture, so the widget has to be switched
        // on here too.
        widget->SetEnabled(true);
        ResetTransform();
    }
    // Comes last because the particle entry is looked up by the name of the picture now held.
    UpdateParticle();
}

void UIBaseBackground::ResetTransform()
{
    engine::Texture* widget = m_Texture.Get();
    if (!widget)
        return;
    if (m_Picture) {
        float w = float(m_Picture->Width);
        float h = float(m_Picture->Height);
        // Each side is raised on its own, so the aspect ratio can change: with the default
        // minimums 600 x 1600 becomes 720 x 1600.
        if (Contains(m_ListOfStretchTexture, m_Picture->Name)) {
            w = std::max(w, float(kIMAGE_MIN_WIDTH));
            h = std::max(h, float(kIMAGE_MIN_HEIGHT));
        }
        // Works on the size left by the stretch above if a name is in both lists. At the default
        // height 1080 x 1920 becomes 877.5 x 1560; the check on h avoids a division by zero.
        if (Contains(m_ListOfInferenceTexture, m_Picture->Name) && h > 0) {
            w = w * float(kINFERENCE_IMAGE_HEIGHT) / h;
            h = float(kINFERENCE_IMAGE_HEIGHT);
        }
        widget->SetSize(w, h);
    }
    // This sets alpha back to 1 as well, which undoes an earlier fade-out.
    widget->SetColor({ 1, 1, 1, 1 });
    engine::Node* node = widget->GetNode();
    node->SetLocalPosition({ 0, 0, 0 });
    node->SetLocalScale({ 1, 1, 1 });
    node->SetLocalEuler({ 0, 0, 0 });
}

void UIBaseBackground::RemoveDummyTexture()
{
    if (engine::Texture* dummy = m_DummyTexture.Get()) {
        // Detached before m_DummyPicture is released below, because that may be the last reference
        // and then destroys the SDL texture.
        dummy->SetTexture(nullptr);
        dummy->GetNode()->SetActive(false);
        dummy->GetNode()->Destroy();
    }
    m_DummyTexture.Reset();
    m_DummyPicture.reset();
}

// ---- particles ---------------------------------------------------------------------------------

void UIBaseBackground::UpdateParticle()
{
    if (m_Particles.empty())
        return;
    const VNBackgroundParticleData* entry = nullptr;
    // The first entry with the picture's name wins; later duplicates are ignored.
    if (m_Picture)
        for (auto& particle : m_Particles)
            if (particle.IMAGE_NAME == m_Picture->Name) {
                entry = &particle;
                break;
            }
    if (!entry) {
        ReleaseParticle();
        return;
    }
    // The attached effect is recognised by its node's name, which has to equal IMAGE_NAME. If it
    // does, the effect runs on across steps instead of starting over.
    if (SObject* attached = m_EnableParticle.Get(); attached && attached->GetNode()->Name() == entry->IMAGE_NAME)
        return;
    auto* manager = VNParticleManager::Instance();
    if (!manager)
        return;
    // The pool for this picture is made on first use, with one instance.
    if (!manager->HasKey(entry->IMAGE_NAME))
        manager->Create(*entry, 1);
    ReleaseParticle();
    // Not null here: UpdateTexture, the only caller, returns early without a widget.
    engine::Node* widget = WidgetNode();
    SObject* particle = manager->Pop(entry->IMAGE_NAME, widget);
    if (!particle)
        return;
    // Drawn by the same camera as the picture it falls over.
    particle->GetNode()->SetLayer(widget->Layer(), true);
    m_EnableParticle = particle;
    particle->Show();
}

void UIBaseBackground::ReleaseParticle()
{
    if (SObject* attached = m_EnableParticle.Get())
        attached->DisposeObject();
    m_EnableParticle.Reset();
}

// ---- one step ----------------------------------------------------------------------------------

void UIBaseBackground::UpdateUI(VNBackgroundData& data, std::function<void()> endCallback)
{
    UpdateEndCallback(std::move(endCallback));
    // A copy, because the effect reads the data over many frames, long after this call has
    // returned.
    m_Data = data;
    // An empty name leaves the present picture as it is; only a running effect is stopped before
    // the end is reported.
    if (m_Data.IMAGE_NAME.empty()) {
        if (GetNode()->ActiveInHierarchy())
            StopVNCoroutine();
        ExecuteEndCallback();
        return;
    }
    // Marks the step as running; FinishDirection does nothing unless this is set.
    SetEnableDirection(true);
    // A FadeIn cut short by this step may have left its copy behind.
    RemoveDummyTexture();
    Show();
    switch (m_Data.EFFECT) {
    case kEFFECT::FadeOut:
    case kEFFECT::FadeIn:
    case kEFFECT::FadeInOut:
    case kEFFECT::FadeOutIn:
    case kEFFECT::Flicker:
    case kEFFECT::Tilt:
    case kEFFECT::ZoomIn:
    case kEFFECT::ZoomOut:
    case kEFFECT::ZoomIn3Step:
    case kEFFECT::ZoomOut3Step:
    case kEFFECT::ExtremeZoomIn:
    case kEFFECT::HorizontalRotate:
    case kEFFECT::VerticalRotate:
    case kEFFECT::Reset:
    case kEFFECT::LookLeft:
    case kEFFECT::LookRight:
    case kEFFECT::LookAround:
        StartVNCoroutine(EffectRoutine(m_Data.EFFECT));
        return;
    default:
        // None, and numbers without an effect: the picture alone (replacing what still runs).
        StopVNCoroutine();
        UpdateTexture();
        SetEnableDirection(false);
        ExecuteEndCallback();
    }
}

void UIBaseBackground::EndEffect()
{
    // Flag and coroutine are cleared before the callback, which may start the next step on this
    // layer. The routine is forgotten rather than stopped because this call comes from inside it.
    SetEnableDirection(false);
    ForgetVNCoroutine();
    ExecuteEndCallback();
}

engine::Task UIBaseBackground::EffectRoutine(kEFFECT effect)
{
    const float d = Duration();
    const float v = m_Data.VALUE;
    switch (effect) {
    case kEFFECT::FadeOut:
        co_await Stage(d, [this](float t) { SetAlpha(1 - t); });
        break;
    case kEFFECT::FadeIn: {
        // The previous picture stays visible behind the new one while it fades in.
        if (engine::Texture* widget = m_Texture.Get()) {
            engine::Node* copyNode = widget->GetNode()->AddChild("DummyTexture");
            auto* copy = copyNode->AddComponent<engine::Texture>();
            copy->SetSize(widget->Width(), widget->Height());
            copy->SetPivot(widget->Pivot());
            copy->SetDepth(widget->Depth() - 1);
            m_DummyPicture = m_Picture;
            copy->SetTexture(m_DummyPicture ? m_DummyPicture->Texture.get() : nullptr);
            copy->SetEnabled(m_DummyPicture && widget->Enabled());
            m_DummyTexture = copy;
        }
        UpdateTexture();
        SetAlpha(0);
        co_await Stage(d, [this](float t) { SetAlpha(t); });
        RemoveDummyTexture();
        break;
    }
    case kEFFECT::FadeInOut:
        UpdateTexture();
        SetAlpha(0);
        co_await Stage(d / 2, [this](float t) { SetAlpha(t); });
        co_await Stage(d / 2, [this](float t) { SetAlpha(1 - t); });
        break;
    case kEFFECT::FadeOutIn:
        co_await Stage(d / 2, [this](float t) { SetAlpha(1 - t); });
        UpdateTexture();
        SetAlpha(0);
        co_await Stage(d / 2, [this](float t) { SetAlpha(t); });
        break;
    case kEFFECT::Flicker: {
        UpdateTexture();
        float elapsed = d == kLIMITED ? kLIMITED_TIME : 0;
        float interval = 0;
        while (elapsed < d) {
            co_await engine::NextFrame {};
            float dt = engine::Time::DeltaTime();
            elapsed += dt;
            interval += dt;
            if (interval >= kFLICKER_DELAY) {
                interval = 0;
                if (auto* widget = m_Texture.Get())
                    widget->SetEnabled(!widget->Enabled());
            }
        }
        if (auto* widget = m_Texture.Get())
            widget->SetEnabled(m_Picture != nullptr);
        break;
    }
    case kEFFECT::Tilt:
        UpdateTexture();
        co_await Tilt();
        break;
    case kEFFECT::ZoomIn:
        UpdateTexture();
        co_await Stage(d, [this, s = v == 0 ? 2.f : v](float t) { SetScale(Lerp(1, s, t)); });
        break;
    case kEFFECT::ZoomOut: {
        UpdateTexture();
        float s = v == 0 ? 2.f : v;
        SetScale(s);
        co_await Stage(d, [this, s](float t) { SetScale(Lerp(s, 1, t)); });
        break;
    }
    case kEFFECT::ZoomIn3Step:
    case kEFFECT::ZoomOut3Step:
        UpdateTexture();
        co_await Zoom3Step(effect == kEFFECT::ZoomIn3Step);
        break;
    case kEFFECT::ExtremeZoomIn:
        UpdateTexture();
        co_await Stage(d, [this, s = v == 0 ? kEXTREME_ZOOM_IN : v](float t) { SetScale(Lerp(1, s, t)); });
        break;
    case kEFFECT::HorizontalRotate:
    case kEFFECT::VerticalRotate:
        UpdateTexture();
        co_await Rotate(effect == kEFFECT::VerticalRotate);
        break;
    case kEFFECT::Reset:
        UpdateTexture();
        co_await Pause(m_Data.DURATION);
        ResetTransform();
        break;
    case kEFFECT::LookLeft:
        UpdateTexture();
        co_await Look(0, 1, d);
        break;
    case kEFFECT::LookRight:
        UpdateTexture();
        co_await Look(0, -1, d);
        break;
    case kEFFECT::LookAround:
        UpdateTexture();
        co_await LookAround();
        break;
    default:
        break;
    }
    EndEffect();
}

engine::Task UIBaseBackground::Tilt()
{
    // Looked up again because the camera may not have been in the scene when the layer was set up.
    if (m_Camera.IsNull())
        if (auto* scene = engine::Scene::Current())
            if (auto* node = scene->FindWithTag(kCAMERA_TAG))
                m_Camera = node->GetComponent<engine::Camera>();
    engine::Camera* camera = m_Camera.Get();
    if (!camera) {
        engine::Log::Error("UIBaseBackground::Tilt - no camera tagged {}; the tilt is left out", kCAMERA_TAG);
        co_return;
    }
    const float d = Duration();
    // For a height of 1280 this is 320: the camera goes from -320 to 320 in the first half, then
    // back to 0 while its size grows from 0.5 to 1.
    const float quarter = (GameManager::Instance() ? GameManager::Instance()->GameScreenSize().y : 1280.f) / 4;
    camera->SetSize(0.5f);
    co_await Stage(d / 2, [this, quarter](float t) {
        // The reference is resolved anew each frame instead of keeping the pointer above across
        // waits, as the camera may go away meanwhile.
        if (auto* cam = m_Camera.Get())
            cam->GetNode()->SetLocalPosition({ 0, Lerp(-quarter, quarter, t), 0 });
    });
    co_await Stage(d / 2, [this, quarter](float t) {
        if (auto* cam = m_Camera.Get()) {
            cam->SetSize(Lerp(0.5f, 1, t));
            cam->GetNode()->SetLocalPosition({ 0, Lerp(quarter, 0, t), 0 });
        }
    });
}

engine::Task UIBaseBackground::Zoom3Step(bool zoomIn)
{
    const float d = Duration();
    if (!zoomIn)
        SetScale(4);
    // Each stage takes the full duration, not a third: with d and kZOOM_DELAY both 1 the effect
    // lasts about 6 s, including a pause after the last stage.
    for (int stage = 1; stage <= 3; ++stage) {
        // Every stage starts from the scale reached so far, so the targets run 2, 3, 4 when
        // zooming in and 3, 2, 1 when zooming out from 4.
        float from = WidgetNode() ? WidgetNode()->LocalScale().x : 1;
        float to = zoomIn ? float(stage + 1) : float(4 - stage);
        co_await Stage(d, [this, from, to](float t) { SetScale(Lerp(from, to, t)); });
        co_await Pause(kZOOM_DELAY);
    }
}

engine::Task UIBaseBackground::Rotate(bool vertical)
{
    auto turn = [this, vertical](float degrees) {
        if (engine::Node* node = WidgetNode())
            node->SetLocalEuler(vertical ? engine::Vec3 { 0, degrees, 0 } : engine::Vec3 { 0, 0, degrees });
    };
    // A vertical turn reads the raw DURATION so that 0 can select the frame-counted branch below;
    // a horizontal one gets kDURATION for 0.
    const float d = vertical ? m_Data.DURATION : Duration();
    if (vertical && d == 0) {
        // A half turn counted in frames, not time: the same 34 frames at any frame rate.
        bool turned = WidgetNode() && WidgetNode()->LocalEuler().y != 0;
        float from = turned ? -180.f : 0.f;
        float progress = 0;
        while (progress < 1) {
            co_await engine::NextFrame {};
            progress += kVERTICAL_ROTATE_STEP;
            // After 33 frames progress is about 0.99 and the 34th takes it to 1.02; the clamp
            // makes the turn stop exactly at its end angle.
            turn(Lerp(from, from + 180, std::min(progress, 1.f)));
        }
        co_return;
    }
    if (d == kLIMITED) {
        float clock = 0;
        for (float elapsed = kLIMITED_TIME; elapsed < d;) {
            co_await engine::NextFrame {};
            elapsed += engine::Time::DeltaTime();
            clock += engine::Time::DeltaTime();
            // The angle has its own clock because elapsed stays far below zero. Subtracting a turn
            // keeps the excess, so the speed stays even: 1.01 becomes 0.01, or 3.6 degrees.
            if (clock >= kLIMITED_ROTATE_TIME)
                clock -= kLIMITED_ROTATE_TIME;
            turn(360 * clock / kLIMITED_ROTATE_TIME);
        }
        co_return;
    }
    co_await Stage(d, [turn](float t) { turn(360 * t); });
}

engine::Task UIBaseBackground::LookAround()
{
    const float d = Duration();
    const float quarter = d / 4;
    // With the default shares the five parts add up to the duration: for 4 s they take 0.45, 1.2,
    // 0.7, 1.2 and 0.45 s.
    co_await Look(0, 1, quarter * kLOOK_CENTER_MOVE_SPEED);
    co_await Pause(d * kLOOK_WAIT_TIME);
    co_await Look(1, -1, quarter * kLOOK_LEFT_RIGHT_MOVE_SPEED);
    co_await Pause(d * kLOOK_WAIT_TIME);
    co_await Look(-1, 0, quarter * kLOOK_CENTER_MOVE_SPEED);
}

engine::Task UIBaseBackground::Look(float from, float to, float length)
{
    const float side = LookSide();
    co_await Stage(length, [this, from, to, side](float t) { SetX(Lerp(from, to, t) * side); });
}

float UIBaseBackground::LookSide() const
{
    const engine::Texture* widget = m_Texture.Get();
    if (!widget)
        return 0;
    // The layout's visible width (wider than its reference on a wide screen); the reference width
    // where the layer is not under a layout root.
    const engine::UIRoot* root = widget->GetNode()->GetComponentInParent<engine::UIRoot>();
    const float screen = root ? root->VisibleSize().x : float(kIMAGE_MIN_WIDTH);
    // A quarter of the picture, so far as its edge stays outside the screen: a picture made twice the
    // screen's width moves the whole quarter, a narrower one only what it has beyond the screen.
    const float width = widget->Width();
    return std::min(width / 4, std::max(0.f, (width - screen) / 2));
}

engine::Task UIBaseBackground::Stage(float length, std::function<void(float)> apply)
{
    float clock = 0;
    // For a length of 0 or less the body is skipped, which also avoids dividing by zero. Unlike
    // LinearOver, nothing is applied at the start, so callers set a start value themselves where
    // it matters.
    while (clock < length) {
        co_await engine::NextFrame {};
        clock += engine::Time::DeltaTime();
        apply(std::clamp(clock / length, 0.f, 1.f));
    }
}

engine::Task UIBaseBackground::Pause(float length)
{
    // Returns without waiting a frame when length is 0 or less.
    for (float clock = 0; clock < length;) {
        co_await engine::NextFrame {};
        clock += engine::Time::DeltaTime();
    }
}

// ---- a touch -----------------------------------------------------------------------------------

void UIBaseBackground::FinishDirection()
{
    if (!IsEnableDirection())
        return;
    StopVNCoroutine();
    const float v = m_Data.VALUE;
    engine::Texture* widget = m_Texture.Get();
    switch (m_Data.EFFECT) {
    case kEFFECT::FadeOut:
    case kEFFECT::FadeInOut:
        SetAlpha(0);
        break;
    case kEFFECT::FadeIn:
        RemoveDummyTexture();
        SetAlpha(1);
        break;
    case kEFFECT::FadeOutIn:
        if (!m_Picture || m_Picture->Name != m_Data.IMAGE_NAME)
            UpdateTexture();
        if (widget)
            widget->SetColor({ 1, 1, 1, 1 });
        break;
    case kEFFECT::Flicker:
        if (widget)
            widget->SetEnabled(m_Picture != nullptr);
        break;
    case kEFFECT::Tilt:
        // Where the tilt would have ended: at the origin, full size.
        if (auto* camera = m_Camera.Get()) {
            camera->SetSize(1);
            camera->GetNode()->SetLocalPosition({ 0, 0, 0 });
        }
        break;
    case kEFFECT::ZoomIn:
        SetScale(v == 0 ? 2.f : v);
        break;
    case kEFFECT::ExtremeZoomIn:
        SetScale(v == 0 ? kEXTREME_ZOOM_IN : v);
        break;
    case kEFFECT::ZoomIn3Step:
        SetScale(v == 0 ? 3.f : v);
        break;
    case kEFFECT::ZoomOut:
    case kEFFECT::ZoomOut3Step:
        SetScale(1);
        break;
    case kEFFECT::HorizontalRotate:
    case kEFFECT::VerticalRotate:
        if (engine::Node* node = WidgetNode())
            node->SetLocalEuler({ 0, 0, 0 });
        break;
    case kEFFECT::Reset:
        ResetTransform();
        break;
    case kEFFECT::LookLeft:
        SetX(LookSide());
        break;
    case kEFFECT::LookRight:
        SetX(-LookSide());
        break;
    case kEFFECT::LookAround:
        SetX(0);
        break;
    default:
        break;
    }
    SetEnableDirection(false);
    ExecuteEndCallback();
    m_Data = {};
}

// ---- the widget --------------------------------------------------------------------------------

engine::Node* UIBaseBackground::WidgetNode() const { return m_Texture ? m_Texture->GetNode() : nullptr; }

void UIBaseBackground::SetAlpha(float alpha)
{
    if (auto* widget = m_Texture.Get())
        widget->SetAlpha(alpha);
}

void UIBaseBackground::SetScale(float scale)
{
    if (engine::Node* node = WidgetNode())
        node->SetLocalScale({ scale, scale, 1 });
}

void UIBaseBackground::SetX(float x)
{
    // Sets y and z to 0 too, so any other offset of the widget is lost.
    if (engine::Node* node = WidgetNode())
        node->SetLocalPosition({ x, 0, 0 });
}

}
