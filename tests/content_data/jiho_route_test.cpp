// The Jiho route as shipped (EP_JIHO_01, EP_JIHO_02, EP_JIHO_END, EP_GIFT_JIHO and their choice rows),
// read with the game's own readers and checked for what would break or spoil a session: a step the
// player can never reach or a path that stops short of the last step, an answer without its branch, a
// picture or sound the bundles do not hold, a line missing in one of the nine languages or left in
// English, a particle pattern the resolver does not know, and the effects the route is written to show.
#include "engine/assets/ResourceFolder.h"
#include "story_engine/VNScriptReader.h"
#include "tests/text/StringLocal.h"
#include "text/Josa.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>

using namespace game;

namespace {

// The path starts at the source directory compiled in through QUILLORY_SOURCE_DIR, so the tests
// read the scripts of the source tree whatever the working directory is.
const std::filesystem::path kScripts = std::filesystem::path(QUILLORY_SOURCE_DIR) / "assets/bundles/scripts/Scripts";

// Both bounds are inclusive: an episode with exactly MinSteps or MaxSteps steps passes.
struct Episode {
    std::string Name;
    size_t MinSteps;
    size_t MaxSteps;
};

// Each name serves twice, as the file name under Story without ".json" and as the key into
// s_Steps, so an entry here must match its file exactly.
const std::vector<Episode> kEpisodes = {
    { "EP_JIHO_01", 30, 50 },
    { "EP_JIHO_02", 30, 50 },
    { "EP_JIHO_END", 30, 50 },
    { "EP_GIFT_JIHO", 25, 30 },
};

// Group codes from 2001 to 2099, both ends included, belong to this route. Rows of the choice
// table outside the range are left out of the route's checks, but the table-wide checks on
// SELECT_INDEX and sorting still cover them.
constexpr int kFirstGroup = 2001;
constexpr int kLastGroup = 2099;
// These codes are compared with CODE of a step's characters.
constexpr int kJiho = 2;
constexpr int kDasom = 4;
// Compared with PAY.NEED_INDEX, and only where NEED_QTY says that something is to be paid.
constexpr int kGems = 200;

/// Reads every episode and the choice table once for all the tests of this file.
class JihoRoute : public testing::Test {
protected:
    // A failing ASSERT returns from this function at once, so the episodes after the failing one
    // and the choice table then stay empty.
    static void SetUpTestSuite()
    {
        for (auto& episode : kEpisodes) {
            auto text = engine::ReadWholeFile(kScripts / "Story" / (episode.Name + ".json"));
            ASSERT_TRUE(text.has_value()) << episode.Name << " is missing";
            auto steps = VNScriptReader::ReadEpisode(*text, "Scripts/Story/" + episode.Name);
            ASSERT_TRUE(steps.has_value()) << episode.Name << " does not read";
            s_Steps[episode.Name] = std::move(*steps);
        }
        auto text = engine::ReadWholeFile(kScripts / "SELECT.json");
        ASSERT_TRUE(text.has_value()) << "Scripts/SELECT is missing";
        auto rows = VNScriptReader::ReadSelectTable(*text, "Scripts/SELECT");
        ASSERT_TRUE(rows.has_value()) << "Scripts/SELECT does not read";
        s_Rows = std::move(*rows);
    }

    /// Steps are numbered 1..N in file order (checked first), so step n is at n - 1.
    static const VNStoryData* Step(const std::vector<VNStoryData>& steps, int index)
    {
        // The bounds are tested before the cast to size_t, so zero and negative indexes give null
        // instead of wrapping to a huge position. With 50 steps, index 50 gives steps[49] and
        // index 51 gives null, which the walks below use as their end condition.
        return index >= 1 && size_t(index) <= steps.size() ? &steps[size_t(index) - 1] : nullptr;
    }

