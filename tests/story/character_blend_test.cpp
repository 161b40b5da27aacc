// The game's character slot paints faces with their soft edges: a table of pixel cases, and one face
// painted into a body through the engine's painting with that rule.
#include "story/UICharacterSlot.h"
#include "story_engine/CombineTextures.h"
#include "tests/story_engine/support/StoryLayerTestSupport.h"
#include <SDL.h>
#include <gtest/gtest.h>

namespace {

struct BlendCase {
    const char* What;
    uint32_t Body;
    uint32_t Face;
    uint32_t Painted;
};

TEST(CharacterFaceBlend, APixelOfTheFaceOverThePixelOfTheBody)
{
    const BlendCase cases[] = {
        { "half a face over an opaque body gives the mean, opaque", 0xFF000000, 0x80FEFEFE, 0xFF7F7F7F },
        { "over nothing the face pixel stays as it is", 0x00123456, 0x80FEFEFE, 0x80FEFEFE },
        { "a clear face pixel leaves the body", 0xFF3060A0, 0x00FFFFFF, 0xFF3060A0 },
        { "an opaque face pixel replaces the body", 0xFF3060A0, 0xFFF0C8A0, 0xFFF0C8A0 },
        { "a faint face over a half-clear body is opaque", 0x80204060, 0x40FFFFFF, 0xFF587088 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(game::UICharacterSlot::Blend(c.Body, c.Face), c.Painted) << c.What << std::hex << " got " << game::UICharacterSlot::Blend(c.Body, c.Face);
}

TEST(CharacterFaceBlend, TheSoftEdgeOfAFaceIsPaintedNotDropped)
{
    SDL_Surface* body = storytest::MakeSurface(40, 40, 0xFF000000);
    SDL_Surface* face = storytest::MakeSurface(10, 10, 0x80FEFEFE);
    auto opaqueOnly = game::CombineTextures(body, face, 0, 0);
    auto blended = game::CombineTextures(body, face, 0, 0, &game::UICharacterSlot::Blend);
    ASSERT_TRUE(opaqueOnly.Surface && blended.Surface);
    // With no offset the face is centred on the top centre of the body (rows count from the bottom).
    EXPECT_EQ(storytest::GetPixel(opaqueOnly.Surface.get(), 20, 37), 0xFF000000u) << "the engine's rule keeps only opaque pixels";
    EXPECT_EQ(storytest::GetPixel(blended.Surface.get(), 20, 37), 0xFF7F7F7Fu);
    SDL_FreeSurface(face);
    SDL_FreeSurface(body);
}

}
