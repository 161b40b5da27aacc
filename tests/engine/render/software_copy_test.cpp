#include "engine/render/RenderTestScene.h"
#include <SDL.h>
#include <cstring>
#include <string>

using namespace engine;
using enginetest::Near;
using enginetest::Rgba;

namespace {

constexpr Color kRed { 1, 0, 0, 1 }, kWhite { 1, 1, 1, 1 };

/// A w × h ARGB8888 picture of a pattern with soft and clear pixels (alpha varies across it).
SDL_Surface* Pattern(int w, int h, bool translucent)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t a = translucent ? uint32_t((x * 37 + y * 11) % 256) : 255;
            static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = (a << 24) | uint32_t((x * 9) % 256 << 16) | uint32_t((y * 5) % 256 << 8) | 0x40;
        }
    return s;
}

class SoftwareCopyTest : public enginetest::RenderTestScene {
protected:
    void TearDown() override
    {
        for (SDL_Texture* t : m_Made)
            SDL_DestroyTexture(t);
        RenderTestScene::TearDown();
    }

    SDL_Texture* Make(SDL_Surface* s, int access, SDL_BlendMode mode = SDL_BLENDMODE_BLEND)
    {
        SDL_Texture* t = SDL_CreateTexture(m_Renderer->Native(), SDL_PIXELFORMAT_ARGB8888, access, s->w, s->h);
        SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch);
        SDL_SetTextureBlendMode(t, mode);
        m_Made.push_back(t);
        return t;
    }

    /// The whole frame as RGBA bytes.
    std::vector<uint8_t> Frame()
    {
        m_Renderer->DrawScene(m_Scene, true);
        SDL_Surface* s = m_Renderer->ReadPixels();
        std::vector<uint8_t> out(size_t(s->pitch) * size_t(s->h));
        std::memcpy(out.data(), s->pixels, out.size());
        SDL_FreeSurface(s);
        return out;
    }

    std::vector<SDL_Texture*> m_Made;
};

}

// SDL draws a streaming texture itself; the same pixels in a static texture go through the renderer's
// own loops. Tinted, translucent, scaled to a fractional size at a fractional place, mirrored, half
// off screen: the frames must agree pixel for pixel within 3 per channel.
TEST_F(SoftwareCopyTest, DrawsWhatSdlDraws)
{
    SDL_Surface* pattern = Pattern(37, 23, true);
    SDL_Texture* bySdl = Make(pattern, SDL_TEXTUREACCESS_STREAMING);
    SDL_Texture* byUs = Make(pattern, SDL_TEXTUREACCESS_STATIC);
    SDL_FreeSurface(pattern);
    AddBox(nullptr, "Under", {}, 150, 300, kRed);
    struct Placement {
        const char* Name;
        Vec3 At;
        Vec3 Scale;
        float W, H;
        Color Tint;
    };
    const Placement kPlacements[] = {
        { "unscaled", { 0.3f, 0.6f, 0 }, { 1, 1, 1 }, 37, 23, { 1, 1, 1, 1 } },
        { "tinted and scaled up", { 10.5f, -20.25f, 0 }, { 1, 1, 1 }, 55.5f, 70.2f, { 0.8f, 0.5f, 1, 0.6f } },
        { "scaled down, mirrored", { -30, 40, 0 }, { -1, 1, 1 }, 20, 11, { 1, 1, 1, 0.9f } },
        { "off the left edge", { -kW / 2.f, 0, 0 }, { 1, -1, 1 }, 90, 46, { 0.3f, 1, 0.7f, 1 } },
    };
    for (const Placement& p : kPlacements) {
        Texture* picture = AddBox(nullptr, "Picture", p.At, p.W, p.H, p.Tint, 1);
        picture->GetNode()->SetLocalScale(p.Scale);
        picture->SetTexture(bySdl);
        std::vector<uint8_t> sdl = Frame();
        picture->SetTexture(byUs);
        std::vector<uint8_t> ours = Frame();
        ASSERT_EQ(sdl.size(), ours.size());
        int differing = 0;
        for (size_t i = 0; i < sdl.size() && differing < 5; ++i)
            if (std::abs(int(sdl[i]) - int(ours[i])) > 3) {
                ADD_FAILURE() << p.Name << ": byte " << i % 4 << " of pixel " << (i / 4) % kW << "," << i / 4 / kW << " is "
                              << int(ours[i]) << ", SDL drew " << int(sdl[i]);
                ++differing;
            }
        picture->GetNode()->Destroy();
        m_Scene.Frame();
    }
}