    // The rows keep their table order, so a position in the result identifies the same answer on
    // each call. The pointers lead into s_Rows and hold only while that vector is not changed. An
    // unknown group gives an empty list.
    static std::vector<const VNSelectData*> RowsOf(int group)
    {
        std::vector<const VNSelectData*> rows;
        for (auto& row : s_Rows)
            if (row.GROUP_CODE == group)
                rows.push_back(&row);
        return rows;
    }

    /// Calls `visit` for every step of every episode, with the episode's name.
    static void ForEachStep(const std::function<void(const std::string&, const VNStoryData&)>& visit)
    {
        // The visitors return void, so an ASSERT that fails inside one abandons only the current
        // step and the remaining steps are still visited.
        for (auto& [name, steps] : s_Steps)
            for (auto& step : steps)
                visit(name, step);
    }

    // Filled once by SetUpTestSuite and then only read. Looking up a missing episode with
    // operator[] adds an empty list, which then fails the MinSteps check.
    static inline std::map<std::string, std::vector<VNStoryData>> s_Steps;
    static inline std::vector<VNSelectData> s_Rows;
};

/// Every backticked name of the catalogue section of the story bible.
std::set<std::string> CatalogueNames()
{
    // A missing file or heading gives an empty set rather than a failure here; the catalogue test
    // asserts two known names first, so it stops with one clear message instead of one for each
    // picture.
    auto bible = engine::ReadWholeFile(std::filesystem::path(QUILLORY_SOURCE_DIR) / "assets/bundles/STORY_BIBLE.md");
    std::set<std::string> names;
    if (!bible)
        return names;
    auto start = bible->find("## Catalogue");
    if (start == std::string::npos)
        return names;
    std::string catalogue = bible->substr(start);
    // Only letters, digits and underscores count, so backticked text with a space, dot or hyphen
    // is not taken as a name. The iterator refers to the expression and the searched string, so
    // both have to be locals that outlive the loop.
    std::regex name("`([A-Za-z0-9_]+)`");
    for (std::sregex_iterator it(catalogue.begin(), catalogue.end(), name), end; it != end; ++it)
        names.insert((*it)[1]);
    // Numbered frames are written as a range: `face_1` … `face_5`.
    std::regex range("`([a-z_]+_)([0-9]+)` … `\\1([0-9]+)`");
    // The back-reference demands the same prefix on both sides of the range. For `face_1` …
    // `face_5` the groups are "face_", "1" and "5", and the loop adds face_1 to face_5; the inner
    // names face_2 to face_4 would otherwise be missing.
    for (std::sregex_iterator it(catalogue.begin(), catalogue.end(), range), end; it != end; ++it)
        for (int n = std::stoi((*it)[2]); n <= std::stoi((*it)[3]); ++n)
            names.insert((*it)[1].str() + std::to_string(n));
    return names;
}

// Both ends of the range are inclusive, and one matching character is enough. The test works on
// code points because a Hangul, Thai or Han character takes several bytes in UTF-8.
bool HasCodePointIn(const std::string& text, char32_t first, char32_t last)
{
    auto points = CodePoints(text);
    return std::any_of(points.begin(), points.end(), [&](char32_t c) { return c >= first && c <= last; });
}

// Pairs each column's name for the messages with a pointer to its member, so one loop can check
// all nine. A language added to VNScriptData is checked only once it is listed here.
const std::vector<std::pair<const char*, std::string VNScriptData::*>> kColumns = {
    { "KOREAN", &VNScriptData::KOREAN }, { "ENGLISH", &VNScriptData::ENGLISH },
    { "GERMAN", &VNScriptData::GERMAN }, { "FRENCH", &VNScriptData::FRENCH },
    { "SPANISH", &VNScriptData::SPANISH }, { "PORTUGUESE", &VNScriptData::PORTUGUESE },
    { "INDONESIAN", &VNScriptData::INDONESIAN }, { "THAI", &VNScriptData::THAI },
    { "CHINESE", &VNScriptData::CHINESE },
};

// Counts matches that do not overlap. The searched text must not be empty, because the position
// would then never advance and the loop would not end.
size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

}

