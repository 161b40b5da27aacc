// The prologue as shipped: its three scripts, their choice rows and the episode table, read with the
// game's own readers. Checks what would break a player's session (numbering, branches that lead
// nowhere or never rejoin, names missing from the story bible's catalogue, empty language columns,
// particle patterns the resolver does not know) and plays every path of the prologue with the real
// script player, then the real choice, clear and next-episode rules, to see which route each path
// opens and that both endings can be reached.
#include "../data/DataFixture.h"
#include "data/FavorRules.h"
#include "data/InventoryRules.h"
#include "data/ServerTableManager.h"
#include "data/StoryRules.h"
#include "data/TableManager.h"
#include "data/TableReader.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Log.h"
#include "story/StoryManager.h"
#include "story_engine/VNScriptReader.h"
#include "text/Josa.h"
#include "text/TextManager.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>

namespace {

using game::DirectionData;
using game::StoryManager;
using game::VNScriptData;
using game::VNSelectData;
using game::VNStoryData;
using game::kTABLE;
namespace fs = std::filesystem;

const fs::path kRoot = fs::path(QUILLORY_TEST_DIR).parent_path();
const fs::path kScripts = kRoot / "assets" / "bundles" / "scripts" / "Scripts";
const fs::path kServer = kRoot / "assets" / "resources" / "ServerData" / "Server";
const char* const kEpisodes[] = { "EP_PRO_01", "EP_PRO_02", "EP_PRO_03" };
constexpr int32_t kFirstGroup = 1001, kLastGroup = 1099;

std::string Read(const fs::path& file)
{
    auto text = engine::ReadWholeFile(file);
    EXPECT_TRUE(text.has_value()) << file;
    return text.value_or("");
}

/// A table source over one folder: a table whose file is not there yet reads as missing.
game::TableTextSource Folder(fs::path folder)
{
    return [folder](kTABLE table) { return engine::ReadWholeFile(folder / (std::string(engine::EnumName(table)) + ".json")); };
}

/// Every name the bible's catalogue lists (the back-quoted words after its "## Catalogue" heading).
const std::set<std::string>& Catalogue()
{
    static const std::set<std::string> names = [] {
        std::string bible = Read(kRoot / "assets" / "bundles" / "STORY_BIBLE.md");
        bible = bible.substr(std::min(bible.find("## Catalogue"), bible.size()));
        std::set<std::string> found;
        const std::regex word("`([A-Za-z0-9_]+)`");
        for (auto it = std::sregex_iterator(bible.begin(), bible.end(), word); it != std::sregex_iterator(); ++it)
            found.insert((*it)[1]);
        return found;
    }();
    return names;
}

std::vector<const std::string*> Columns(const VNScriptData& s)
{
    return { &s.KOREAN, &s.ENGLISH, &s.GERMAN, &s.FRENCH, &s.SPANISH, &s.PORTUGUESE, &s.INDONESIAN, &s.THAI, &s.CHINESE };
}

/// Whether the UTF-8 text holds a character of the range [lo, hi].
bool HasCharIn(const std::string& text, char32_t lo, char32_t hi)
{
    for (size_t i = 0; i < text.size();) {
        unsigned char c = text[i];
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n && i + k < text.size(); ++k)
            cp = (cp << 6) | (text[i + k] & 0x3F);
        if (cp >= lo && cp <= hi)
            return true;
        i += n;
    }
    return false;
}

/// A row of the bundle text table: a code and its text in the nine language columns.
struct TitleRow {
    int32_t INDEX { 0 };
    VNScriptData SCRIPT;
    QUILL_RECORD(TitleRow, INDEX, SCRIPT)
};

struct Content {
    std::map<std::string, std::vector<VNStoryData>> Steps;
    std::vector<VNSelectData> Selects;
};

