// The illustration layer played by the real script player: the line waits for the effects, a touch
// completes them, and a missing clip leaves the step to go on.
#include "story_engine/UIBaseIllust.h"
#include "tests/story_engine/support/PlayerTestSupport.h"
#include <SDL.h>
#include <SDL_image.h>

using namespace playertest;

namespace {

// Runs UIBaseIllust inside the real player, so the order of effect, touch and line is checked end
// to end; the other layers' calls are read back from the recorded log.
class IllustChainTest : public PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        UseScreen(720, 1280);
        UseGameResources();
        game::VNTools::ResourcePath = game::VNTools::kRESOURCE_PATH::ResourcesFolder;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        std::filesystem::create_directories(m_Temp / "Textures/Illust");
        ASSERT_EQ(IMG_SavePNG(s, (m_Temp / "Textures/Illust/door.png").string().c_str()), 0);
        SDL_FreeSurface(s);
        // The recording illustration layer goes first and the real one is then opened through the
        // player's own event, so that the player drives the layer held in m_Layer.
        GM().Pop<RecIllust>();
        Player().OnIllustEvent<game::UIBaseIllust>("Prefabs/UI/Story/UIIllust");
        m_Layer = GM().GetObject<game::UIBaseIllust>();
        ASSERT_TRUE(m_Layer);
    }
    void TearDown() override
    {
        game::VNTools::Initialization();
        PlayerTest::TearDown();
    }
    game::UIBaseIllust* m_Layer { nullptr };
};

TEST_F(IllustChainTest, LineWaitsForTheEffectATouchCompletesItAndAMissingClipGoesOn)
{
    Load(R"([{"INDEX":1,"ILLUST":{"IMAGE_NAME":"door","EFFECT":2,"DURATION":1},"SCRIPT":{"ENGLISH":"a door"}},)"
         R"({"INDEX":2,"ILLUST":[{"IMAGE_NAME":"door"},{"TYPE":2,"IMAGE_NAME":"gone"}],"SCRIPT":{"ENGLISH":"after the clip"}},)"
         R"({"INDEX":3,"SCRIPT":{"ENGLISH":"plain"}}])");
    Player().Play(RecStoryManager::kSCRIPT_TYPE::Script);
    // Three frames make 0.375 s of a 1 s effect, so the line must still be held back.
    for (int i = 0; i < 3; ++i)
        Step(0.125f);
    EXPECT_TRUE(Calls("Line").empty()) << "the line waits for the fade";
    EXPECT_TRUE(Player().IsEnableDirection());
    // This tap completes the running effect and does not move on: the line of step 1 appears and
    // the picture is fully opaque.
    Tap();
    EXPECT_EQ(Calls("Line"), std::vector<std::string> { "Line a door" });
    EXPECT_EQ(m_Layer->Slots()[0]->m_Texture->Alpha(), 1);

    ClearLog();
    // The second tap goes to step 2, which names a picture and then a clip with no file. No Step
    // call follows, so the line must come without further frames.
    Tap();
    EXPECT_EQ(Calls("Line"), std::vector<std::string> { "Line after the clip" }) << "a missing clip does not hold the step";
    EXPECT_TRUE(m_Layer->Slots().empty()) << "after a clip the layer is emptied";
    EXPECT_TRUE(m_Log.Contains("gone.mp4"));

    ClearLog();
    Tap();
    EXPECT_EQ(Calls("Line"), std::vector<std::string> { "Line plain" });
    EXPECT_FALSE(m_Layer->GetNode()->ActiveSelf());
}

}