// The numbering check carries the other tests: Step turns an index straight into a position, so a
// gap or a swapped pair would make them look at the wrong step.
TEST_F(JihoRoute, EpisodesNumberTheirStepsFromOneWithoutGapsAndKeepTheirLength)
{
    for (auto& episode : kEpisodes) {
        auto& steps = s_Steps[episode.Name];
        EXPECT_GE(steps.size(), episode.MinSteps) << episode.Name;
        EXPECT_LE(steps.size(), episode.MaxSteps) << episode.Name;
        for (size_t i = 0; i < steps.size(); ++i)
            EXPECT_EQ(steps[i].INDEX, int(i + 1)) << episode.Name << " element " << i;
        for (auto& step : steps)
            EXPECT_EQ(step.ESCAPE, VNStoryData::kESCAPE::None) << episode.Name << " step " << step.INDEX;
    }
}

// Compares steps and table in both directions: each choice step must find its rows, and each row
// in the route's range must be opened by some step.
TEST_F(JihoRoute, EveryChoiceHasItsRowsAndEveryAnswerABranchThatRejoins)
{
    std::set<int> groupsUsed;
    ForEachStep([&](const std::string& name, const VNStoryData& step) {
        int group = step.SELECT.GROUP_CODE;
        if (group == 0)
            return;
        auto& steps = s_Steps[name];
        std::string where = name + " step " + std::to_string(step.INDEX);
        // The set spans all the episodes, so a group opened in one of them may not be opened again
        // in another.
        EXPECT_TRUE(groupsUsed.insert(group).second) << where << ": group " << group << " opened twice";
        EXPECT_GE(group, kFirstGroup) << where;
        EXPECT_LE(group, kLastGroup) << where;
        // SELECT_TYPE 0 marks the common path. Because choices stand only there, every path meets
        // the same choices in the same order, which the walk in the next test depends on.
        EXPECT_EQ(step.SCRIPT.SELECT_TYPE, 0) << where << ": a choice inside a branch";
        auto rows = RowsOf(group);
        ASSERT_GE(rows.size(), 2u) << where << ": group " << group << " has fewer than two answers";
        std::set<int> branches;
        int lastButton = 0;
        for (auto* row : rows) {
            std::string answer = where + " answer " + std::to_string(row->SELECT_INDEX);
            auto* button = Step(steps, row->BUTTON_INDEX);
            ASSERT_NE(button, nullptr) << answer << ": no button step " << row->BUTTON_INDEX;
            // A button behind its choice would send the player back to steps already played and
            // could make the walk circle.
            EXPECT_GT(row->BUTTON_INDEX, step.INDEX) << answer;
            int branch = button->SCRIPT.SELECT_TYPE;
            EXPECT_NE(branch, 0) << answer << ": the button step is a common line";
            // Branch numbers must differ among the answers of one choice, since a change of number
            // is what ends a branch. The set is made anew for each choice, so a later choice may
            // use the same numbers again.
            EXPECT_TRUE(branches.insert(branch).second) << answer << ": branch " << branch << " shared";
            // The answer continues at the step after its button; without a line of its own branch
            // there, the player would show the next answer's button as dialogue.
            auto* first = Step(steps, row->BUTTON_INDEX + 1);
            ASSERT_NE(first, nullptr) << answer;
            EXPECT_EQ(first->SCRIPT.SELECT_TYPE, branch) << answer << ": branch without a line";
            ASSERT_FALSE(row->REWARD.empty()) << answer << ": an answer that changes nothing";
            for (auto& reward : row->REWARD) {
                EXPECT_EQ(reward.TYPE, int(VNSelectData::REWARD_TYPE::FAVOR)) << answer;
                EXPECT_TRUE(reward.ITEM_CODE >= 2 && reward.ITEM_CODE <= 6) << answer;
                EXPECT_GT(reward.QTY, 0) << answer;
            }
            // A free answer, with quantity 0, may carry any NEED_INDEX.
            if (row->PAY.NEED_QTY != 0) {
                EXPECT_EQ(row->PAY.NEED_INDEX, kGems) << answer;
            }
            lastButton = std::max(lastButton, row->BUTTON_INDEX);
        }
        // The common path resumes after the last branch.
        int rejoin = lastButton + 1;
        while (Step(steps, rejoin) && Step(steps, rejoin)->SCRIPT.SELECT_TYPE != 0)
            ++rejoin;
        EXPECT_NE(Step(steps, rejoin), nullptr) << where << ": the branches never rejoin";
    });
    for (auto& row : s_Rows)
        if (row.GROUP_CODE >= kFirstGroup && row.GROUP_CODE <= kLastGroup) {
            EXPECT_TRUE(groupsUsed.count(row.GROUP_CODE)) << "answer " << row.SELECT_INDEX << ": no step opens group " << row.GROUP_CODE;
        }

    // These two checks cover the whole table, not just this route. Neighbouring rows may share a
    // group, so the order need not be strict.
    std::set<int> answers;
    for (size_t i = 0; i < s_Rows.size(); ++i) {
        EXPECT_TRUE(answers.insert(s_Rows[i].SELECT_INDEX).second) << "SELECT_INDEX " << s_Rows[i].SELECT_INDEX << " twice";
        if (i > 0) {
            EXPECT_LE(s_Rows[i - 1].GROUP_CODE, s_Rows[i].GROUP_CODE) << "the table is not sorted by group at row " << i;
        }
    }
}