const Content& Shipped()
{
    static const Content content = [] {
        Content c;
        for (const char* name : kEpisodes) {
            auto steps = game::VNScriptReader::ReadEpisode(Read(kScripts / "Story" / (std::string(name) + ".json")), name);
            EXPECT_TRUE(steps.has_value()) << name;
            c.Steps[name] = steps.value_or(std::vector<VNStoryData> {});
        }
        auto selects = game::VNScriptReader::ReadSelectTable(Read(kScripts / "SELECT.json"), "Scripts/SELECT");
        EXPECT_TRUE(selects.has_value());
        c.Selects = selects.value_or(std::vector<VNSelectData> {});
        return c;
    }();
    return content;
}

std::vector<const VNSelectData*> RowsOf(int32_t group)
{
    std::vector<const VNSelectData*> rows;
    for (const VNSelectData& row : Shipped().Selects)
        if (row.GROUP_CODE == group)
            rows.push_back(&row);
    return rows;
}

const VNStoryData* StepAt(const std::vector<VNStoryData>& steps, int32_t index)
{
    auto it = std::ranges::find(steps, index, &VNStoryData::INDEX);
    return it == steps.end() ? nullptr : &*it;
}

class PrologueScriptTest : public testing::TestWithParam<const char*> { };

TEST_P(PrologueScriptTest, StepsAreNumberedAndEveryNameIsInTheCatalogue)
{
    const auto& steps = Shipped().Steps.at(GetParam());
    ASSERT_GE(steps.size(), 30u);
    ASSERT_LE(steps.size(), 50u);
    for (size_t i = 0; i < steps.size(); ++i) {
        const VNStoryData& step = steps[i];
        SCOPED_TRACE(std::string(GetParam()) + " step " + std::to_string(step.INDEX));
        EXPECT_EQ(step.INDEX, int32_t(i + 1)) << "steps run 1, 2, 3 ... in file order";
        auto named = [](const std::string& name) { return name.empty() || name == "1" || Catalogue().contains(name); };
        EXPECT_TRUE(named(step.BG.IMAGE_NAME)) << step.BG.IMAGE_NAME;
        EXPECT_TRUE(named(step.SCREEN_EFFECT.IMAGE_NAME)) << step.SCREEN_EFFECT.IMAGE_NAME;
        EXPECT_TRUE(named(step.SOUND.BGM)) << step.SOUND.BGM;
        EXPECT_TRUE(named(step.SOUND.SFX)) << step.SOUND.SFX;
        for (const auto& illust : step.ILLUST)
            EXPECT_TRUE(!illust.IMAGE_NAME.empty() && named(illust.IMAGE_NAME)) << illust.IMAGE_NAME;
        for (const auto& character : step.CHARACTER) {
            EXPECT_TRUE(character.CODE >= 2 && character.CODE <= 6) << character.CODE;
            EXPECT_TRUE(character.BODY >= 1 && character.BODY <= 2) << character.BODY;
            EXPECT_TRUE(character.FACE >= 0 && character.FACE <= 5) << character.FACE;
        }
        // Speakers are the player (1) or a character of the table (2-6); the cat speaks only when on screen,
        // so that its dialogue box takes its own position.
        EXPECT_TRUE(step.SCRIPT.NAME_CODE >= 0 && step.SCRIPT.NAME_CODE <= 6) << step.SCRIPT.NAME_CODE;
        if (step.SCRIPT.NAME_CODE == 6) {
            EXPECT_TRUE(!step.CHARACTER.empty() && step.CHARACTER.front().CODE == 6);
        }
    }
}

