// The lobby over content with something missing: a featured character without lines, a line naming a
// character the tables do not have, a line whose picture is missing, tables without episodes or
// sales. Each is logged and skipped; the lobby still opens with everything else in place.
#include "LobbyFixture.h"
#include "screens/UILobby.h"
#include "screens/UILobbyNav.h"
#include "screens/UITopBar.h"
#include <gtest/gtest.h>

using namespace lobbytest;

namespace {

struct BadContent {
    const char* Name;
    game::kTABLE Table;
    const char* Json;
    const char* Logged;   // a part of the message that names what is missing
    const char* Bubble;   // the line shown; "" for an empty bubble; null: any line of the shipped table
    bool StoryButton;     // a story button shows
};

void PrintTo(const BadContent& c, std::ostream* os) { *os << c.Name; }

const BadContent kCases[] = {
    { "NoLinesForTheFeaturedCharacter", game::kTABLE::LOBBY_SCRIPT,
        R"([{ "INDEX": 1, "CHARACTER": { "CODE": 3, "BODY": 0, "FACE": 1 }, "SCRIPT": { "ENGLISH": "Not the featured one." } }])",
        "character 2 has no lobby lines", "", true },
    { "ALineOfAnUnknownCharacter", game::kTABLE::LOBBY_SCRIPT,
        R"([{ "INDEX": 1, "CHARACTER": { "CODE": 9, "BODY": 0, "FACE": 1 }, "SCRIPT": { "ENGLISH": "Nobody says this." } },
            { "INDEX": 2, "CHARACTER": { "CODE": 2, "BODY": 0, "FACE": 1 }, "SCRIPT": { "ENGLISH": "The one line left." } }])",
        "no CHARACTER row has the code 9", "The one line left.", true },
    { "ALineWhosePictureIsMissing", game::kTABLE::LOBBY_SCRIPT,
        R"([{ "INDEX": 1, "CHARACTER": { "CODE": 2, "BODY": 0, "FACE": 8 }, "SCRIPT": { "ENGLISH": "Look at me." } }])",
        "face_8", "Look at me.", true },
    { "NoEpisodes", game::kTABLE::DIRECTION_SEQ, "[]", "no direction left to play", nullptr, false },
    { "ABrokenSaleTable", game::kTABLE::CURRENCYSALE, R"([{ "ACTION": 7 }])", "CURRENCYSALE", nullptr, true },
};

class LobbyBadContentTest : public LobbyTest, public testing::WithParamInterface<BadContent> {
protected:
    std::map<game::kTABLE, std::string> ReplacedTables() const override { return { { GetParam().Table, GetParam().Json } }; }
};

TEST_P(LobbyBadContentTest, IsLoggedAndSkippedAndTheLobbyStillOpens)
{
    const BadContent& c = GetParam();
    SetReturningReader(1);
    UseScreen(720, 1280);
    auto* lobby = GM().Push<game::UILobby>(game::Constants::kPREFAB_UI_LOBBY);
    ASSERT_NE(lobby, nullptr);
    Frames(5);
    EXPECT_TRUE(m_Log.Contains(c.Logged)) << "what is missing is named";
    EXPECT_TRUE(lobby->GetNode()->ActiveSelf());
    EXPECT_TRUE(GM().IsActive<game::UITopBar>());
    EXPECT_TRUE(GM().IsActive<game::UILobbyNav>());
    const std::string shown = lobby->m_LobbyScript->m_LabelOfBubble->Text();
    if (c.Bubble)
        EXPECT_EQ(shown, c.Bubble);
    else
        EXPECT_FALSE(shown.empty());
    int buttons = 0;
    for (const auto& root : lobby->m_RootOfStoryButtons)
        buttons += root->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(buttons, c.StoryButton ? 1 : 0);
    // The lobby goes on answering touches: the bubble, the character change, the story button.
    lobby->OnTouchLobbyScript();
    lobby->OnTouchChangeCharacter();
    lobby->OnTouchEnterStory();
    Frames(2);
    EXPECT_TRUE(GM().HasKey<game::UILobby>());
}

INSTANTIATE_TEST_SUITE_P(Cases, LobbyBadContentTest, testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.Name); });

}