TEST_F(JihoRoute, EveryAnswerLeadsToTheLastStepAndTogetherTheyReachEveryLine)
{
    // Plays each episode under every combination of answers with the player's rules for branches: a
    // branch plays its own lines, then everything that belongs to a branch is passed over up to the
    // next common line.
    for (auto& [name, steps] : s_Steps) {
        // Holds the 1-based INDEX of each choice step in file order; pick[c] is the answer chosen
        // at choiceSteps[c].
        std::vector<int> choiceSteps;
        for (auto& step : steps)
            if (step.SELECT.GROUP_CODE != 0)
                choiceSteps.push_back(step.INDEX);
        std::set<int> visited;
        std::set<int> buttons;
        std::vector<size_t> pick(choiceSteps.size(), 0);
        // Starting with true gives an episode without choices its single walk; the search for a
        // next combination then finds none and ends the loop.
        for (bool more = true; more;) {
            int index = 1, branch = 0, guard = 0;
            size_t choice = 0;
            int last = 0;
            while (auto* step = Step(steps, index)) {
                // Episodes are far shorter than 1000 steps, so reaching the limit means that the
                // walk is circling.
                ASSERT_LT(++guard, 1000) << name << ": the walk does not end";
                visited.insert(index);
                last = index;
                if (step->SELECT.GROUP_CODE != 0) {
                    auto rows = RowsOf(step->SELECT.GROUP_CODE);
                    ASSERT_LT(choice, pick.size());
                    // The choices met on the way are matched to pick by their order. Using at()
                    // makes a group without enough rows throw instead of reading past the end.
                    auto* row = rows.at(pick[choice++]);
                    buttons.insert(row->BUTTON_INDEX);
                    // The button step is jumped over, so it is recorded in buttons and not in
                    // visited. A button at step 10 continues at 11, with the branch number read
                    // from step 10.
                    index = row->BUTTON_INDEX + 1;
                    branch = Step(steps, row->BUTTON_INDEX)->SCRIPT.SELECT_TYPE;
                    continue;
                }
                ++index;
                auto* next = Step(steps, index);
                // On the common path branch is 0 and nothing is passed over. With branch 1 on
                // steps 10–12, branch 2 on 13–15 and a common step 16, playing branch 1 arrives at
                // 13, sees another number and moves on to 16. Playing branch 2 arrives at 16
                // directly, where the inner loop has nothing to skip and only the reset to 0 takes
                // effect.
                if (branch != 0 && next && next->SCRIPT.SELECT_TYPE != branch) {
                    while (Step(steps, index) && Step(steps, index)->SCRIPT.SELECT_TYPE != 0)
                        ++index;
                    branch = 0;
                }
            }
            EXPECT_EQ(last, int(steps.size())) << name << ": a path stops at step " << last;
            // Next combination of answers.
            more = false;
            // Counts like an odometer whose first wheel turns fastest. With two and three answers
            // the picks run (0,0), (1,0), (0,1), (1,1), (0,2), (1,2); after that both wheels fall
            // back to 0, more stays false and the walks end after six.
            for (size_t c = 0; c < pick.size(); ++c) {
                size_t answers = RowsOf(steps[size_t(choiceSteps[c]) - 1].SELECT.GROUP_CODE).size();
                if (++pick[c] < answers) {
                    more = true;
                    break;
                }
                pick[c] = 0;
            }
        }
        // Judged only after all combinations, since one walk sees one branch of each choice.
        // Button steps are exempt because the walk never lands on them.
        for (auto& step : steps)
            if (!buttons.count(step.INDEX)) {
                EXPECT_TRUE(visited.count(step.INDEX)) << name << " step " << step.INDEX << " is never played";
            }
    }
}

