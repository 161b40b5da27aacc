// Numbers no double can hold (1e999) and numbers beyond their field (3e9 for 32 bits) in what the
// game saved, met by the whole game at its next start: it must not abort, and the player goes on.
// The settings fall back to their defaults; the player's record is kept aside and the player is told.
#include "WholeGameFixture.h"
#include "data/DataManager.h"
#include "data/SettingData.h"
#include "data/UserData.h"
#include "shell/PreferenceManager.h"
#include "text/TextManager.h"
#include <regex>

using namespace startup;

namespace {

struct HostileSave {
    const char* Name;
    const char* Key;
    /// The saved member whose value is replaced, and the value put in its place.
    const char* Member;
    const char* Value;
    /// Whether the player is told that the progress was lost (the record), or not (the settings).
    bool Told;
};

const HostileSave kHostileSaves[] = {
    { "SettingsBeyondADouble", game::SettingData::kRecordName, "BGM_VOLUMN", "1e999", false },
    { "SettingsBeyondAFloat", game::SettingData::kRecordName, "BGM_VOLUMN", "1e300", false },
    { "RecordBeyondADouble", game::UserData::kRecordName, "TUTORIAL", "1e999", true },
    { "RecordBeyondItsField", game::UserData::kRecordName, "LOBBY_CHARACTER", "3e9", true },
};

void PrintTo(const HostileSave& c, std::ostream* os) { *os << c.Name; }

class HostileSaveRun : public WholeGameTest, public testing::WithParamInterface<HostileSave> { };

TEST_P(HostileSaveRun, TheNextStartReachesTheTitleWithTheRecordKeptAside)
{
    const HostileSave& c = GetParam();
    Start();
    ASSERT_TRUE(ReachTitle());
    ASSERT_TRUE(Tap(Screen("UITitle/Buttons/TouchToStart")));
    ASSERT_TRUE(EnterName("Mina"));
    CloseScene();

    auto* store = engine::PreferenceStore::Default();
    const std::string saved = store->GetString(c.Key);
    const std::regex member("\"" + std::string(c.Member) + "\":[-0-9.e]+");
    ASSERT_TRUE(std::regex_search(saved, member)) << c.Key << " is saved as plain JSON with " << c.Member;
    const std::string hostile = std::regex_replace(saved, member, "\"" + std::string(c.Member) + "\":" + c.Value);
    ASSERT_TRUE(store->SetString(c.Key, hostile));
    m_Log.Clear();

    Start();
    ASSERT_TRUE(RunUntil([&] { return Title() && Title()->IsReady(); })) << "the start went on to the title";
    auto aside = game::PreferenceManager::Instance()->KeptAsideKey(c.Key);
    ASSERT_TRUE(aside) << "the unreadable text is kept aside";
    EXPECT_EQ(store->GetString(*aside), hostile) << "exactly as it was";
    game::UIPopUp* told = ShownPopup();
    if (c.Told) {
        ASSERT_NE(told, nullptr) << "the player is told";
        EXPECT_EQ(told->m_LabelText->Text(), game::TextManager::Instance().GetLocalText(game::UITitle::kTEXT_LOST_PROGRESS));
        ASSERT_TRUE(TapPopupButton(0));
    } else {
        EXPECT_EQ(told, nullptr) << "settings the player can set again need no word";
        EXPECT_EQ(game::DataManager::Instance()->SettingData().BGM_VOLUMN, game::SettingData {}.BGM_VOLUMN) << "the default";
        EXPECT_EQ(game::DataManager::Instance()->UserData()->NAME, "Mina") << "the record is untouched";
    }
    ASSERT_TRUE(Tap(Screen("UITitle/Buttons/TouchToStart"))) << "and the game goes on";
}

INSTANTIATE_TEST_SUITE_P(Saves, HostileSaveRun, testing::ValuesIn(kHostileSaves), [](const auto& info) { return std::string(info.param.Name); });

}
