#include "story_engine/TopBlurCheckable.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/templates/ComponentRegistry.h"
#include "story_engine/BlurManager.h"
#include <SDL.h>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace game {

QUILL_REGISTER_COMPONENT(TopBlurCheckable)

namespace {

/// One pass of a box blur along rows (step 1) or columns (step = width), edges clamped, with a
/// running sum so its cost does not grow with the radius.
void BoxPass(const std::vector<float>& in, std::vector<float>& out, int w, int h, int radius, bool alongRows)
{
    int lines = alongRows ? h : w;
    int length = alongRows ? w : h;
    float scale = 1.f / float(2 * radius + 1);
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) {
            int p = std::clamp(i, 0, length - 1);
            return (alongRows ? line * w + p : p * w + line) * 4;
        };
        for (int c = 0; c < 4; ++c) {
            float sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += in[at(i) + c];
            for (int i = 0; i < length; ++i) {
                out[at(i) + c] = sum * scale;
                sum += in[at(i + radius + 1) + c] - in[at(i - radius) + c];
            }
        }
    }
}

}

SDL_Surface* TopBlurCheckable::MakeBackdrop(SDL_Surface* frame, int downscale, int radius)
{
    if (!frame || frame->w <= 0 || frame->h <= 0)
        return nullptr;
    engine::SurfacePtr source(SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_RGBA32, 0));
    if (!source)
        return nullptr;
    downscale = std::max(1, downscale);
    radius = std::max(0, radius);
    int w = std::max(1, source->w / downscale);
    int h = std::max(1, source->h / downscale);

    std::vector<float> pixels(size_t(w) * h * 4, 0.f);
    SDL_LockSurface(source.get());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float sum[4] {};
            int count = 0;
            for (int sy = y * downscale; sy < std::min(source->h, (y + 1) * downscale); ++sy) {
                auto* row = static_cast<const uint8_t*>(source->pixels) + size_t(sy) * source->pitch;
                for (int sx = x * downscale; sx < std::min(source->w, (x + 1) * downscale); ++sx, ++count)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += row[sx * 4 + c];
            }
            for (int c = 0; c < 4; ++c)
                pixels[(size_t(y) * w + x) * 4 + c] = sum[c] / float(count);
        }
    SDL_UnlockSurface(source.get());
    source.reset();

    std::vector<float> scratch(pixels.size());
    for (int pass = 0; pass < 2 && radius > 0; ++pass) {
        BoxPass(pixels, scratch, w, h, radius, true);
        BoxPass(scratch, pixels, w, h, radius, false);
    }

    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out)
        return nullptr;
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<uint8_t*>(out->pixels) + size_t(y) * out->pitch;
        for (int i = 0; i < w * 4; ++i)
            row[i] = uint8_t(std::clamp(pixels[size_t(y) * w * 4 + i] + 0.5f, 0.f, 255.f));
    }
    return out;
}

void TopBlurCheckable::Awake()
{
    if (m_ParentLayer.IsNull())
        m_ParentLayer = GetNode()->GetComponentInParent<SLayer>();
    if (m_SpriteOfBlur.IsNull())
        m_SpriteOfBlur = GetNode()->GetComponent<engine::Texture>();
    if (m_ParentLayer.IsNull())
        engine::Log::Error("TopBlurCheckable - {} is under no layer; its backdrop is never the top one", GetNode()->Path());
    // Nothing is shown until the blur service names this backdrop.
    if (auto* sprite = m_SpriteOfBlur.Get())
        sprite->SetEnabled(false);
}

int TopBlurCheckable::GetParentLayerDepth() const
{
    SLayer* layer = m_ParentLayer.Get();
    return layer ? layer->Depth : 0;
}

bool TopBlurCheckable::IsParentLayerActive() const
{
    SLayer* layer = m_ParentLayer.Get();
    return layer && layer->GetNode()->ActiveInHierarchy();
}

void TopBlurCheckable::OnEnable()
{
    if (auto* manager = BlurManager::Instance()) {
        manager->BlurAdd(this, { this, &TopBlurCheckable::OnChangeTopBlur });
        m_IsRegistered = true;
    }
}

void TopBlurCheckable::OnDisable()
{
    Unregister();
    ReleaseBackdrop();
}

void TopBlurCheckable::OnDestroy() { ReleaseBackdrop(); }

void TopBlurCheckable::DisposeObject()
{
    Unregister();
    ReleaseBackdrop();
}

void TopBlurCheckable::Unregister()
{
    if (!std::exchange(m_IsRegistered, false))
        return;
    // A manager already gone (the restart disposes it) has nothing left to remove.
    if (BlurManager::HasInstance())
        BlurManager::Instance()->BlurRemove(this, { this, &TopBlurCheckable::OnChangeTopBlur });
}

void TopBlurCheckable::OnChangeTopBlur(TopBlurCheckable* blur)
{
    if (!blur || !GetNode()->ActiveInHierarchy())
        return;
    engine::Texture* sprite = m_SpriteOfBlur.Get();
    if (blur != this) {
        if (sprite)
            sprite->SetEnabled(false);
        return;
    }
    if (!m_Backdrop)
        CaptureBackdrop();
    if (sprite)
        sprite->SetEnabled(true);
}

void TopBlurCheckable::CaptureBackdrop()
{
    engine::Renderer* renderer = engine::Renderer::Current();
    if (!renderer)
        return;
    engine::SurfacePtr frame(renderer->ReadPixels());
    if (!frame) {
        engine::Log::Error("TopBlurCheckable::CaptureBackdrop - {}: the frame cannot be read back", GetNode()->Path());
        return;
    }
    engine::SurfacePtr blurred(MakeBackdrop(frame.get(), m_Downscale, m_BlurRadius));
    frame.reset();
    if (!blurred)
        return;
    m_Backdrop.reset(SDL_CreateTextureFromSurface(renderer->Native(), blurred.get()));
    if (!m_Backdrop) {
        engine::Log::Error("TopBlurCheckable::CaptureBackdrop - {}: {}", GetNode()->Path(), SDL_GetError());
        return;
    }
    SDL_SetTextureScaleMode(m_Backdrop.get(), SDL_ScaleModeLinear);
    if (auto* sprite = m_SpriteOfBlur.Get())
        sprite->SetTexture(m_Backdrop.get());
}

void TopBlurCheckable::ReleaseBackdrop()
{
    if (auto* sprite = m_SpriteOfBlur.Get())
        sprite->SetTexture(nullptr);
    m_Backdrop.reset();
}

}