TEST_F(JihoRoute, EveryPictureAndSoundIsInTheCatalogueOfTheStoryBible)
{
    auto catalogue = CatalogueNames();
    ASSERT_TRUE(catalogue.count("cafe_day") && catalogue.count("sfx_thunder")) << "the bible's catalogue does not read";
    auto expectNamed = [&](const std::string& what, const std::string& where) {
        EXPECT_TRUE(catalogue.count(what)) << where << ": \"" << what << "\" is not in the catalogue";
    };
    ForEachStep([&](const std::string& name, const VNStoryData& step) {
        std::string where = name + " step " + std::to_string(step.INDEX);
        // An empty name and the value "1" are accepted without a catalogue entry.
        for (auto* sound : { &step.SOUND.BGM, &step.SOUND.SFX })
            if (!sound->empty() && *sound != "1")
                expectNamed(*sound, where);
        if (!step.BG.IMAGE_NAME.empty())
            expectNamed(step.BG.IMAGE_NAME, where);
        if (!step.SCREEN_EFFECT.IMAGE_NAME.empty())
            expectNamed(step.SCREEN_EFFECT.IMAGE_NAME, where);
        for (auto& illust : step.ILLUST) {
            expectNamed(illust.IMAGE_NAME, where);
            EXPECT_EQ(illust.TYPE, VNIllustData::kTYPE::Illust) << where;
        }
        for (auto& character : step.CHARACTER) {
            EXPECT_TRUE(character.CODE >= 2 && character.CODE <= 6) << where << ": character " << character.CODE;
            // The body is looked up even when it is 0, while a face of 0 is accepted without an
            // entry.
            expectNamed("body_" + std::to_string(character.BODY), where);
            if (character.FACE != 0)
                expectNamed("face_" + std::to_string(character.FACE), where);
            // The bible defines the marks 1 (delight) and 2 (fluster).
            EXPECT_TRUE(character.EMOTION >= 0 && character.EMOTION <= 2) << where << ": emotion " << character.EMOTION;
        }
    });
}

