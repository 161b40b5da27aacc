// The character and screen-effect layers played by the real script player: touches complete the
// character's fade and the shake before the line, then advance; a missing picture leaves the step
// going on; auto-play shakes for one second.
#include "shell/PoolManager.h"
#include "story_engine/UIBaseCharacter.h"
#include "story_engine/UIBaseScreenEffect.h"
#include "story_engine/VNTools.h"
#include "tests/story_engine/support/PlayerTestSupport.h"
#include "tests/story_engine/support/StoryLayerTestSupport.h"

using namespace playertest;
using Type = game::VNScriptManager<RecStoryManager>::kSCRIPT_TYPE;

namespace {

// A three-step episode runs through the story player with the character and screen-effect layers
// attached, and touches and frames move it along. SetUp writes the pictures, has the player create
// both layers and then looks them up, so the lookups must follow the two event calls. The tests
// load the episode, start it, and compare the slots, the camera position and the recorded line
// calls after each touch. The resource path is static state shared with other tests, which is why
// TearDown resets VNTools.
class CharacterChainTest : public PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        UseScreen(720, 1280);
        UseGameResources();
        m_Camera = storytest::AddStoryCamera(m_UIRoot);
        game::VNTools::ResourcePath = game::VNTools::kRESOURCE_PATH::ResourcesFolder;
        game::PoolManager::Instance()->Initialization(game::kTAG::UIRoot);
        storytest::WriteCharacterPictures(m_Temp);
        storytest::WritePng(m_Temp, "Textures/ScreenEffect/rain.png", storytest::MakeSurface(720, 1280, 0xFF40C080));
        Player().OnCharacterEvent<game::UIBaseCharacter>("Prefabs/UI/Story/UICharacter");
        Player().OnScreenEffectEvent<game::UIBaseScreenEffect>("Prefabs/UI/Story/UIScreenEffect");
        m_Character = GM().GetObject<game::UIBaseCharacter>();
        m_Effect = GM().GetObject<game::UIBaseScreenEffect>();
        // A missing layer stops the test here, before its body uses the pointers.
        ASSERT_TRUE(m_Character && m_Effect);
    }
    void TearDown() override
    {
        game::VNTools::Initialization();
        PlayerTest::TearDown();
    }

    engine::Node* m_Camera { nullptr };
    game::UIBaseCharacter* m_Character { nullptr };
    game::UIBaseScreenEffect* m_Effect { nullptr };
};

// Step 1 starts a fade and an unlimited shake together, step 2 asks for a body picture that was
// not written and has no screen effect, and step 3 has no character, which empties the slots.
const std::string kEpisode = R"([
 {"INDEX":1,"CHARACTER":{"CODE":3,"BODY":2,"FACE":4,"EFFECT":2},"SCREEN_EFFECT":{"IMAGE_NAME":"rain","EFFECT":21,"DURATION":-1},"SCRIPT":{"ENGLISH":"one"}},
 {"INDEX":2,"CHARACTER":{"CODE":3,"BODY":9},"SCRIPT":{"ENGLISH":"two"}},
 {"INDEX":3,"SCRIPT":{"ENGLISH":"three"}}
])";

}

TEST_F(CharacterChainTest, TouchesCompleteTheEffectsThenAdvance)
{
    Load(kEpisode);
    Player().Play(Type::Script);
    // Twenty frames end inside the fade, so alpha is strictly between 0 and 1 and the line has not
    // been called.
    for (int i = 0; i < 20; ++i)
        Step();
    EXPECT_EQ(Calls("Line"), std::vector<std::string> {}) << "the line waits for the character";
    ASSERT_EQ(m_Character->Slots().size(), 1u);
    auto* slot = m_Character->Slots().front();
    EXPECT_GT(slot->m_TextureOfBody->Alpha(), 0.f);
    EXPECT_LT(slot->m_TextureOfBody->Alpha(), 1.f);
    EXPECT_TRUE(m_Effect->IsEnableDirection()) << "the shake runs until the touch";

    // This touch is spent on finishing the effects: alpha jumps to 1, the camera returns to its
    // origin and the line starts, but the step stays the same.
    Tap();
    EXPECT_EQ(slot->m_TextureOfBody->Alpha(), 1.f);
    EXPECT_EQ(m_Camera->LocalPosition(), (engine::Vec3 {}));
    EXPECT_FALSE(m_Effect->IsEnableDirection());
    EXPECT_EQ(Calls("Line"), (std::vector<std::string> { "Line one" }));

    // Nothing is left to finish, so this touch moves on to step 2.
    Tap();
    EXPECT_EQ(Player().GetCurrentIndex(), 2);
    EXPECT_TRUE(m_Log.Contains("Textures/Character/Char_3/body_9.png")) << "the missing body is named";
    EXPECT_EQ(Calls("Line").back(), "Line two") << "the step goes on without it";
    EXPECT_FALSE(m_Effect->GetNode()->ActiveSelf()) << "a step without screen effect removes the overlay";

    Tap();
    EXPECT_EQ(Player().GetCurrentIndex(), 3);
    EXPECT_TRUE(m_Character->Slots().empty());
    EXPECT_EQ(Calls("Line").back(), "Line three");
}

TEST_F(CharacterChainTest, AutoPlayShakesForOneSecond)
{
    Load(kEpisode);
    Player().SetAuto(game::kAUTO::Fast);
    Player().Play(Type::Script);
    EXPECT_EQ(m_Effect->Data().DURATION, 1.f) << "auto-play writes -1 as 1";
    // A shake can pass through the origin on a given frame, so movement is collected over 30
    // frames instead of being read once.
    bool moved = false;
    for (int i = 0; i < 30; ++i) {
        Step();
        moved = moved || !(m_Camera->LocalPosition() == engine::Vec3 {});
    }
    EXPECT_TRUE(moved);
    // With the 30 before, 62 frames have passed, which is beyond the one second, and the camera
    // must be back at its origin.
    for (int i = 0; i < 32; ++i)
        Step();
    EXPECT_EQ(m_Camera->LocalPosition(), (engine::Vec3 {}));
}
