/*
 * Checks SoftwarePictures, which reads SDL textures back into ARGB pixels and keeps scaled copies
 * of them. The fixture owns an offscreen renderer and the textures made on it; Make paints a known
 * pattern into a texture, and the tests compare what Find and Scaled hand back with that pattern
 * or with a direct ScalePicture call. A frame here is Find, then Scaled, then EndFrame, and the
 * state kept between frames decides whether a scaled copy exists.
 */
#include "engine/render/Renderer.h"
#include "engine/render/SoftwarePictures.h"
#include <SDL.h>
#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {

class SoftwarePicturesTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_Renderer = Renderer::CreateOffscreen(64, 64);
        ASSERT_TRUE(m_Renderer);
    }
    void TearDown() override
    {
        // This body runs while m_Renderer still exists, so the textures go before the renderer
        // that created them; SDL frees a renderer's textures along with it, and destroying them
        // afterwards would be too late.
        for (SDL_Texture* t : m_Made)
            SDL_DestroyTexture(t);
    }

    /// A 16 × 8 texture of `format` whose ARGB pixels are `Word(x, y, alpha)`.
    SDL_Texture* Make(Uint32 format, int access, uint32_t alpha)
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x)
                static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = Word(x, y, alpha);
        // The pattern is painted once in ARGB and then converted, so one Word formula gives the
        // expected pixels for every texture format.
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, format, 0);
        SDL_Texture* t = SDL_CreateTexture(m_Renderer->Native(), format, access, 16, 8);
        SDL_UpdateTexture(t, nullptr, converted->pixels, converted->pitch);
        SDL_FreeSurface(converted);
        SDL_FreeSurface(s);
        m_Made.push_back(t);
        return t;
    }
    // Alpha applies to column 3 alone; the other columns are opaque. Word(3, 2, 90) is 0x5A2D3C07:
    // alpha 90, red 45, green 60, blue 7. With x up to 15 and y up to 7, red and green stay within
    // a byte.
    static uint32_t Word(int x, int y, uint32_t alpha) { return ((x == 3 ? alpha : 255u) << 24) | uint32_t(x * 15 << 16) | uint32_t(y * 30 << 8) | 7u; }

    std::unique_ptr<Renderer> m_Renderer;
    std::vector<SDL_Texture*> m_Made;
};

}

TEST_F(SoftwarePicturesTest, ReadsStaticTexturesBackAsTheyWereMade)
{
    struct Case {
        const char* Name;
        Uint32 Format;
        uint32_t Alpha;   // of column 3
        bool Translucent;
    };
    // The case with alpha 0 also shows that colour survives under clear pixels, since the whole
    // word is compared. The format without alpha must read back as 255.
    const Case kCases[] = {
        { "opaque", SDL_PIXELFORMAT_ARGB8888, 255, false },
        { "one soft column", SDL_PIXELFORMAT_ARGB8888, 90, true },
        { "another layout", SDL_PIXELFORMAT_ABGR8888, 0, true },
        { "no alpha channel", SDL_PIXELFORMAT_RGB888, 255, false },
    };
    SoftwarePictures pictures(m_Renderer->Native());
    for (const Case& c : kCases) {
        SoftwarePictures::Picture p;
        ASSERT_TRUE(pictures.Find(Make(c.Format, SDL_TEXTUREACCESS_STATIC, c.Alpha), p)) << c.Name;
        EXPECT_EQ(p.Translucent, c.Translucent) << c.Name;
        ASSERT_EQ(p.Pixels.Width, 16);
        ASSERT_EQ(p.Pixels.Height, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(p.Pixels.Row(y)[x], Word(x, y, c.Alpha)) << c.Name << " at " << x << "," << y;
    }
    SoftwarePictures::Picture p;
    EXPECT_FALSE(pictures.Find(Make(SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 255), p))
        << "a streaming texture changes under us: SDL draws it";
}

// A picture held at one scale is scaled once; one whose scale keeps changing is never held; pictures
// that were not drawn in a frame are let go.
TEST_F(SoftwarePicturesTest, HoldsAScaledCopyOnlyOfAPictureKeptAtOneScale)
{
    SoftwarePictures pictures(m_Renderer->Native());
    SDL_Texture* t = Make(SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 128);
    SoftwarePictures::Picture p;
    const PixelBox whole { 0, 0, 16, 8 };
    // Plays one drawn frame. The returned pointer is compared with null and not read, because
    // EndFrame has already run by then.
    auto frame = [&](int w, int h) {
        pictures.Find(t, p);
        const PixelView* held = pictures.Scaled(t, whole, w, h, true);
        pictures.EndFrame();
        return held;
    };
    // The sizes 40x20, 41x20 and 42x21 each differ from the frame before, so no copy is held; the
    // repeated 42x21 is the first match.
    EXPECT_EQ(frame(40, 20), nullptr) << "a first frame at a scale";
    EXPECT_EQ(frame(41, 20), nullptr) << "a zoom";
    EXPECT_EQ(frame(42, 21), nullptr);
    EXPECT_NE(frame(42, 21), nullptr) << "the second frame at one scale";
    pictures.Find(t, p);
    const PixelView* held = pictures.Scaled(t, whole, 42, 21, true);
    ASSERT_NE(held, nullptr);
    std::vector<uint32_t> expected;
    ScalePicture(p.Pixels, whole, 42, 21, true, expected);
    // The held copy is read as 42 * 21 = 882 words in a row, so its rows must follow one another
    // without padding.
    EXPECT_EQ(std::vector<uint32_t>(held->Pixels, held->Pixels + 42 * 21), expected);
    EXPECT_EQ(pictures.Scaled(t, whole, 42, 21, false), nullptr) << "another filter is another copy";
    // This closes a frame in which the picture was looked up, so it still counts. The next
    // EndFrame closes a frame with no lookup, and the picture goes.
    pictures.EndFrame();

    EXPECT_EQ(pictures.Count(), 1u);
    pictures.EndFrame();
    EXPECT_EQ(pictures.Count(), 0u) << "not drawn in a frame";
}