TEST_F(JihoRoute, EveryLineIsWrittenInAllNineLanguagesInTheirOwnScript)
{
    auto& josa = Josa::Instance();
    ForEachStep([&](const std::string& name, const VNStoryData& step) {
        std::string where = name + " step " + std::to_string(step.INDEX);
        auto& line = step.SCRIPT;
        // Each column must be filled, differ from the English line and name the player as often as
        // English does. The first two apply to whole strings, so a line that happens to read the
        // same in both languages, such as "...", also fails.
        for (auto& [column, field] : kColumns) {
            const std::string& text = line.*field;
            EXPECT_FALSE(text.empty()) << where << ": no " << column << " line";
            if (field != &VNScriptData::ENGLISH) {
                EXPECT_NE(text, line.ENGLISH) << where << ": the " << column << " line is the English one";
            }
            EXPECT_EQ(Count(text, "{0}"), Count(line.ENGLISH, "{0}")) << where << ": the player's name in " << column;
            // Hangul outside the Korean column points to text left untranslated or pasted into the
            // wrong column.
            if (field != &VNScriptData::KOREAN) {
                EXPECT_FALSE(HasCodePointIn(text, 0xAC00, 0xD7A3)) << where << ": Hangul in " << column;
            }
        }
        EXPECT_TRUE(HasCodePointIn(line.KOREAN, 0xAC00, 0xD7A3)) << where << ": Korean without Hangul";
        EXPECT_TRUE(HasCodePointIn(line.THAI, 0x0E00, 0x0E7F)) << where << ": Thai without Thai script";
        EXPECT_TRUE(HasCodePointIn(line.CHINESE, 0x4E00, 0x9FFF)) << where << ": Chinese without Han characters";
        // After a name with and one without a final consonant, no particle pattern may be left over.
        for (const char* player : { "민준", "지아" }) {
            // The first name ends in a consonant and the second in a vowel, the two cases that
            // decide a Korean particle. The braces are escaped because they are repetition signs
            // in a regular expression.
            std::string named = std::regex_replace(line.KOREAN, std::regex("\\{0\\}"), player);
            // Any opening bracket left after the replacement fails the line, whatever it encloses.
            EXPECT_EQ(josa.Replace(named).find('('), std::string::npos) << where << ": unresolved particle in \"" << named << "\"";
        }
    });
}

// One pass over the steps gathers what occurs anywhere in the four episodes, and the checks follow
// on the totals, so an effect needs to appear only once in the whole route.
TEST_F(JihoRoute, TheRouteShowsEveryEffectPositionFaceAndChoiceKindItIsWrittenFor)
{
    std::set<int> illustEffects, characterEffects, positions, jihoFaces, jihoBodies, dasomBodies, mouths;
    bool emotion = false, autoLine = false, speed = false, timed = false, gems = false, particle = false;
    ForEachStep([&](const std::string&, const VNStoryData& step) {
        for (auto& illust : step.ILLUST)
            illustEffects.insert(int(illust.EFFECT));
        for (auto& c : step.CHARACTER) {
            characterEffects.insert(int(c.EFFECT));
            positions.insert(int(c.POSITION));
            mouths.insert(c.MOUTH);
            emotion |= c.EMOTION != 0;
            if (c.CODE == kJiho) {
                jihoFaces.insert(c.FACE);
                jihoBodies.insert(c.BODY);
            }
            if (c.CODE == kDasom)
                dasomBodies.insert(c.BODY);
        }
        autoLine |= step.SCRIPT.AUTO;
        // Speeds 0 and 1 do not count as a change.
        speed |= step.SCRIPT.SPEED != 0 && step.SCRIPT.SPEED != 1;
        timed |= step.SELECT.TIME_LIMIT > 0;
        particle |= std::regex_search(step.SCRIPT.KOREAN, std::regex("\\{0\\}\\((이|아|은|을|와)\\)"));
    });
    // The group range keeps an answer of another story from satisfying the check for this route.
    for (auto& row : s_Rows)
        gems |= row.GROUP_CODE >= kFirstGroup && row.GROUP_CODE <= kLastGroup && row.PAY.NEED_INDEX == kGems && row.PAY.NEED_QTY > 0;

    // The loops walk the enums themselves, so a member added to one of them later fails here until
    // the route shows it.
    for (auto& member : engine::EnumMembers<VNIllustData::kEFFECT>())
        EXPECT_TRUE(illustEffects.count(int(member.Value))) << "no illustration " << member.Name;
    for (auto& member : engine::EnumMembers<VNCharacterData::kEFFECT>())
        EXPECT_TRUE(characterEffects.count(int(member.Value))) << "no character " << member.Name;
    for (auto& member : engine::EnumMembers<VNCharacterData::kPOSITION>())
        EXPECT_TRUE(positions.count(int(member.Value))) << "no character at " << member.Name;
    // The sets must be equal, so an additional value fails as well as a missing one. A Jiho with
    // face 0 passes the catalogue test but not this one.
    EXPECT_EQ(jihoFaces, (std::set<int> { 1, 2, 3, 4, 5 }));
    EXPECT_EQ(jihoBodies, (std::set<int> { 1, 2 }));
    EXPECT_EQ(dasomBodies, (std::set<int> { 1, 2 }));
    EXPECT_EQ(mouths, (std::set<int> { 0, 1 }));
    EXPECT_TRUE(emotion) << "no emotion mark";
    EXPECT_TRUE(autoLine) << "no line that types to its end";
    EXPECT_TRUE(speed) << "no change of typing speed";
    EXPECT_TRUE(timed) << "no timed choice";
    EXPECT_TRUE(gems) << "no answer bought with gems";
    EXPECT_TRUE(particle) << "no particle after the player's name";
}

