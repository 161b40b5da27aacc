/*
 * Follows the illustration layer over several steps: which slots stay, which go back to the pool,
 * and when a step reports its end. Each test plays its steps with Show, lets frames run with
 * RunToEnd, and then looks at the slots and at the count in m_Ends. Pictures stay on screen until
 * a step without illustrations or the end of a clip empties the layer. Missing files must be
 * logged and still let the step end. The last test draws a scene and samples its pixels.
 */
#include "tests/story_engine/illust_screenshot.h"
#include "tests/story_engine/illust_support.h"
#include <algorithm>

namespace illusttest {
namespace {

using kEFFECT = game::VNIllustData::kEFFECT;
using kTYPE = game::VNIllustData::kTYPE;

game::VNIllustData Video(const std::string& name)
{
    game::VNIllustData d;
    d.TYPE = kTYPE::Video;
    d.IMAGE_NAME = name;
    return d;
}

TEST_F(IllustTest, IllustrationsAreKeptMovedAndRemovedByNameAcrossSteps)
{
    Show({ Illust("red", kEFFECT::None, 0, 0, -100, 0) });
    EXPECT_EQ(m_Ends, 1) << "a picture without effect ends in the call";
    // The raw pointer is kept to prove identity: later steps must find the same slot object, not
    // an equal one.
    auto* red = Slot(0);
    ASSERT_TRUE(red);

    // Step 2 names only blue: red stays on screen with it.
    Show({ Illust("blue", kEFFECT::None, 0, 0, 100, 50) });
    ASSERT_EQ(m_Layer->Slots().size(), 2u);
    // Slots keep the order in which they were first shown, so blue is added behind red.
    EXPECT_EQ(Slot(0), red);
    EXPECT_TRUE(red->GetNode()->ActiveInHierarchy());
    EXPECT_TRUE(Slot(1)->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(Slot(1)->CacheTransform()->LocalPosition().y, 50);

    // Step 3 names red again, moved and fading out: the same slot does it, and it stays, transparent.
    Show({ Illust("red", kEFFECT::FadeOut, 1, 0, 200, 0) });
    EXPECT_EQ(Slot(0), red);
    EXPECT_EQ(red->CacheTransform()->LocalPosition().x, 200);
    RunToEnd();
    // Fading out does not release a slot. Red is transparent but still counted, and a later step
    // could name it again.
    EXPECT_EQ(m_Layer->Slots().size(), 2u);
    EXPECT_EQ(red->m_Texture->Alpha(), 0);

    // A step without illustrations returns both and reports its end at once.
    int before = m_Ends;
    Show({});
    EXPECT_EQ(m_Ends, before + 1);
    EXPECT_TRUE(m_Layer->Slots().empty());
    EXPECT_FALSE(m_Layer->GetNode()->ActiveSelf());
    // The pointer may still be read here because the slot is pooled and not destroyed.
    EXPECT_FALSE(red->GetNode()->ActiveSelf()) << "back in the pool, hidden";
}

TEST_F(IllustTest, SlotReusedByNameKeepsItsStateAndAPooledSlotStartsClean)
{
    Show({ Illust("red", kEFFECT::ZoomIn, 1) });
    RunToEnd();
    Show({ Illust("red") });
    // ZoomIn without a VALUE ends at 2. Naming red again without an effect sets nothing back, so
    // the scale stays there.
    EXPECT_FLOAT_EQ(Slot(0)->CacheTransform()->LocalScale().x, 2) << "kept from its last effect";

    Show({ Illust("red", kEFFECT::FadeInOut, 1) });
    RunToEnd();
    EXPECT_EQ(Slot(0)->m_Texture->GetColor().r, 0) << "FadeInOut leaves the picture black";
    EXPECT_EQ(Slot(0)->m_Texture->Alpha(), 1) << "black, not transparent";
    // The empty step is what sends red to the pool. Without it blue would get a second slot, and
    // Slot(0) would still be the black, zoomed red one.
    Show({});
    Show({ Illust("blue") });
    auto c = Slot(0)->m_Texture->GetColor();
    EXPECT_EQ(c.r, 1);
    EXPECT_EQ(c.g, 1);
    EXPECT_FLOAT_EQ(Slot(0)->CacheTransform()->LocalScale().x, 1);
    EXPECT_EQ(Slot(0)->m_Texture->Width(), 40) << "size from the picture's pixels";
}

TEST_F(IllustTest, MissingPictureIsLoggedAndTheStepGoesOn)
{
    Show({ Illust("nowhere", kEFFECT::FadeIn, 1) });
    // The fade runs its time although there is no picture to show, and its end is reported as
    // usual.
    RunToEnd();
    EXPECT_EQ(m_Ends, 1);
    EXPECT_FALSE(Slot(0)->m_Texture->Enabled());
    EXPECT_TRUE(m_Log.Contains("Textures/Illust/nowhere"));
}

TEST_F(IllustTest, VideoPlaysToItsEndUntouchableThenTheLayerEmpties)
{
    std::filesystem::create_directories(m_Temp / "Textures/Illust");
    // The clip is copied to where the layer looks for its files, under the same folder as the
    // pictures.
    std::filesystem::copy_file(std::filesystem::path(QUILLORY_BUILD_DIR) / "test-data/video/frames.mp4", m_Temp / "Textures/Illust/clip.mp4");
    Show({ Video("clip") });
    auto* slot = Slot(0);
    ASSERT_TRUE(slot);
    EXPECT_FALSE(slot->m_Texture->Enabled());
    // Half a second of frames gives the clip time to deliver its first picture to the widget.
    for (int i = 0; i < 4; ++i)
        Step(kDt);
    EXPECT_TRUE(slot->m_TextureOfVideo->CodeTexture()) << "the clip's frames reach the widget";
    EXPECT_TRUE(slot->m_TextureOfVideo->Enabled());
    EXPECT_EQ(slot->m_TextureOfVideo->Width(), 160);
    m_Layer->FinishDirection();
    EXPECT_EQ(m_Ends, 0) << "a touch does not cut a clip short";
    EXPECT_TRUE(m_Layer->IsEnableDirection());

    // The test clip lasts 2 s.
    int frames = 4 + RunToEnd();
    EXPECT_EQ(m_Ends, 1);
    EXPECT_GE(frames, 16);
    EXPECT_TRUE(m_Layer->Slots().empty());
    EXPECT_FALSE(m_Layer->GetNode()->ActiveSelf());
    EXPECT_FALSE(m_Layer->EnableDirection());
}

TEST_F(IllustTest, MissingClipIsLoggedAndTheStepGoesOn)
{
    Show({ Video("lost") });
    // Five frames are the most a missing clip may hold the step.
    RunToEnd(5);
    EXPECT_EQ(m_Ends, 1);
    EXPECT_TRUE(m_Layer->Slots().empty());
    EXPECT_TRUE(m_Log.Contains("lost.mp4"));
}

TEST_F(IllustTest, ScreenshotOfTwoIllustrationsOneZoomed)
{
    WritePicture("Textures/Illust/square_red.png", 200, 200, 255, 0, 0);
    WritePicture("Textures/Illust/square_blue.png", 100, 100, 0, 0, 255);
    // Positions count from the middle of the 720 × 1280 screen: 360 − 150 = 210 and 360 + 150 =
    // 510, both at y = 640.
    Show({ Illust("square_red", kEFFECT::None, 0, 0, -150, 0), Illust("square_blue", kEFFECT::ZoomIn, 1, 2, 150, 0) });
    RunToEnd();
    SDL_Surface* pixels = illusttest::TakeScreenshot(*m_Renderer, *m_Scene, "illust_two_one_zoomed");
    ASSERT_TRUE(pixels);
    auto isRed = [](SDL_Color c) { return c.r > 200 && c.g < 40 && c.b < 40; };
    auto isBlue = [](SDL_Color c) { return c.b > 200 && c.r < 40 && c.g < 40; };
    // Red: 200 × 200 around (210, 640). Blue: 100 × 100 zoomed to 200 × 200 around (510, 640).
    EXPECT_TRUE(isRed(PixelAt(pixels, 210, 640)));
    EXPECT_TRUE(isRed(PixelAt(pixels, 120, 550)));
    EXPECT_TRUE(isBlue(PixelAt(pixels, 510, 640)));
    // The point is 90 right of and 80 below the middle of blue: beyond its own half size of 50,
    // within the zoomed 100.
    EXPECT_TRUE(isBlue(PixelAt(pixels, 600, 720))) << "outside the unzoomed picture, inside the zoomed one";
    // Both points lie 110 from a middle, just past the edges at x = 610 for blue and x = 310 for
    // red.
    EXPECT_FALSE(isBlue(PixelAt(pixels, 620, 640)));
    EXPECT_FALSE(isRed(PixelAt(pixels, 320, 640)));
    SDL_FreeSurface(pixels);
}

}
}
