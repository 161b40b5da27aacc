#include "story_engine/UIBaseIllustSlot.h"
#include "story_engine/StoryPicture.h"
#include "engine/assets/AtomicWrite.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/GameManager.h"
#include "shell/PoolManager.h"
#include "shell/ResourceManager.h"
#include "shell/UtilManager.h"
#include "story_engine/StoryTween.h"
#include "story_engine/VNTools.h"
#include <SDL.h>
#include <algorithm>
#include <filesystem>
#include <utility>

namespace game {

QUILL_REGISTER_COMPONENT(UIBaseIllustSlot)

using kEFFECT = VNIllustData::kEFFECT;

namespace {

engine::Vec2 GameScreenSize()
{
    auto* gm = GameManager::Instance();
    return gm ? gm->GameScreenSize() : engine::Vec2 { 720, 1280 };
}

}

void UIBaseIllustSlot::Awake()
{
    if (m_IsUseVideo && m_VideoPlayer) {
        // The clip is started by UpdateUI, never by showing its node.
        m_VideoPlayer->SetPlayOnEnable(false);
        // The callback tests a Ref and does not capture this, so an end reported after the slot is
        // gone touches nothing.
        engine::Ref<UIBaseIllustSlot> self(this);
        m_VideoPlayer->OnEnd = [self] {
            if (self)
                self->m_IsProgress = false;
        };
    }
}

// Going back to the pool keeps the picture loaded, so the slot's texture has to be freed here.
void UIBaseIllustSlot::OnDestroy() { ReleasePicture(); }

// Replaces the first "{0}" only; a pattern without one is returned unchanged, whatever the name.
std::string UIBaseIllustSlot::FormatPath(const std::string& imageName) const
{
    std::string path = kBUNDLE_PATH;
    if (auto at = path.find("{0}"); at != std::string::npos)
        path.replace(at, 3, imageName);
    return path;
}

void UIBaseIllustSlot::UpdateUI(const VNIllustData& data)
{
    // Set before the clip or effect starts, because either may end inside this call and clear it;
    // setting it afterwards would hold the step open.
    m_IsProgress = true;
    m_Data = data;
    // A TurnOn or TurnOff stopped midway would otherwise leave its clip rectangle on the next
    // picture.
    if (m_Panel)
        m_Panel->SetClipping(false, {});
    Show();
    CacheTransform()->SetLocalPosition({ float(data.POS_X), float(data.POS_Y), 0 });

    if (m_IsUseVideo && data.TYPE == VNIllustData::kTYPE::Video && m_VideoPlayer) {
        if (m_RootOfVideo)
            m_RootOfVideo->SetActive(true);
        if (m_Texture)
            m_Texture->SetEnabled(false);
        // From here on Update takes any frame version other than 0 as a new frame.
        m_VideoVersion = 0;
        // Until the first frame the widget would draw a plain rectangle.
        if (m_TextureOfVideo)
            m_TextureOfVideo->SetEnabled(false);
        // A missing clip ends inside Play (logged by the player), so the step goes on at once.
        m_VideoPlayer->Play(GetVideoResource(FormatPath(data.IMAGE_NAME)));
        return;
    }
    if (m_RootOfVideo)
        m_RootOfVideo->SetActive(false);
    if (m_Texture)
        m_Texture->SetEnabled(true);
    if (m_Coroutine)
        StopTask(std::exchange(m_Coroutine, {}));
    // A routine with nothing to wait for ends inside StartTask and has then already cleared
    // m_Coroutine and m_IsProgress, so only a running one has its handle stored.
    auto handle = StartTask(EffectRoutine());
    if (IsTaskRunning(handle))
        m_Coroutine = handle;
}

SDL_Texture* UIBaseIllustSlot::GetResource(const std::string& path)
{
    auto* renderer = engine::Renderer::Current();
    if (!renderer) {
        engine::Log::Error("UIBaseIllustSlot::GetResource - no renderer to load {}", path);
        return nullptr;
    }
    if (VNTools::ResourcePath == VNTools::kRESOURCE_PATH::ResourcesFolder) {
        // The cache logs a missing picture with its path.
        std::string file = path + ".png";
        SDL_Texture* texture = renderer->Textures().Get(file);
        if (texture && m_Texture)
            m_Texture->SetPath(file);
        return texture;
    }
    std::string error;
    engine::SurfacePtr surface = StoryPicture::DecodeFromBundle(kBUNDLE_NAME, path, error);
    if (!surface) {
        engine::Log::Error("UIBaseIllustSlot::GetResource - {}", error);
        return nullptr;
    }
    m_BundleTexture.reset(SDL_CreateTextureFromSurface(renderer->Native(), surface.get()));
    if (m_BundleTexture) {
        SDL_SetTextureBlendMode(m_BundleTexture.get(), SDL_BLENDMODE_BLEND);
        if (m_Texture)
            m_Texture->SetTexture(m_BundleTexture.get());
    }
    return m_BundleTexture.get();
}

// Returns an empty path when the clip cannot be read or written, and UpdateUI hands that to the
// player as it is.
std::string UIBaseIllustSlot::GetVideoResource(const std::string& path)
{
    std::string file = path + ".mp4";
    if (VNTools::ResourcePath == VNTools::kRESOURCE_PATH::ResourcesFolder)
        return file;
    // The player reads files: a clip from a collection is written once to the temporary folder.
    auto bytes = ResourceManager::Instance()->LoadBundle(kBUNDLE_NAME, path, ".mp4");
    if (!bytes) {
        engine::Log::Error("UIBaseIllustSlot::GetVideoResource - {} is not in collection {}", file, kBUNDLE_NAME);
        return {};
    }
    std::error_code ec;
    // The collection's name is a folder level of its own, so clips with the same path in two
    // collections do not overwrite each other. The clip's own path may hold folders too, hence the
    // create_directories call.
    auto cached = std::filesystem::temp_directory_path(ec) / "quillory-video" / kBUNDLE_NAME / file;
    std::filesystem::create_directories(cached.parent_path(), ec);
    if (ec || !engine::WriteFileAtomically(cached, *bytes)) {
        engine::Log::Error("UIBaseIllustSlot::GetVideoResource - cannot write {} of collection {} to {}", file, kBUNDLE_NAME, cached.string());
        return {};
    }
    return cached.string();
}

void UIBaseIllustSlot::ReleasePicture()
{
    if (m_Texture) {
        m_Texture->SetPath({});
        m_Texture->SetTexture(nullptr);
    }
    m_BundleTexture.reset();
    m_PictureName.clear();
}

void UIBaseIllustSlot::UpdateTexture()
{
    if (!m_Texture)
        return;
    // A name shown again keeps its texture and skips the load. After a failed load m_PictureName
    // stays empty, so the next step tries again.
    if (m_PictureName.empty() || m_PictureName != m_Data.IMAGE_NAME) {
        ReleasePicture();
        SDL_Texture* texture = GetResource(FormatPath(m_Data.IMAGE_NAME));
        m_Texture->SetEnabled(texture != nullptr);
        if (!texture)
            return;
        m_PictureName = m_Data.IMAGE_NAME;
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        m_Texture->SetSize(float(w), float(h));
    }
    m_Texture->SetEnabled(true);
    // Alpha and pivot restart with each step, but the scale stays as the last effect left it;
    // ZoomIn3Step takes it as its starting point.
    m_Texture->SetAlpha(1);
    m_Texture->SetPivot({ 0.5f, 0.5f });
}

engine::Node* UIBaseIllustSlot::PictureNode() const { return m_Texture ? m_Texture->GetNode() : CacheTransform(); }

engine::Camera* UIBaseIllustSlot::FindCamera()
{
    // The lookup is made once and repeated only while no camera has been found.
    if (!m_Camera)
        m_Camera = UtilManager::FindObject<engine::Camera>(kCAMERA_TAG);
    return m_Camera.Get();
}

// The rectangle is centred on the panel's origin: 200 by 100 becomes { -100, -50, 200, 100 }.
void UIBaseIllustSlot::SetClip(float width, float height)
{
    if (m_Panel)
        m_Panel->SetClipping(true, { -width / 2, -height / 2, width, height });
}

// Calls apply with 0 at once and then once a frame with the elapsed share of a positive length.
// The share is capped at 1: for a length of 1, a frame that takes elapsed from 0.98 to 1.03 still
// gives exactly 1. A negative length returns without calling apply. Since apply is taken by value,
// it lives in the coroutine across the waits.
engine::Task UIBaseIllustSlot::Stage(double length, std::function<void(float)> apply)
{
    if (length < 0)
        co_return;
    if (apply)
        apply(0);
    double elapsed = 0;
    while (elapsed < length) {
        co_await engine::NextFrame {};
        elapsed += engine::Time::DeltaTime();
        if (apply)
            apply(float(std::min(1.0, elapsed / length)));
    }
}

engine::Task UIBaseIllustSlot::EffectRoutine()
{
    // Has to come first: w and h below read the widget's size, which is set when a new picture
    // loads.
    UpdateTexture();
    const float d = Duration();
    // −1 skips every timed change; the pauses of the three-stage zooms still last kZOOM_DELAY.
    const double half = d < 0 ? -1 : d / 2.0;
    engine::Node* picture = PictureNode();
    auto scale = [picture](float s) { picture->SetLocalScale({ s, s, 1 }); };
    // Tints without touching transparency: the blended colour's alpha is replaced by the one the
    // widget already has.
    auto color = [this](engine::Color from, engine::Color to) {
        return [this, from, to](float t) {
            engine::Color c = engine::Color::Lerp(from, to, t);
            c.a = m_Texture->Alpha();
            m_Texture->SetColor(c);
        };
    };
    const engine::Color black { 0, 0, 0, 1 }, white { 1, 1, 1, 1 };
    const float w = m_Texture ? m_Texture->Width() : 0, h = m_Texture ? m_Texture->Height() : 0;
    const engine::Vec2 screen = GameScreenSize();

    switch (m_Data.EFFECT) {
    case kEFFECT::FadeOut:
        co_await Stage(d, [this](float t) { m_Texture->SetAlpha(1 - t); });
        break;
    case kEFFECT::FadeIn:
        co_await Stage(d, [this](float t) { m_Texture->SetAlpha(t); });
        break;
    // The two-part effects share the duration equally, so 3 seconds give two stages of 1.5.
    case kEFFECT::FadeInOut:
        co_await Stage(half, color(black, white));
        co_await Stage(half, color(white, black));
        break;
    case kEFFECT::FadeOutIn:
        co_await Stage(half, color(white, black));
        co_await Stage(half, color(black, white));
        break;
    case kEFFECT::Tilt:
        // On a screen 1280 high the camera travels from y -320 to 320 at size 0.5, then returns to
        // 0 while its size grows to 1; halfway back it is at y 160 and size 0.75. Without a camera
        // the effect ends at once.
        if (engine::Camera* camera = FindCamera()) {
            engine::Node* node = camera->GetNode();
            co_await Stage(half, [camera, node, screen](float t) {
                camera->SetSize(0.5f);
                node->SetLocalPosition({ 0, Lerp(-screen.y / 4, screen.y / 4, t), 0 });
            });
            co_await Stage(half, [camera, node, screen](float t) {
                camera->SetSize(Lerp(0.5f, 1, t));
                node->SetLocalPosition({ 0, Lerp(screen.y / 4, 0, t), 0 });
            });
        }
        break;
    case kEFFECT::ZoomIn: {
        float s = ValueOr(2);
        // Capturing by reference works because this routine is suspended until the stage ends,
        // which keeps s and scale alive.
        co_await Stage(d, [&](float t) { scale(Lerp(1, s, t)); });
        break;
    }
    case kEFFECT::ZoomOut: {
        float s = ValueOr(2);
        co_await Stage(d, [&](float t) { scale(Lerp(s, 1, t)); });
        break;
    }
    case kEFFECT::ZoomIn3Step:
    case kEFFECT::ZoomOut3Step: {
        const bool in = m_Data.EFFECT == kEFFECT::ZoomIn3Step;
        const float targets[3] = { in ? 2.f : 3.f, in ? 3.f : 2.f, in ? 4.f : 1.f };
        float from = in ? picture->LocalScale().x : 4.f;
        // Zooming in runs from the current scale to 2, 3 and 4; zooming out runs 4 to 3, 2 and 1.
        // Each stage takes the full duration, not a third of it, and a pause follows every stage,
        // the last included.
        for (float to : targets) {
            co_await Stage(d, [&](float t) { scale(Lerp(from, to, t)); });
            from = to;
            co_await Stage(kZOOM_DELAY, nullptr);
        }
        break;
    }
    case kEFFECT::ExtremeZoomIn: {
        float s = ValueOr(kEXTREME_ZOOM_IN);
        co_await Stage(d, [&](float t) { scale(Lerp(1, s, t)); });
        break;
    }
    case kEFFECT::TurnOn:
        // The picture opens as a strip 10 high that widens to w, then grows from a height of 4 to
        // h.
        co_await Stage(half, [&](float t) { SetClip(Lerp(1, w, t), 10); });
        co_await Stage(half, [&](float t) { SetClip(w, Lerp(4, h, t)); });
        if (m_Panel)
            m_Panel->SetClipping(false, {});
        break;
    case kEFFECT::TurnOff:
        co_await Stage(half, [&](float t) { SetClip(w, Lerp(h, 4, t)); });
        co_await Stage(half, [&](float t) { SetClip(Lerp(w, 1, t), 10); });
        if (m_Panel)
            m_Panel->SetClipping(false, {});
        // Without clipping the whole picture would show again, so it is made transparent; no frame
        // passes between the two changes.
        m_Texture->SetAlpha(0);
        break;
    case kEFFECT::RotateBottomToRight:
        // Turns the picture about the middle of its left edge; UpdateTexture centres the pivot
        // again at the next step.
        m_Texture->SetPivot({ 0, 0.5f });
        co_await Stage(d, [picture](float t) { picture->SetLocalEuler({ 0, 0, Lerp(-90, 0, t) }); });
        break;
    case kEFFECT::AppearLeft:
    case kEFFECT::AppearRight: {
        engine::Node* slot = CacheTransform();
        // Read before the first stage call moves the slot. On a screen 720 wide with POS_X 100,
        // AppearLeft starts at -260 and slides to 100.
        const engine::Vec3 at = slot->LocalPosition();
        const float side = m_Data.EFFECT == kEFFECT::AppearLeft ? -screen.x / 2 : screen.x / 2;
        co_await Stage(d, [&](float t) { slot->SetLocalPosition({ at.x + Lerp(side, 0, t), at.y, at.z }); });
        break;
    }
    default:
        // None, and numbers without an effect: the picture alone.
        break;
    }
    m_Coroutine = {};
    m_IsProgress = false;
}

// Uses m_Texture unchecked, so FinishDirection calls it only when there is one.
void UIBaseIllustSlot::ApplyFinishedState()
{
    engine::Node* picture = PictureNode();
    auto scale = [picture](float s) { picture->SetLocalScale({ s, s, 1 }); };
    switch (m_Data.EFFECT) {
    case kEFFECT::FadeOut: m_Texture->SetAlpha(0); break;
    case kEFFECT::FadeIn: m_Texture->SetAlpha(1); break;
    case kEFFECT::FadeInOut: m_Texture->SetAlpha(0); break;
    case kEFFECT::FadeOutIn: m_Texture->SetColor({ 1, 1, 1, m_Texture->Alpha() }); break;
    case kEFFECT::Tilt:
        if (engine::Camera* camera = FindCamera()) {
            camera->SetSize(1);
            // The camera rests at the origin (the shake of the screen effects relies on it).
            camera->GetNode()->SetLocalPosition({ 0, 0, 0 });
        }
        break;
    case kEFFECT::ZoomIn: scale(ValueOr(2)); break;
    case kEFFECT::ZoomIn3Step: scale(ValueOr(3)); break;
    case kEFFECT::ZoomOut:
    case kEFFECT::ZoomOut3Step: scale(1); break;
    case kEFFECT::ExtremeZoomIn: scale(ValueOr(kEXTREME_ZOOM_IN)); break;
    case kEFFECT::TurnOn:
        if (m_Panel)
            m_Panel->SetClipping(false, {});
        break;
    case kEFFECT::TurnOff:
        if (m_Panel)
            m_Panel->SetClipping(false, {});
        m_Texture->SetAlpha(0);
        break;
    case kEFFECT::RotateBottomToRight: picture->SetLocalEuler({ 0, 0, 0 }); break;
    case kEFFECT::AppearLeft:
    case kEFFECT::AppearRight:
        // Taken from the step's data, because a slide stopped midway leaves the node somewhere
        // between its start and its goal.
        CacheTransform()->SetLocalPosition({ float(m_Data.POS_X), float(m_Data.POS_Y), 0 });
        break;
    default: break;
    }
}

void UIBaseIllustSlot::FinishDirection()
{
    if (IsVideo())
        return;
    if (m_Coroutine)
        StopTask(std::exchange(m_Coroutine, {}));
    if (m_Texture)
        ApplyFinishedState();
    // The stopped routine no longer reaches its own last lines, so the flag is cleared here.
    m_IsProgress = false;
}

void UIBaseIllustSlot::Update()
{
    // The clip's frames go to the widget only when a new one was decoded.
    if (!m_VideoPlayer || !m_TextureOfVideo || !m_RootOfVideo || !m_RootOfVideo->ActiveInHierarchy())
        return;
    auto* renderer = engine::Renderer::Current();
    if (!renderer || m_VideoPlayer->FrameVersion() == m_VideoVersion)
        return;
    m_VideoVersion = m_VideoPlayer->FrameVersion();
    m_TextureOfVideo->SetTexture(m_VideoPlayer->UploadTo(renderer->Native(), renderer->Generation()));
    m_TextureOfVideo->SetSize(float(m_VideoPlayer->Width()), float(m_VideoPlayer->Height()));
    m_TextureOfVideo->SetEnabled(true);
}

// The still picture and its name stay with the slot, so taking it from the pool again for the same
// name needs no load.
void UIBaseIllustSlot::DisposeObject()
{
    if (m_Coroutine)
        StopTask(std::exchange(m_Coroutine, {}));
    if (m_VideoPlayer) {
        m_VideoPlayer->Stop();
        // The widget must drop the player's texture before ReleaseTexture is called.
        if (m_TextureOfVideo)
            m_TextureOfVideo->SetTexture(nullptr);
        m_VideoPlayer->ReleaseTexture();
    }
    // A slot taken again from the pool starts clean: the pool resets the slot's node only, and a
    // picture left black by FadeInOut would show the next illustration black.
    if (m_Texture) {
        m_Texture->SetColor({ 1, 1, 1, 1 });
        m_Texture->SetPivot({ 0.5f, 0.5f });
        // Without a picture widget of its own node, PictureNode can be the slot's node, which the
        // pool resets itself.
        if (engine::Node* picture = PictureNode(); picture != CacheTransform()) {
            picture->SetLocalScale({ 1, 1, 1 });
            picture->SetLocalEuler({ 0, 0, 0 });
        }
    }
    m_Data = {};
    m_IsProgress = false;
    if (auto* pool = PoolManager::Instance())
        pool->Push<UIBaseIllustSlot>(this);
}

}