TEST_P(PrologueScriptTest, EveryLineIsWrittenInAllNineLanguages)
{
    for (const VNStoryData& step : Shipped().Steps.at(GetParam())) {
        SCOPED_TRACE(std::string(GetParam()) + " step " + std::to_string(step.INDEX));
        const VNScriptData& s = step.SCRIPT;
        for (const std::string* column : Columns(s)) {
            EXPECT_FALSE(column->empty());
            if (column != &s.ENGLISH) {
                EXPECT_NE(*column, s.ENGLISH) << "a column that repeats the English line";
            }
        }
        EXPECT_TRUE(HasCharIn(s.KOREAN, 0xAC00, 0xD7A3)) << s.KOREAN;
        EXPECT_TRUE(HasCharIn(s.THAI, 0x0E00, 0x0E7F)) << s.THAI;
        EXPECT_TRUE(HasCharIn(s.CHINESE, 0x4E00, 0x9FFF)) << s.CHINESE;
        // The player's name goes in, then the particles are resolved: none may be left unresolved, after
        // a name with a final consonant or without one, in Hangul or in Latin letters.
        for (const char* name : { "민준", "지아", "Ian", "Mia" }) {
            std::string korean = s.KOREAN;
            if (auto at = korean.find("{0}"); at != std::string::npos)
                korean.replace(at, 3, name);
            EXPECT_EQ(game::Josa::Instance().Replace(korean).find('('), std::string::npos) << korean;
        }
    }
}

TEST_P(PrologueScriptTest, EveryChoiceHasItsButtonsAndEveryBranchRejoins)
{
    const auto& steps = Shipped().Steps.at(GetParam());
    for (const VNStoryData& step : steps) {
        const int32_t group = step.SELECT.GROUP_CODE;
        if (group == 0)
            continue;
        SCOPED_TRACE(std::string(GetParam()) + " choice " + std::to_string(group));
        EXPECT_TRUE(group >= kFirstGroup && group <= kLastGroup);
        EXPECT_EQ(step.SCRIPT.SELECT_TYPE, 0) << "choices stand on the common path";
        const auto rows = RowsOf(group);
        ASSERT_GE(rows.size(), 2u);
        std::set<int32_t> branches;
        for (const VNSelectData* row : rows) {
            const VNStoryData* button = StepAt(steps, row->BUTTON_INDEX);
            ASSERT_NE(button, nullptr) << "answer " << row->SELECT_INDEX;
            EXPECT_GT(button->INDEX, step.INDEX);
            const int32_t branch = button->SCRIPT.SELECT_TYPE;
            EXPECT_NE(branch, 0);
            EXPECT_TRUE(branches.insert(branch).second) << "two answers share branch " << branch;
            const VNStoryData* first = StepAt(steps, row->BUTTON_INDEX + 1);
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->SCRIPT.SELECT_TYPE, branch) << "answer " << row->SELECT_INDEX << " has no line of its own";
        }
        // After the last answer's lines the common path goes on.
        int32_t index = rows.back()->BUTTON_INDEX + 1;
        while (StepAt(steps, index) && StepAt(steps, index)->SCRIPT.SELECT_TYPE != 0)
            ++index;
        EXPECT_NE(StepAt(steps, index), nullptr) << "the branches never rejoin";
    }
}

INSTANTIATE_TEST_SUITE_P(Episodes, PrologueScriptTest, testing::ValuesIn(kEpisodes), [](const auto& info) { return std::string(info.param); });

