// The background layer inside the real script player (a minimal story manager of the tests, recording
// layers for the rest of the step), and a headless screenshot of a background mid-fade.
#include "engine/input/Input.h"
#include "story_engine/VNScriptReader.h"
#include "tests/story_engine/support/BackgroundTestSupport.h"
#include "tests/story_engine/support/PlayerTestSupport.h"
#include <SDL.h>

using kEFFECT = game::VNBackgroundData::kEFFECT;
using playertest::RecStoryManager;

namespace {

// Builds one step of an episode. The text and the background object are spliced in as they are,
// with no escaping, so text must hold no quotes or backslashes and bg must be a complete JSON
// value.
std::string StepJson(int index, const std::string& text, const std::string& bg)
{
    return R"({"INDEX":)" + std::to_string(index) + R"(,"SCRIPT":{"ENGLISH":")" + text + R"("},"BG":)" + bg + "}";
}

class BackgroundChainTest : public bgtest::BackgroundTest {
protected:
    void SetUp() override
    {
        BackgroundTest::SetUp();
        // The log is shared between tests, so it is emptied here to let Lines() count from zero.
        playertest::g_Log.clear();
        game::VNScriptData::SetScriptLanguage("ENGLISH");
        WritePicture("room", 64, 64, { 1, 0, 0, 1 });
        WritePicture("sky", 64, 64, { 0, 0, 1, 1 });
        // The paths written here must match the ones registered below; the layer name doubles as
        // the prefab's file name.
        for (const char* name : { "RecCharacter", "RecIllust", "RecScreenEffect", "RecScript" })
            WriteLayer(std::string("Prefabs/Test/") + name, name, 20);
        auto& p = *RecStoryManager::Instance();
        p.OnBackgroundEvent<game::UIBaseBackground>("Prefabs/UI/Story/UIBackground");
        p.OnScreenEffectEvent<playertest::RecScreenEffect>("Prefabs/Test/RecScreenEffect");
        p.OnCharacterEvent<playertest::RecCharacter>("Prefabs/Test/RecCharacter");
        p.OnIllustEvent<playertest::RecIllust>("Prefabs/Test/RecIllust");
        p.OnScriptEvent<playertest::RecScript>("Prefabs/Test/RecScript");
        m_Layer = GM().GetObject<game::UIBaseBackground>();
        ASSERT_TRUE(m_Layer);
    }
    void TearDown() override
    {
        // The event is static and outlives the fixture, so handlers left in it would still be
        // called in later tests.
        game::UIBaseVNLayer::OnFinishDirectionEvent.Clear();
        BackgroundTest::TearDown();
    }
    // Press and release go into separate frames, so a tap also moves the clock on by 2/16 s.
    void Tap()
    {
        Step(1.f / 16, [] { engine::Input::FeedPointerDown({ 300, 600 }); });
        Step(1.f / 16, [] { engine::Input::FeedPointerUp({ 300, 600 }); });
    }
    // Counts the script lines since SetUp. The log is not emptied between steps, so the number
    // grows by one with each step whose line was shown.
    int Lines() const
    {
        int n = 0;
        for (auto& entry : playertest::g_Log)
            n += entry.starts_with("Line ");
        return n;
    }
};

TEST_F(BackgroundChainTest, StepsWaitForTheBackgroundAndTouchesCompleteIt)
{
    // The four steps in turn: a one second fade, a picture that does not exist, a flicker with no
    // end of its own (DURATION -1) and a two second zoom.
    auto steps = game::VNScriptReader::ReadEpisode("[" + StepJson(1, "one", R"({"IMAGE_NAME":"room","EFFECT":2,"DURATION":1})") + ","
        + StepJson(2, "two", R"({"IMAGE_NAME":"nowhere"})") + ","
        + StepJson(3, "three", R"({"IMAGE_NAME":"sky","EFFECT":5,"DURATION":-1})") + ","
        + StepJson(4, "four", R"({"IMAGE_NAME":"sky","EFFECT":8,"DURATION":2})") + "]", "chain");
    ASSERT_TRUE(steps);
    auto& p = *RecStoryManager::Instance();
    // The steps are moved into the shared vector, so they must not be read through the optional
    // afterwards.
    p.SetEpisodeData(std::make_shared<std::vector<game::VNStoryData>>(std::move(*steps)));
    p.Play(RecStoryManager::kSCRIPT_TYPE::Script);

    EXPECT_EQ(Lines(), 0) << "the line waits for the fade";
    // 15 frames of 1/16 s make 0.9375 s, one frame short of the fade's second; the next Step
    // reaches exactly 1.
    for (int i = 0; i < 15; ++i)
        Step(1.f / 16);
    EXPECT_EQ(Lines(), 0);
    Step(1.f / 16);
    EXPECT_EQ(Lines(), 1) << "the fade's end builds the rest of the step";
    EXPECT_EQ(Texture()->Alpha(), 1);

    Tap();
    EXPECT_EQ(p.GetCurrentIndex(), 2);
    EXPECT_EQ(Lines(), 2) << "a missing picture leaves the step to go on";
    EXPECT_TRUE(m_Log.Contains("not found Textures/BG/nowhere.png"));
    EXPECT_FALSE(Texture()->Enabled());

    // This tap only starts step 3. Its line stays away for the 50 frames that follow, a little
    // over three seconds.
    Tap();
    EXPECT_EQ(p.GetCurrentIndex(), 3);
    for (int i = 0; i < 50; ++i)
        Step(1.f / 16);
    EXPECT_EQ(Lines(), 2) << "the flicker lasts until the touch";
    // A touch while an effect runs is spent on completing it; moving to step 4 takes the next tap.
    Tap();
    EXPECT_EQ(Lines(), 3) << "the touch completes the flicker and the step goes on";
    EXPECT_TRUE(Texture()->Enabled()) << "and leaves the picture visible";
    EXPECT_EQ(m_Layer->Picture()->Name, "sky");

    Tap();
    EXPECT_EQ(p.GetCurrentIndex(), 4);
    // Only a few sixteenths of the two seconds have passed, so a scale of 2 can come from the
    // touch alone.
    Step(1.f / 16);
    Tap();
    EXPECT_EQ(Widget()->LocalScale().x, 2) << "a touch during the zoom jumps to its end";
    EXPECT_EQ(Lines(), 4);
}


}

