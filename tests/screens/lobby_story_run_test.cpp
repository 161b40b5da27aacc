// A headless run from the lobby into the game's first episode and back: the story button, tapped as
// the player taps it, enters the shipped prologue, which is played through with taps (taking the
// first free answer at each choice) on the real story screens; after the clear the lobby shows again
// with the next direction on its story button and the episode's gems in the top bar.
#include "WiredLobbyFixture.h"
#include "screens/UICurrencySalePopUp.h"
#include "screens/UIItemPopup.h"
#include "screens/UILobby.h"
#include "screens/UITopBar.h"
#include "shell/ResourceManager.h"
#include "story/StoryManager.h"
#include "story/UISelect.h"
#include "story/UIStoryOption.h"
#include "story_engine/VNScriptData.h"
#include "story_engine/VNTools.h"
#include <gtest/gtest.h>

using namespace lobbytest;

namespace {


class LobbyStoryRunTest : public WiredLobbyTest {
protected:
    void SetUp() override
    {
        WiredLobbyTest::SetUp();
        UseTouchScreen();
        // A returning reader who has not played the prologue yet: the lobby shows before it.
        game::UserData& user = *Data().UserData();
        user.NAME = "Mina";
        user.TUTORIAL = 1;
        user.STORY.SCENE_NUMBER = 0;
        user.STORY.ROUND = 1;
        user.ATTENDANCE.DT = kNow;
        UseEpisodes();
    }
    game::StoryManager& Story() { return *game::StoryManager::Instance(); }
    int32_t Gems() { return Data().GetItemQty(200); }
    void TapScreen()
    {
        Step(1.f / 60.f, [] { engine::Input::FeedPointerDown({ 360, 700 }); });
        Step(1.f / 60.f, [] { engine::Input::FeedPointerUp({ 360, 700 }); });
    }
    /// The choice on screen, if one is.
    game::UISelect* ShownChoice()
    {
        auto* select = GM().GetObject<game::UISelect>();
        return select && select->GetNode()->ActiveInHierarchy() && !select->Slots().empty() ? select : nullptr;
    }
    /// Plays the running episode to its end: a tap for each line, the first free answer at each choice.
    /// The answers taken, or -1 when the episode did not end within the taps allowed.
    int PlayToEnd()
    {
        int answers = 0;
        for (int tap = 0; tap < 600; ++tap) {
            if (!Story().IsPlay() && !GM().HasKey<game::UIStoryOption>())
                return answers;
            if (game::UISelect* choice = ShownChoice()) {
                const game::UIBaseSelectSlot* free = nullptr;
                for (const auto& slot : choice->Slots())
                    if (slot && slot->GetNode()->ActiveInHierarchy() && !slot->GetData().AD && slot->GetData().PAY.NEED_QTY == 0) {
                        free = slot.Get();
                        break;
                    }
                EXPECT_NE(free, nullptr) << "every choice of the prologue has a free answer";
                if (!free || !Tap(free->GetNode(), "an answer"))
                    return -1;
                ++answers;
            } else {
                TapScreen();
            }
            Frames(2);
        }
        return -1;
    }
};

TEST_F(LobbyStoryRunTest, TheStoryButtonPlaysThePrologueAndTheLobbyShowsWhatComesNext)
{
    auto* lobby = GM().Push<game::UILobby>(game::Constants::kPREFAB_UI_LOBBY);
    ASSERT_NE(lobby, nullptr);
    Frames(5);
    ASSERT_TRUE(lobby->GetNode()->ActiveSelf()) << "a returning reader sees the lobby first";
    auto* bar = GM().GetObject<game::UITopBar>();
    ASSERT_NE(bar, nullptr);
    const game::DirectionData* prologue = Story().GetNextDirectionData();
    ASSERT_NE(prologue, nullptr);
    ASSERT_EQ(prologue->TYPE, game::DirectionData::kTYPE::Prologue);
    const int prologueIndex = prologue->INDEX;
    int32_t reward = 0;
    for (const auto& item : prologue->REWARD)
        reward += item.ITEM_CODE == 200 ? item.QTY : 0;
    ASSERT_GT(reward, 0) << "the prologue gives gems";
    const int32_t gems = Gems();
    EXPECT_EQ(bar->m_LabelOfCash->Text(), std::to_string(gems));

    ASSERT_TRUE(Tap(lobby->m_RootOfStoryButtons[0]->Parent(), "the story button"));
    for (int frame = 0; frame < 600 && !Story().IsPlay(); ++frame)   // past the episode's logo
        Frames(1);
    EXPECT_FALSE(lobby->GetNode()->ActiveSelf()) << "the lobby hides once the episode has started";
    ASSERT_TRUE(Story().IsPlay());
    const int answers = PlayToEnd();
    ASSERT_GE(answers, 1) << "the prologue was played through, its choices answered";
    Frames(60);   // the fade back
    while (GM().HasKey<game::UIItemPopup>())   // the items won, one touch each
        Step(1.f / 60.f, [] { engine::Input::FeedBackKey(); });
    Frames(5);

    EXPECT_TRUE(Data().IsClearStory(prologueIndex));
    ASSERT_TRUE(lobby->GetNode()->ActiveSelf()) << "the lobby shows again after the clear";
    const game::DirectionData* next = Story().GetNextDirectionData();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->INDEX, prologueIndex);
    const auto button = game::lobby::StoryButtonFor(next->TYPE);
    EXPECT_EQ(lobby->StoryButton(), button);
    EXPECT_TRUE(lobby->m_RootOfStoryButtons[size_t(button)]->ActiveSelf());
    if (button == game::lobby::kSTORY_BUTTON::Episode) {
        EXPECT_EQ(lobby->m_SpriteOfSceneNumbers[1]->SpriteName(), "imagefont_" + std::to_string(next->SCENE_NUMBER.CURRENT % 10));
    }
    EXPECT_EQ(Gems(), gems + reward) << "the prologue's gems, once";
    EXPECT_EQ(bar->m_LabelOfCash->Text(), std::to_string(gems + reward));
    EXPECT_TRUE(bar->GetNode()->ActiveSelf());
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Error), 0);
}

}