TEST(PrologueChoiceRows, EveryRowBelongsToAChoiceOfThePrologue)
{
    std::map<int32_t, int> groupsInScripts;
    for (const auto& [name, steps] : Shipped().Steps)
        for (const VNStoryData& step : steps)
            if (step.SELECT.GROUP_CODE != 0)
                ++groupsInScripts[step.SELECT.GROUP_CODE];
    std::set<int32_t> indexes;
    int32_t previousGroup = 0;
    for (const VNSelectData& row : Shipped().Selects) {
        EXPECT_GE(row.GROUP_CODE, previousGroup) << "rows sorted by group";
        previousGroup = row.GROUP_CODE;
        EXPECT_TRUE(indexes.insert(row.SELECT_INDEX).second) << "answer " << row.SELECT_INDEX << " twice";
        if (row.GROUP_CODE < kFirstGroup || row.GROUP_CODE > kLastGroup)
            continue;
        EXPECT_EQ(groupsInScripts[row.GROUP_CODE], 1) << "group " << row.GROUP_CODE << " is opened by exactly one step";
        for (const auto& reward : row.REWARD)
            EXPECT_TRUE(reward.TYPE == int32_t(VNSelectData::REWARD_TYPE::FAVOR) && reward.ITEM_CODE >= 2 && reward.ITEM_CODE <= 5
                && reward.QTY > 0)
                << "answer " << row.SELECT_INDEX;
        if (row.AD) {
            EXPECT_TRUE(row.REWARD.empty()) << "an answer unlocked by an advertisement is not rewarded, so it promises nothing";
        }
    }
    // The rule tables hold the same answers, which is where the favour of an answer is taken from.
    auto server = game::VNScriptReader::ReadSelectTable(Read(kServer / "SELECT.json"), "ServerData/Server/SELECT");
    ASSERT_TRUE(server.has_value());
    for (const VNSelectData& row : Shipped().Selects) {
        if (row.GROUP_CODE < kFirstGroup || row.GROUP_CODE > kLastGroup)
            continue;
        auto it = std::ranges::find(*server, row.SELECT_INDEX, &VNSelectData::SELECT_INDEX);
        ASSERT_NE(it, server->end()) << "answer " << row.SELECT_INDEX;
        EXPECT_EQ(engine::ToJsonText(*it), engine::ToJsonText(row));
    }
}

/// The answers taken along one way through an episode, and the steps shown on it.
struct Path {
    std::vector<const VNSelectData*> Picked;
    std::set<int32_t> Shown;
};

/// Every way through an episode, played by the real script player with no layers attached: a choice
/// is answered as the choice screen does (continue at the answer's button step + 1), and a prologue's
/// escape is passed as the game does inside a prologue (the story goes on at the next step).
std::vector<Path> AllPaths(const std::vector<VNStoryData>& steps)
{
    std::vector<Path> paths;
    StoryManager& player = *StoryManager::Instance();
    const int32_t last = steps.back().INDEX;
    std::function<void(std::vector<const VNSelectData*>)> explore = [&](std::vector<const VNSelectData*> decisions) {
        player.SetEpisodeData(std::make_shared<std::vector<VNStoryData>>(steps));
        player.Play(StoryManager::kSCRIPT_TYPE::Script);
        Path path;
        std::vector<int32_t> picked;
        for (size_t moves = 0; moves < 10 * steps.size(); ++moves) {
            path.Shown.insert(player.GetCurrentIndex());
            const VNStoryData* step = StepAt(steps, player.GetCurrentIndex());
            if (player.State() == StoryManager::kSTATE::Select) {
                if (path.Picked.size() == decisions.size()) {
                    for (const VNSelectData* row : RowsOf(step->SELECT.GROUP_CODE)) {
                        auto next = decisions;
                        next.push_back(row);
                        explore(next);
                    }
                    return;
                }
                const VNSelectData* row = decisions[path.Picked.size()];
                path.Picked.push_back(row);
                picked.push_back(row->SELECT_INDEX);
                ASSERT_TRUE(player.MoveToSelect(step->INDEX, row->BUTTON_INDEX + 1)) << "answer " << row->SELECT_INDEX;
            } else if (!player.MoveToNext(false)) {
                if (step && step->ESCAPE == VNStoryData::kESCAPE::Prologue) {
                    player.PlayFollowing(step->INDEX + 1, &picked, StoryManager::kSCRIPT_TYPE::Script);
                    continue;
                }
                EXPECT_EQ(player.GetCurrentIndex(), last + 1) << "the episode ends only after its last step";
                paths.push_back(path);
                return;
            }
        }
        ADD_FAILURE() << "the episode never ends";
    };
    explore({});
    player.DisposeState();
    return paths;
}

