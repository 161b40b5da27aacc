// A nine-sliced sprite of one solid colour, cut from the middle of a sheet whose other pixels are
// transparent (as an atlas region is), drawn off-screen at whole and odd scales and places: every
// pixel inside the drawn rectangle is the sprite's colour, so no piece border lets the background
// through (a seam) or blends in the sheet's transparent surround, with nearest and bilinear filtering.
#include "engine/render/RenderTestScene.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Sprite.h"
#include <cmath>
#include <ostream>

using namespace engine;

namespace {

struct SlicedCase {
    const char* Name;
    float Scale;
    Vec2 At;          ///< the node's position, world units (one unit per pixel before the scale)
    Vec2 Size;        ///< the widget's size in its own units
    bool Bilinear;
};

void PrintTo(const SlicedCase& c, std::ostream* os) { *os << c.Name; }

class SlicedSpriteTest : public enginetest::RenderTestScene, public testing::WithParamInterface<SlicedCase> {
protected:
    static constexpr Color kFill { 0.9f, 0.5f, 0.2f, 1 };
    static constexpr Color kEnd { 0.1f, 0.3f, 0.9f, 1 };

    void SetUp() override
    {
        RenderTestScene::SetUp();
        // A 24 × 24 sprite with 7-pixel borders at (4, 4) of a 64 × 32 transparent sheet, and beside it
        // a gauge of the same size whose right border is another colour (its end).
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
        SDL_Rect frame { 4, 4, 24, 24 };
        SDL_FillRect(s, &frame, SDL_MapRGBA(s->format, kFill.R8(), kFill.G8(), kFill.B8(), 255));
        SDL_Rect gauge { 36, 4, 24, 24 };
        SDL_FillRect(s, &gauge, SDL_MapRGBA(s->format, kFill.R8(), kFill.G8(), kFill.B8(), 255));
        SDL_Rect end { 53, 4, 7, 24 };
        SDL_FillRect(s, &end, SDL_MapRGBA(s->format, kEnd.R8(), kEnd.G8(), kEnd.B8(), 255));
        std::filesystem::create_directories(m_Dir / "Atlases");
        ASSERT_EQ(IMG_SavePNG(s, (m_Dir / "Atlases/Sliced.png").string().c_str()), 0);
        SDL_FreeSurface(s);
        WriteFile("Atlases/Sliced.json", R"({"sprites": {"box": [4, 4, 24, 24, 7, 7, 7, 7], "gauge": [36, 4, 24, 24, 7, 7, 7, 7]}})");
    }
    void TearDown() override
    {
        Atlas::ClearCache();
        RenderTestScene::TearDown();
    }
};

TEST_P(SlicedSpriteTest, PiecesMeetWithoutSeams)
{
    const SlicedCase& c = GetParam();
    Node* n = m_Scene.CreateRoot("Box");
    n->SetLocalPosition({ c.At.x, c.At.y, 0 });
    n->SetLocalScale({ c.Scale, c.Scale, 1 });
    auto* sprite = n->AddComponent<Sprite>();
    sprite->SetSprite("Atlases/Sliced", "box");
    sprite->SetSliced(true);
    sprite->SetSize(c.Size.x, c.Size.y);
    SDL_Texture* sheet = m_Renderer->Textures().Get("Atlases/Sliced.png");
    ASSERT_NE(sheet, nullptr);
    SDL_SetTextureScaleMode(sheet, c.Bilinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // Drawn twice: the second frame draws from the copies scaled once for the pieces.
    for (int frame = 0; frame < 2; ++frame) {
        m_Renderer->DrawScene(m_Scene, true);
        SDL_Surface* shot = m_Renderer->ReadPixels();
        ASSERT_NE(shot, nullptr);
        Vec2 topLeft = ScreenOf(c.At.x - c.Size.x * c.Scale / 2, c.At.y + c.Size.y * c.Scale / 2);
        Vec2 bottomRight = ScreenOf(c.At.x + c.Size.x * c.Scale / 2, c.At.y - c.Size.y * c.Scale / 2);
        int x0 = int(std::ceil(topLeft.x)), y0 = int(std::ceil(topLeft.y));
        int x1 = int(std::floor(bottomRight.x)), y1 = int(std::floor(bottomRight.y));
        ASSERT_GT(x1 - x0, 10);
        int wrong = 0;
        std::string first;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                auto* p = static_cast<uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
                if (!enginetest::Near({ p[0], p[1], p[2], p[3] }, kFill, 2) && wrong++ == 0)
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(p[0]) + ","
                        + std::to_string(p[1]) + "," + std::to_string(p[2]);
            }
        SDL_FreeSurface(shot);
        EXPECT_EQ(wrong, 0) << "frame " << frame << ": pixels of " << x0 << ".." << x1 << " × " << y0 << ".." << y1
                            << " not the sprite's colour, the first " << first;
    }
}

// A gauge filled part way: the picture's right end is drawn where the fill stops (a clean round end,
// not the stretched picture cut through), and nothing of it lies beyond.
TEST_F(SlicedSpriteTest, AFilledGaugeEndsWithItsOwnRightEdge)
{
    Node* n = m_Scene.CreateRoot("Gauge");
    auto* sprite = n->AddComponent<Sprite>();
    sprite->SetSprite("Atlases/Sliced", "gauge");
    sprite->SetSliced(true);
    sprite->SetSize(200, 40);
    sprite->SetFillAmount(0.3f);
    m_Renderer->DrawScene(m_Scene, true);
    SDL_Surface* shot = m_Renderer->ReadPixels();
    ASSERT_NE(shot, nullptr);
    auto at = [&](float x) {
        Vec2 p = ScreenOf(x, 0);
        auto* px = static_cast<uint8_t*>(shot->pixels) + int(p.y) * shot->pitch + int(p.x) * 4;
        return SDL_Color { px[0], px[1], px[2], px[3] };
    };
    auto near = [](SDL_Color c, Color want) { return enginetest::Near({ c.r, c.g, c.b, c.a }, want, 2); };
    // The box runs from -100 to 100; the fill to -100 + 60 = -40, its end from -47 to -40.
    EXPECT_TRUE(near(at(-80), kFill));
    EXPECT_TRUE(near(at(-44), kEnd)) << "the fill's end is not the picture's right edge";
    EXPECT_FALSE(near(at(-20), kFill) || near(at(-20), kEnd)) << "the fill is drawn beyond its amount";
    EXPECT_FALSE(near(at(95), kEnd)) << "the picture's end is drawn at the box's end, not the fill's";
    SDL_FreeSurface(shot);
}

INSTANTIATE_TEST_SUITE_P(Scales, SlicedSpriteTest,
    testing::Values(SlicedCase { "Whole", 1, { 0, 0 }, { 120, 60 }, false },
        SlicedCase { "OneAndAHalf", 1.5f, { 0.25f, -0.4f }, { 83, 47 }, false },
        SlicedCase { "OneAndAHalfBilinear", 1.5f, { 0.25f, -0.4f }, { 83, 47 }, true },
        SlicedCase { "Odd", 1.37f, { 3.3f, 7.7f }, { 101, 59 }, false },
        SlicedCase { "OddBilinear", 1.37f, { 3.3f, 7.7f }, { 101, 59 }, true },
        SlicedCase { "Shrunk", 0.7f, { -0.45f, 0.45f }, { 131, 77 }, true },
        SlicedCase { "SmallerThanItsBorders", 2.3f, { 0.6f, 0.6f }, { 11, 9 }, false }),
    [](const auto& info) { return std::string(info.param.Name); });

}
