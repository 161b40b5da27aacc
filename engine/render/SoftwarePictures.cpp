#include "engine/render/SoftwarePictures.h"
#include "engine/handles/SdlHandles.h"
#include "engine/core/Log.h"
#include <SDL.h>
#include <algorithm>

namespace engine {

bool SoftwarePictures::Find(SDL_Texture* texture, Picture& out)
{
    auto it = m_Records.find(texture);
    uintptr_t id = reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(texture));
    // A new texture's user data is null, so its id reads as 0; ids handed out start at 1, so it
    // cannot match an old record at the same address.
    if (it == m_Records.end() || it->second.Id != id) {
        Record record;
        if (!ReadBack(texture, record))
            return false;
        record.Id = m_NextId++;
        SDL_SetTextureUserData(texture, reinterpret_cast<void*>(record.Id));
        // Replacing the whole record also discards the scaled copies made from the old texture's
        // pixels.
        it = m_Records.insert_or_assign(texture, std::move(record)).first;
    }
    Record& r = it->second;
    r.LastUsed = m_Frame;
    out.Pixels = { r.Pixels.data(), r.W, r.H, r.W };
    out.Translucent = r.Translucent;
    return true;
}

bool SoftwarePictures::ReadBack(SDL_Texture* texture, Record& record)
{
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 || access != SDL_TEXTUREACCESS_STATIC || w <= 0 || h <= 0)
        return false;
    TexturePtr target(SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!target)
        return false;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);

    // SDL keeps the default target's viewport and clip while a texture is the target and puts them back.
    SDL_Texture* previous = SDL_GetRenderTarget(m_Renderer);
    record.Pixels.resize(size_t(w) * size_t(h));
    bool ok = SDL_SetRenderTarget(m_Renderer, target.get()) == 0 && SDL_RenderCopy(m_Renderer, texture, nullptr, nullptr) == 0
        && SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, record.Pixels.data(), w * 4) == 0;
    if (!ok)
        Log::Error("Renderer: cannot read a {} x {} picture back for software drawing: {}", w, h, SDL_GetError());
    SDL_SetRenderTarget(m_Renderer, previous);
    target.reset();
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    if (!ok)
        return false;

    record.W = w;
    record.H = h;
    if (!SDL_ISPIXELFORMAT_ALPHA(format)) {
        for (uint32_t& p : record.Pixels)
            p |= 0xff000000u;
    } else {
        for (uint32_t p : record.Pixels)
            if ((p >> 24) != 0xff) {
                record.Translucent = true;
                break;
            }
    }
    return true;
}

// Looks up by address alone and does not refresh LastUsed, so Find must come first in the frame.
const PixelView* SoftwarePictures::Scaled(SDL_Texture* texture, const PixelBox& from, int w, int h, bool bilinear)
{
    auto it = m_Records.find(texture);
    // A picture blown up far past the screen (a deep zoom) is scaled while drawing, where only its
    // visible part costs anything.
    constexpr size_t kMaxHeldPixels = size_t(4) << 20;
    // The limit is 4,194,304 pixels: 2048 × 2048 is still held, one more row is not.
    if (it == m_Records.end() || size_t(w) * size_t(h) > kMaxHeldPixels)
        return nullptr;
    Record& r = it->second;
    ScaleKey key { from, w, h, bilinear };
    auto scaling = std::find_if(r.Scalings.begin(), r.Scalings.end(), [&](const Scaling& s) { return s.Key == key; });
    if (scaling == r.Scalings.end()) {
        r.Scalings.push_back({ key, m_Frame, {}, {} });
        return nullptr;
    }
    // Asked for in frame 7 and again in frame 8, 7 + 1 >= 8 holds and the copy is made.
    bool again = scaling->AskedFrame + 1 >= m_Frame;
    scaling->AskedFrame = m_Frame;
    if (scaling->Pixels.empty()) {
        if (!again)
            return nullptr;
        ScalePicture({ r.Pixels.data(), r.W, r.H, r.W }, from, w, h, bilinear, scaling->Pixels);
        scaling->View = { scaling->Pixels.data(), w, h, w };
    }
    return &scaling->View;
}

void SoftwarePictures::EndFrame()
{
    for (auto it = m_Records.begin(); it != m_Records.end();) {
        if (it->second.LastUsed < m_Frame) {
            it = m_Records.erase(it);
            continue;
        }
        auto& scalings = it->second.Scalings;
        scalings.erase(std::remove_if(scalings.begin(), scalings.end(), [&](const Scaling& s) { return s.AskedFrame < m_Frame; }),
            scalings.end());
        ++it;
    }
    // Comes last because the comparisons above need the number of the frame just ended.
    ++m_Frame;
}

}