class PrologueRouteTest : public datatest::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        engine::LogCapture log;
        game::TableManager::Instance()->LoadDefaultBundles(Folder(kScripts));
        game::ServerTableManager::Instance()->LoadServerTables(Folder(kServer));
        for (const auto& entry : log.Entries())
            EXPECT_FALSE(entry.Level == engine::LogLevel::Error
                && (entry.Message.find(" - DIRECTION_SEQ:") != std::string::npos || entry.Message.find(" - SELECT:") != std::string::npos))
                << entry.Message;
    }
    static const game::GameTables& Rules() { return game::ServerTableManager::Instance()->Tables(); }
    static StoryManager& Story() { return *StoryManager::Instance(); }

    /// Plays one episode on the record: started, answered as `picked` (bought first when it has a
    /// price, rewarded unless an advertisement unlocked it), cleared.
    void PlayEpisode(const DirectionData& direction, const std::vector<const VNSelectData*>& picked)
    {
        game::UserData& user = *Data().UserData();
        ASSERT_TRUE(game::rules::StartStory(user, Rules(), direction.INDEX)) << direction.DIRECTION_FILE;
        std::vector<int32_t> indexes;
        for (const VNSelectData* row : picked) {
            if (row->PAY.NEED_QTY != 0) {
                ASSERT_TRUE(game::rules::BuySelect(user, Rules(), row->SELECT_INDEX)) << "answer " << row->SELECT_INDEX << " unaffordable";
            }
            game::SelectRewardData result;
            if (!row->AD && !row->REWARD.empty()) {
                ASSERT_TRUE(game::rules::RewardSelect(user, Rules(), row->SELECT_INDEX, result));
            }
            indexes.push_back(row->SELECT_INDEX);
        }
        ASSERT_TRUE(game::rules::ClearStory(user, Rules(), datatest::kFixtureNow, direction, indexes));
    }
    const DirectionData& Next()
    {
        const DirectionData* next = Story().GetNextDirectionData();
        EXPECT_NE(next, nullptr) << "no episode playable at scene " << Data().UserData()->STORY.SCENE_NUMBER;
        static const DirectionData none;
        return next ? *next : none;
    }
};

TEST_F(PrologueRouteTest, BothCopiesOfTheEpisodeTableAgreeAndEveryEpisodeHasItsTitle)
{
    EXPECT_EQ(Read(kScripts / "DIRECTION_SEQ.json"), Read(kServer / "DIRECTION_SEQ.json"));
    const auto& table = game::TableManager::Instance()->GetDirectionData();
    ASSERT_EQ(table.size(), Rules().Directions.size()) << "no row left out by either holder";
    // The episode logo shows the bundle text whose code is the episode's index: the text reader takes
    // the file, and every title is there in all nine columns.
    const std::string titles = Read(kScripts / "STRING_SERVER.json");
    EXPECT_TRUE(game::TextManager::Instance().LoadJson(titles, false, true, "Scripts/STRING_SERVER"));
    const auto rows = game::TableReader::Read<TitleRow>("STRING_SERVER", titles);
    for (const DirectionData& row : table) {
        auto title = std::ranges::find(rows, row.INDEX, &TitleRow::INDEX);
        ASSERT_NE(title, rows.end()) << "no title for " << row.INDEX;
        for (const std::string* column : Columns(title->SCRIPT))
            EXPECT_FALSE(column->empty()) << "title " << row.INDEX;
    }
    game::TextManager::DisposeObject();
    for (const char* file : { "EP_PRO_01", "EP_PRO_02", "EP_PRO_03", "EP_JIHO_01", "EP_JIHO_02", "EP_JIHO_END", "EP_GIFT_JIHO",
             "EP_IAN_01", "EP_IAN_02", "EP_IAN_END", "EP_SPECIAL_IAN" })
        EXPECT_TRUE(std::ranges::any_of(table, [&](const DirectionData& row) { return row.DIRECTION_FILE == file; })) << file;
    const DirectionData* gift = Story().GetGiftDirectionData(211);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->DIRECTION_FILE, "EP_GIFT_JIHO");
}