TEST_F(JihoRoute, IllustrationsOfTheRouteComeTogetherAndLeaveAsWritten)
{
    // The route's own pictures all appear; the ending shows the ending illustration.
    std::map<std::string, std::set<std::string>> shownIn;
    ForEachStep([&](const std::string& name, const VNStoryData& step) {
        for (auto& illust : step.ILLUST)
            shownIn[illust.IMAGE_NAME].insert(name);
    });
    for (const char* picture : { "cg_jiho_baking", "cg_jiho_storm", "cg_jiho_ending", "item_latte", "item_letter" })
        EXPECT_TRUE(shownIn.count(picture)) << picture << " is never shown";
    // This has to stay after the loop above: operator[] creates an entry for a missing picture,
    // and count would then report it as shown.
    EXPECT_TRUE(shownIn["cg_jiho_ending"].count("EP_JIHO_END"));

    // Somewhere two pictures share the screen: one of them is moved or zoomed while kept by name
    // over the next steps, and a later step without pictures takes both away.
    bool together = false;
    // The bound leaves room for a step that keeps the pair and one that clears it. Written as i +
    // 2 < size, it also holds for very short episodes, where subtracting from the unsigned size
    // would wrap.
    for (auto& [name, steps] : s_Steps)
        for (size_t i = 0; i + 2 < steps.size() && !together; ++i) {
            if (steps[i].ILLUST.size() != 2)
                continue;
            // Follows the unbroken run of steps with two pictures and compares each with step i,
            // so the move may come several steps after the pair first appears.
            for (size_t j = i + 1; j < steps.size() && steps[j].ILLUST.size() == 2; ++j)
                for (auto& later : steps[j].ILLUST)
                    for (auto& before : steps[i].ILLUST)
                        if (later.IMAGE_NAME == before.IMAGE_NAME
                            && (later.POS_X != before.POS_X || later.POS_Y != before.POS_Y)
                            && (later.EFFECT == VNIllustData::kEFFECT::ZoomIn || later.EFFECT == VNIllustData::kEFFECT::ExtremeZoomIn)) {
                            // Step j still has two pictures, so the first match lies after it.
                            // Steps with a single picture may come in between; what counts is that
                            // a step without pictures follows before the episode ends.
                            auto after = std::find_if(steps.begin() + long(j), steps.end(), [](auto& s) { return s.ILLUST.empty(); });
                            together |= after != steps.end();
                        }
        }
    EXPECT_TRUE(together) << "no pair of pictures kept, moved and then removed";
}
