// CombineTextures against small hand-made pictures: where the face lands for odd and even sizes, what
// is copied (never column 0, only fully opaque pixels), the result's size and format, and a face that
// reaches outside the body.
#include "story_engine/CombineTextures.h"
#include "tests/story_engine/support/StoryLayerTestSupport.h"
#include <gtest/gtest.h>

using namespace storytest;

namespace {

constexpr uint32_t kBody = 0xFF203040;
constexpr uint32_t kFace = 0xFFE0C0A0;

struct Landing {
    int bodyW, bodyH, faceW, faceH, x, y;
    int column, row;   // expected lower-left corner of the face on the body
};

void PrintTo(const Landing& c, std::ostream* os)
{
    *os << "body " << c.bodyW << "x" << c.bodyH << ", face " << c.faceW << "x" << c.faceH << " moved (" << c.x << ", " << c.y << ")";
}

class CombineTexturesLanding : public testing::TestWithParam<Landing> { };

}

TEST_P(CombineTexturesLanding, FaceCornerLandsWhereTheFormulaSays)
{
    const Landing c = GetParam();
    SDL_Surface* body = MakeSurface(c.bodyW, c.bodyH, kBody);
    SDL_Surface* face = MakeSurface(c.faceW, c.faceH, kFace);
    auto result = game::CombineTextures(body, face, c.x, c.y);
    ASSERT_NE(result.Surface.get(), nullptr);
    EXPECT_EQ(result.SkippedPixels, 0u);
    // Column 0 is never copied, so the painted block starts one column right of the landing column.
    for (int j = 0; j < c.bodyH; ++j)
        for (int i = 0; i < c.bodyW; ++i) {
            const bool inFace = i >= c.column + 1 && i < c.column + c.faceW && j >= c.row && j < c.row + c.faceH;
            ASSERT_EQ(GetPixel(result.Surface.get(), i, j), inFace ? kFace : kBody) << "pixel " << i << "," << j;
        }
    EXPECT_EQ(GetPixel(body, c.column + 1, c.row), kBody) << "the body picture itself is untouched";
    SDL_FreeSurface(body);
    SDL_FreeSurface(face);
}

// ox = ceil((bodyW - faceW) / 2) + x; oy = ceil(bodyH - faceH / 2) + ((bodyH + faceH) mod 2) + y.
INSTANTIATE_TEST_SUITE_P(OddAndEvenSizes, CombineTexturesLanding,
    testing::Values(Landing { 10, 12, 4, 4, 0, -6, 3, 4 },      // even, even: ox 3, oy 10 - 6
        Landing { 11, 12, 4, 4, 0, -6, 4, 4 },                    // odd body width: ceil(3.5) = 4
        Landing { 10, 11, 4, 3, 0, -6, 3, 4 },                    // odd body height, odd face: ceil(9.5) + 0 - 6
        Landing { 10, 12, 4, 3, 0, -6, 3, 6 },                    // even body, odd face height: ceil(10.5) + 1 - 6
        Landing { 10, 11, 4, 4, 0, -6, 3, 4 },                    // odd body, even face: 9 + 1 - 6
        Landing { 10, 12, 3, 4, 2, -7, 6, 3 }),                   // odd face width, offsets: ceil(3.5) + 2
    [](const testing::TestParamInfo<Landing>& info) {
        const Landing& c = info.param;
        auto number = [](int v) { return (v < 0 ? "Minus" : "") + std::to_string(std::abs(v)); };
        return "Body" + std::to_string(c.bodyW) + "x" + std::to_string(c.bodyH) + "Face" + std::to_string(c.faceW) + "x" + std::to_string(c.faceH)
            + "Moved" + number(c.x) + "And" + number(c.y);
    });