TEST_F(PrologueRouteTest, EveryPathOfThePrologueLeadsIntoTheRouteOfTheFavouriteAndOnToItsEnding)
{
    std::vector<std::vector<Path>> episodes;
    for (const char* name : kEpisodes) {
        const auto& steps = Shipped().Steps.at(name);
        episodes.push_back(AllPaths(steps));
        // Every step but the answers' buttons (which are never played) is shown on some path.
        std::set<int32_t> shown;
        for (const Path& path : episodes.back())
            shown.insert(path.Shown.begin(), path.Shown.end());
        std::set<int32_t> buttons;
        for (const VNSelectData& row : Shipped().Selects)
            if (std::ranges::any_of(steps, [&](const VNStoryData& s) { return s.SELECT.GROUP_CODE == row.GROUP_CODE; }))
                buttons.insert(row.BUTTON_INDEX);
        for (const VNStoryData& step : steps)
            EXPECT_TRUE(shown.contains(step.INDEX) != buttons.contains(step.INDEX)) << name << " step " << step.INDEX;
    }
    ASSERT_EQ(episodes.size(), 3u);

    Data().SetServerData();
    Data().SetUserDataLocal();
    game::UserData& user = *Data().UserData();
    const game::UserData fresh = user;
    std::map<std::string, int> endings;
    int plays = 0;
    for (const Path& first : episodes[0])
        for (const Path& second : episodes[1])
            for (const Path& third : episodes[2]) {
                const bool goOnTheDate = plays++ % 2 == 0;
                user = fresh;
                const Path* prologue[] = { &first, &second, &third };
                for (size_t e = 0; e < 3; ++e) {
                    const DirectionData& direction = Next();
                    ASSERT_EQ(direction.DIRECTION_FILE, kEpisodes[e]);
                    PlayEpisode(direction, prologue[e]->Picked);
                }
                // The route of whoever has the most favour, which the last answer of the prologue decides.
                const int32_t jiho = game::rules::GetFavor(user, 2), ian = game::rules::GetFavor(user, 3);
                ASSERT_NE(jiho, ian);
                const bool jihoRoute = jiho > ian;
                const int32_t lastChoice = third.Picked.back()->REWARD.front().ITEM_CODE;
                EXPECT_EQ(lastChoice, jihoRoute ? 2 : 3);
                EXPECT_EQ(Next().DIRECTION_FILE, jihoRoute ? "EP_JIHO_01" : "EP_IAN_01") << "favour " << jiho << " / " << ian;

                // On through the route: the paid date is taken on every other play and skipped otherwise.
                for (int episode = 0; episode < 10 && Next().TYPE != DirectionData::kTYPE::Ending; ++episode) {
                    const DirectionData& direction = Next();
                    if (direction.TYPE == DirectionData::kTYPE::Special && !goOnTheDate) {
                        game::rules::SkipStory(user, direction);
                        continue;
                    }
                    if (direction.TYPE == DirectionData::kTYPE::Special)
                        game::rules::AddItem(user, direction.PAY.NEED_INDEX, direction.PAY.NEED_QTY);
                    PlayEpisode(direction, {});
                }
                ASSERT_EQ(Next().TYPE, DirectionData::kTYPE::Ending);
                const DirectionData* ending = nullptr;
                const auto slot = jihoRoute ? StoryManager::kENDING_SLOT::Char2 : StoryManager::kENDING_SLOT::Char3;
                ASSERT_TRUE(Story().TryGetEndingCondition(slot, ending)) << "the route's ending is closed";
                EXPECT_EQ(ending->DIRECTION_FILE, jihoRoute ? "EP_JIHO_END" : "EP_IAN_END");
                EXPECT_EQ(Story().GetWhoIsEndingData(ending->INDEX), jihoRoute ? 2 : 3);
                PlayEpisode(*ending, {});
                ++endings[ending->DIRECTION_FILE];
                EXPECT_EQ(user.STORY.ROUND, 1);
                EXPECT_EQ(Next().DIRECTION_FILE, "EP_PRO_01") << "a new play-through starts at the prologue";
            }
    EXPECT_GT(endings["EP_JIHO_END"], 0);
    EXPECT_GT(endings["EP_IAN_END"], 0);
}

}