namespace {

class BackgroundScreenshotTest : public bgtest::BackgroundTest { };

TEST_F(BackgroundScreenshotTest, MidFadeShowsBothPicturesHalfAndHalf)
{
    UseScreen(720, 1280);   // the story camera is the only one: it draws render layer 8 alone
    m_MainCamera->SetClear(true, { 0, 0, 0, 1 });
    // Both pictures are as large as the screen, so the sample points near the corners are covered
    // too.
    WritePicture("red", 720, 1280, { 1, 0, 0, 1 });
    WritePicture("blue", 720, 1280, { 0, 0, 1, 1 });
    OpenLayer();
    Play("red", kEFFECT::None);
    Play("blue", kEFFECT::FadeIn, 1);
    // 8 of 16 frames put the fade at alpha 0.5: blue gives 255 * 0.5 and the red behind keeps 255
    // * (1 - 0.5), about 128 each.
    for (int i = 0; i < 8; ++i)
        Step(1.f / 16);
    ASSERT_TRUE(m_Renderer->DrawScene(*m_Scene, true));
    m_Renderer->SaveScreenshot((std::filesystem::path(testing::TempDir()) / "background_mid_fade.png").string());
    SDL_Surface* shot = m_Renderer->ReadPixels();
    ASSERT_TRUE(shot);
    for (auto [x, y] : { std::pair { 360, 640 }, { 20, 20 }, { 700, 1260 } }) {
        // Rows are pitch bytes apart, which may be more than width * 4, so the row offset must not
        // be worked out from the width.
        auto* p = static_cast<uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
        EXPECT_NEAR(p[0], 128, 3) << "red behind at half, at " << x << "," << y;
        EXPECT_NEAR(p[1], 0, 2);
        EXPECT_NEAR(p[2], 128, 3) << "blue over it at half";
    }
    SDL_FreeSurface(shot);

    // Frames 9 to 16 finish the fade, after which only blue may remain.
    for (int i = 0; i < 8; ++i)
        Step(1.f / 16);
    ASSERT_TRUE(m_Renderer->DrawScene(*m_Scene, true));
    shot = m_Renderer->ReadPixels();
    auto* p = static_cast<uint8_t*>(shot->pixels) + 640 * shot->pitch + 360 * 4;
    EXPECT_NEAR(p[0], 0, 2) << "the copy is gone at the end";
    EXPECT_NEAR(p[2], 255, 2);
    SDL_FreeSurface(shot);
}

}