TEST(CombineTextures, OnlyFullyOpaqueFacePixelsReplaceTheBody)
{
    SDL_Surface* body = MakeSurface(8, 8, kBody);
    SDL_Surface* face = MakeSurface(4, 4, 0x00000000);
    SetPixel(face, 1, 0, 0xFFFF0000);  // alpha 1: copied
    SetPixel(face, 2, 0, 0xFC00FF00);  // alpha 0.99: the body stays
    SetPixel(face, 3, 0, 0x800000FF);  // half transparent: no blending, the body stays
    SetPixel(face, 0, 1, 0xFFFFFFFF);  // column 0: never copied, even opaque
    auto result = game::CombineTextures(body, face, 0, -4);   // corner at (2, 2)
    ASSERT_NE(result.Surface.get(), nullptr);
    EXPECT_EQ(GetPixel(result.Surface.get(), 3, 2), 0xFFFF0000u);
    EXPECT_EQ(GetPixel(result.Surface.get(), 4, 2), kBody);
    EXPECT_EQ(GetPixel(result.Surface.get(), 5, 2), kBody);
    EXPECT_EQ(GetPixel(result.Surface.get(), 2, 3), kBody);
    EXPECT_EQ(result.Surface->w, 8);
    EXPECT_EQ(result.Surface->h, 8);
    EXPECT_EQ(result.Surface->format->format, SDL_PIXELFORMAT_ARGB8888);
    SDL_FreeSurface(body);
    SDL_FreeSurface(face);
}

TEST(CombineTextures, ConvertsOtherFormatsToArgb)
{
    SDL_Surface* body = SDL_CreateRGBSurfaceWithFormat(0, 6, 5, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(body, nullptr, SDL_MapRGBA(body->format, 10, 20, 30, 255));
    SDL_Surface* face = MakeSurface(2, 2, kFace);
    auto result = game::CombineTextures(body, face, 0, 0);
    ASSERT_NE(result.Surface.get(), nullptr);
    EXPECT_EQ(result.Surface->format->format, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(result.Surface->w, 6);
    EXPECT_EQ(result.Surface->h, 5);
    EXPECT_EQ(GetPixel(result.Surface.get(), 0, 0), 0xFF0A141Eu);
    SDL_FreeSurface(body);
    SDL_FreeSurface(face);
}

TEST(CombineTextures, PixelsOutsideTheBodyAreSkippedAndCounted)
{
    SDL_Surface* body = MakeSurface(6, 6, kBody);
    SDL_Surface* face = MakeSurface(4, 4, kFace);
    // Corner at column ceil(1) + 3 = 4, row 6 - 2 + 0 - 3 = 1: face columns 1..3 land on 5..7, so
    // columns 6 and 7 fall outside for every row.
    auto result = game::CombineTextures(body, face, 3, -3);
    ASSERT_NE(result.Surface.get(), nullptr);
    EXPECT_EQ(result.SkippedPixels, 2u * 4u);
    for (int j = 1; j < 5; ++j)
        EXPECT_EQ(GetPixel(result.Surface.get(), 5, j), kFace) << "row " << j;
    EXPECT_EQ(GetPixel(result.Surface.get(), 4, 1), kBody);

    // No offset centres the face on the top edge: its upper two rows fall above the picture.
    result = game::CombineTextures(body, face, 0, 0);
    ASSERT_NE(result.Surface.get(), nullptr);
    EXPECT_EQ(result.SkippedPixels, 3u * 2u);
    EXPECT_EQ(GetPixel(result.Surface.get(), 2, 5), kFace);
    SDL_FreeSurface(body);
    SDL_FreeSurface(face);
}

TEST(CombineTextures, MissingPictureGivesNothing)
{
    SDL_Surface* body = MakeSurface(4, 4, kBody);
    EXPECT_EQ(game::CombineTextures(body, nullptr, 0, 0).Surface, nullptr);
    EXPECT_EQ(game::CombineTextures(nullptr, body, 0, 0).Surface, nullptr);
    SDL_FreeSurface(body);
}