// What an opaque picture over the whole screen hides is not drawn; what shows through is.
TEST_F(SoftwareCopyTest, WhatAnOpaqueFullScreenPictureHidesIsNotDrawn)
{
    SDL_Surface* opaque = Pattern(8, 8, false);
    SDL_Surface* soft = Pattern(8, 8, true);
    SDL_Texture* opaqueBlended = Make(opaque, SDL_TEXTUREACCESS_STATIC);
    SDL_Texture* opaqueCopied = Make(opaque, SDL_TEXTUREACCESS_STATIC, SDL_BLENDMODE_NONE);
    SDL_Texture* translucent = Make(soft, SDL_TEXTUREACCESS_STATIC);
    SDL_FreeSurface(opaque);
    SDL_FreeSurface(soft);
    struct Cover {
        const char* Name;
        SDL_Texture* Picture;
        float W, H, Alpha;
        bool Hides;
    };
    const Cover kCovers[] = {
        { "solid", nullptr, kW, kH, 1, true },
        { "solid, translucent", nullptr, kW, kH, 0.5f, false },
        { "opaque picture, blended", opaqueBlended, kW, kH, 1, true },
        { "opaque picture, copied", opaqueCopied, kW + 40, kH + 40, 1, true },
        { "opaque picture, faded", opaqueCopied, kW, kH, 0.99f, false },
        { "translucent picture", translucent, kW, kH, 1, false },
        { "a pixel short of the screen", opaqueBlended, kW - 2, kH, 1, false },
    };
    AddBox(nullptr, "Hidden", { 10, 10, 0 }, 30, 30, kRed);
    for (const Cover& c : kCovers) {
        Texture* cover = AddBox(nullptr, "Cover", {}, c.W, c.H, { 1, 1, 1, c.Alpha }, 1);
        cover->SetTexture(c.Picture);
        m_Renderer->DrawScene(m_Scene, true);
        EXPECT_EQ(m_Renderer->LastFrameStats().Culled, c.Hides ? 1 : 0) << c.Name;
        if (!c.Picture) {
            EXPECT_EQ(Near(Pixel(ScreenOf(10, 10)), kWhite), c.Hides) << c.Name;
        }
        cover->GetNode()->Destroy();
        m_Scene.Frame();
    }
}

// Pictures are read back once and known again by an id of their own: a new texture that takes the
// address of a destroyed one shows its own pixels, never the old one's.
TEST_F(SoftwareCopyTest, ANewTextureNeverShowsTheOldPixels)
{
    Texture* picture = AddBox(nullptr, "Picture", {}, 50, 50, kWhite);
    for (int i = 0; i < 12; ++i) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        Color c = i % 2 ? Color { 0, 1, 0, 1 } : Color { 0, 0, 1, 1 };
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.R8(), c.G8(), c.B8(), 255));
        SDL_Texture* t = SDL_CreateTextureFromSurface(m_Renderer->Native(), s);
        SDL_FreeSurface(s);
        picture->SetTexture(t);
        EXPECT_TRUE(Near(PixelAfterDraw(ScreenOf(0, 0)), c)) << "picture " << i;
        picture->SetTexture(nullptr);
        SDL_DestroyTexture(t);
    }
}
