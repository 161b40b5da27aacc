// Reading episode scripts and the choice table: what the script player and the layers rely on
// (every nested record present, both ILLUST forms, the single CHARACTER, unnamed enumeration values
// kept) and what a broken file does (a logged error that names the file and the place, no list).
#include "engine/core/Log.h"
#include "story_engine/VNLookup.h"
#include "story_engine/VNScriptReader.h"
#include "tests/story_engine/support/ScriptGenerator.h"
#include "shell/ContentLimits.h"
#include <gtest/gtest.h>

using namespace game;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// Checks how episode and choice table text becomes lists of records, and how the lookups search
// those lists. ReadOk() serves the well-formed episodes: a missing list fails the test but comes
// back as an empty one, so check the size before indexing. Broken text goes straight to the
// readers, because there the missing list is the expected result, and a LogCapture around the call
// collects the messages. The generated script compares the fast reader with ReadRecord step by
// step.
std::vector<VNStoryData> ReadOk(std::string_view text)
{
    auto steps = VNScriptReader::ReadEpisode(text, "Scripts/Story/TEST");
    EXPECT_TRUE(steps.has_value());
    return steps.value_or(std::vector<VNStoryData> {});
}

}

TEST(VNScriptReader, StepWithOnlyIndexHasEveryNestedRecordAtZero)
{
    auto steps = ReadOk(R"([{"INDEX":1}])");
    ASSERT_EQ(steps.size(), 1u);
    // A default-built record with only INDEX set is the yardstick; comparing whole records also
    // reaches fields that the checks below do not name.
    VNStoryData expected;
    expected.INDEX = 1;
    EXPECT_EQ(steps[0], expected);
    EXPECT_TRUE(steps[0].SOUND.BGM.empty());
    EXPECT_TRUE(steps[0].BG.IMAGE_NAME.empty());
    EXPECT_TRUE(steps[0].SCRIPT.ENGLISH.empty());
    EXPECT_EQ(steps[0].SELECT.GROUP_CODE, 0);
    EXPECT_TRUE(steps[0].ILLUST.empty());
    EXPECT_TRUE(steps[0].CHARACTER.empty());
    EXPECT_EQ(steps[0].ESCAPE, VNStoryData::kESCAPE::None);
}

TEST(VNScriptReader, EmptyTextGivesNoListAndEmptyArrayAnEmptyList)
{
    LogCapture log;
    // Zero-length text stays quiet, whereas blank text such as " \n" is a logged error in the
    // table of bad files. "[]" is a valid episode without steps, so it gives a list.
    EXPECT_FALSE(VNScriptReader::ReadEpisode("", "Scripts/Story/EMPTY").has_value());
    EXPECT_TRUE(log.Entries().empty()) << "a missing episode is the caller's to report";
    auto none = VNScriptReader::ReadEpisode("[]", "Scripts/Story/NONE");
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
}

TEST(VNScriptReader, IllustAsOneObjectOrAnArrayReadsIntoTheSameList)
{
    // The same object text goes in bare and inside brackets, so a difference between the two
    // results can only come from the form.
    const char* illust = R"({"TYPE":2,"IMAGE_NAME":"rooftop","EFFECT":8,"DURATION":-1,"POS_X":-40,"POS_Y":120,"VALUE":1.5})";
    auto asObject = ReadOk(std::string(R"([{"INDEX":1,"ILLUST":)") + illust + "}]");
    auto asArray = ReadOk(std::string(R"([{"INDEX":1,"ILLUST":[)") + illust + "]}]");
    ASSERT_EQ(asObject.size(), 1u);
    EXPECT_EQ(asObject, asArray);
    ASSERT_EQ(asObject[0].ILLUST.size(), 1u);
    const VNIllustData& read = asObject[0].ILLUST[0];
    EXPECT_EQ(read.TYPE, VNIllustData::kTYPE::Video);
    EXPECT_EQ(read.IMAGE_NAME, "rooftop");
    EXPECT_EQ(read.EFFECT, VNIllustData::kEFFECT::ZoomIn);
    EXPECT_EQ(read.DURATION, -1.f);
    EXPECT_EQ(read.POS_X, -40);
    EXPECT_EQ(read.POS_Y, 120);

    // An empty array and null both mean no illustration; neither may leave a default record in the
    // list.
    auto several = ReadOk(R"([{"INDEX":1,"ILLUST":[{"IMAGE_NAME":"a"},{"IMAGE_NAME":"b"},{"IMAGE_NAME":"c"}]},
                              {"INDEX":2,"ILLUST":[]},{"INDEX":3,"ILLUST":null}])");
    ASSERT_EQ(several[0].ILLUST.size(), 3u);
    EXPECT_EQ(several[0].ILLUST[0].IMAGE_NAME + several[0].ILLUST[1].IMAGE_NAME + several[0].ILLUST[2].IMAGE_NAME, "abc");
    EXPECT_TRUE(several[1].ILLUST.empty());
    EXPECT_TRUE(several[2].ILLUST.empty());
}

TEST(VNScriptReader, CharacterIsOneObjectOrNone)
{
    // The file gives a bare object, but the step keeps it in a list of none or one, so code must
    // test for empty before taking entry 0. An array around the object is an error here, unlike
    // for ILLUST.
    auto steps = ReadOk(R"([{"INDEX":1,"CHARACTER":{"CODE":3,"BODY":2,"FACE":5,"MOUTH":true,"EMOTION":4,"EFFECT":2,"POSITION":3,"DURATION":0.5}},
                            {"INDEX":2}])");
    ASSERT_EQ(steps.size(), 2u);
    ASSERT_EQ(steps[0].CHARACTER.size(), 1u);
    const VNCharacterData& c = steps[0].CHARACTER[0];
    EXPECT_EQ(c.CODE, 3);
    EXPECT_EQ(c.BODY, 2);
    EXPECT_EQ(c.FACE, 5);
    EXPECT_TRUE(c.MOUTH);
    EXPECT_EQ(c.EMOTION, 4);
    EXPECT_EQ(c.EFFECT, VNCharacterData::kEFFECT::FadeIn);
    EXPECT_EQ(c.POSITION, VNCharacterData::kPOSITION::Torso);
    EXPECT_EQ(c.DURATION, 0.5f);
    EXPECT_TRUE(steps[1].CHARACTER.empty());
}

TEST(VNScriptReader, EnumerationValuesOutsideTheNamedOnesPassThrough)
{
    // The reader must keep these numbers as they are, neither resetting nor clamping them, so they
    // are compared as integers. POSITION -1 shows that the sign survives too. Code that switches
    // on such a field has to cope with values that have no name.
    auto steps = ReadOk(R"([{"INDEX":1,"BG":{"EFFECT":6},"ILLUST":{"TYPE":7,"EFFECT":16},"SCRIPT":{"TYPE":9},
        "SCREEN_EFFECT":{"EFFECT":99},"CHARACTER":{"EFFECT":3,"POSITION":-1},"ESCAPE":5}])");
    ASSERT_EQ(steps.size(), 1u);
    const VNStoryData& s = steps[0];
    EXPECT_EQ(int32_t(s.BG.EFFECT), 6);
    EXPECT_FALSE(engine::EnumIsNamed(s.BG.EFFECT));
    EXPECT_EQ(int32_t(s.ILLUST[0].TYPE), 7);
    EXPECT_EQ(int32_t(s.ILLUST[0].EFFECT), 16);
    EXPECT_EQ(int32_t(s.SCRIPT.TYPE), 9);
    EXPECT_EQ(int32_t(s.SCREEN_EFFECT.EFFECT), 99);
    EXPECT_EQ(int32_t(s.CHARACTER[0].EFFECT), 3);
    EXPECT_EQ(int32_t(s.CHARACTER[0].POSITION), -1);
    EXPECT_EQ(int32_t(s.ESCAPE), 5);
}

TEST(VNScriptReader, StepsKeepFileOrderAndLookupsFindTheFirstOfADuplicateIndex)
{
    // Position and INDEX differ here: position 0 holds step 2, so steps are found through FindStep
    // and not by subscript. Index 2 stands at positions 0 and 2, and the first one wins. Index 3
    // is missing and gives null.
    auto steps = ReadOk(R"([{"INDEX":2,"SOUND":{"BGM":"second"}},{"INDEX":1,"SOUND":{"BGM":"first"}},
                            {"INDEX":2,"SOUND":{"BGM":"duplicate"}},{"INDEX":4}])");
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].INDEX, 2);
    EXPECT_EQ(steps[1].INDEX, 1);
    ASSERT_NE(VNLookup::FindStep(steps, 2), nullptr);
    EXPECT_EQ(VNLookup::FindStep(steps, 2)->SOUND.BGM, "second");
    EXPECT_EQ(VNLookup::FindStep(steps, 1)->SOUND.BGM, "first");
    EXPECT_EQ(VNLookup::FindStep(steps, 3), nullptr);
    EXPECT_EQ(VNLookup::LastIndex(steps), 4);
    EXPECT_EQ(VNLookup::LastIndex({}), 0);
}

// A large generated script through both readers: the fast reader must give what ReadRecord gives for
// every step, and the written form of a step must read back to the same step.
TEST(VNScriptReader, GeneratedScriptReadsAsTheDocumentReaderReadsIt)
{
    auto script = testdata::GenerateScript(300);
    auto steps = ReadOk(script.Episode);
    auto document = engine::ParseJson(script.Episode);
    ASSERT_TRUE(document.has_value());
    ASSERT_EQ(steps.size(), document->size());
    size_t illustObjects = 0, illustArrays = 0, characters = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        const auto& element = (*document)[i];
        VNStoryData expected;
        engine::JsonReadContext ctx;
        engine::ReadRecord(element, expected, ctx);
        ASSERT_TRUE(ctx.Ok()) << ctx.Summary();
        ASSERT_EQ(steps[i], expected) << "step " << i;
        // The way back compares records, not JSON text, because two texts can mean the same step:
        // ILLUST may be one object or an array holding that object.
        VNStoryData again;
        engine::ReadRecord(engine::ToJson(steps[i]), again);
        ASSERT_EQ(again, steps[i]) << "step " << i;
        // contains() comes first so that a missing key is never subscripted on the const element.
        illustObjects += element.contains("ILLUST") && element["ILLUST"].is_object();
        illustArrays += element.contains("ILLUST") && element["ILLUST"].is_array();
        characters += !steps[i].CHARACTER.empty();
    }
    // The comparisons above would also pass on a script without any of these forms; the counts
    // prove that the generated text really held them.
    EXPECT_GT(illustObjects, 0u);
    EXPECT_GT(illustArrays, 0u);
    EXPECT_GT(characters, 0u);
    EXPECT_EQ(steps.back().ESCAPE, VNStoryData::kESCAPE::Prologue);
}

TEST(VNScriptReader, ChoiceTableReadsWholeAnswersAndIsLookedUpByGroupAndSelectIndex)
{
    // Group 8 stands between the two answers of group 7, so a group lookup that stopped at the
    // first foreign row would lose answer 71. The second row leaves out PAY and REWARD to show
    // their defaults.
    auto table = VNScriptReader::ReadSelectTable(R"([
        {"GROUP_CODE":7,"SELECT_INDEX":70,"BUTTON_INDEX":11,"AD":false,"OR":true,
         "IF":[{"NEED_TYPE":1,"NEED_INDEX":2,"NEED_QTY":3}],"PAY":{"NEED_INDEX":200,"NEED_QTY":5},
         "REWARD":[{"TYPE":1,"ITEM_CODE":3,"QTY":10},{"TYPE":2,"ITEM_CODE":5001,"QTY":1}]},
        {"GROUP_CODE":8,"SELECT_INDEX":80,"BUTTON_INDEX":21},
        {"GROUP_CODE":7,"SELECT_INDEX":71,"BUTTON_INDEX":13,"AD":true}])",
        "Scripts/SELECT");
    ASSERT_TRUE(table.has_value());
    ASSERT_EQ(table->size(), 3u);
    const VNSelectData& first = (*table)[0];
    EXPECT_TRUE(first.OR);
    ASSERT_EQ(first.IF.size(), 1u);
    EXPECT_EQ(first.IF[0].NEED_QTY, 3);
    EXPECT_EQ(first.PAY.NEED_INDEX, 200);
    EXPECT_EQ(first.PAY.NEED_QTY, 5);
    ASSERT_EQ(first.REWARD.size(), 2u);
    EXPECT_EQ(first.REWARD[0].TYPE, int32_t(VNSelectData::REWARD_TYPE::FAVOR));
    EXPECT_EQ(first.REWARD[1].ITEM_CODE, 5001);
    EXPECT_EQ((*table)[1].PAY, VNSelectPayData {});
    EXPECT_TRUE((*table)[1].REWARD.empty());

    auto group = VNLookup::FindSelectGroup(*table, 7);
    ASSERT_EQ(group.size(), 2u);
    EXPECT_EQ(group[0]->SELECT_INDEX, 70);
    EXPECT_EQ(group[1]->SELECT_INDEX, 71);
    EXPECT_TRUE(VNLookup::FindSelectGroup(*table, 9).empty());
    ASSERT_NE(VNLookup::FindSelect(*table, 71), nullptr);
    EXPECT_EQ(VNLookup::FindSelect(*table, 71)->BUTTON_INDEX, 13);
    EXPECT_EQ(VNLookup::FindSelect(*table, 72), nullptr);

    // Unlike ReadEpisode, which gives no list for empty text, the table reader gives an empty
    // table.
    auto empty = VNScriptReader::ReadSelectTable("", "Scripts/SELECT");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

TEST(VNLookup, InferenceAreasByGroupInListOrder)
{
    // The first number of an area is its group, the second its INDEX. The area of group 2 sits in
    // between and must be left out without disturbing the order.
    std::vector<VNInferenceData> areas { { 1, 1, 0, 0, 10, 10 }, { 2, 1, 5, 5, 10, 10 }, { 1, 2, 20, 0, 10, 10 } };
    auto group = VNLookup::FindInferenceGroup(areas, 1);
    ASSERT_EQ(group.size(), 2u);
    EXPECT_EQ(group[0]->INDEX, 1);
    EXPECT_EQ(group[1]->INDEX, 2);
}

TEST(VNScriptReader, AnEpisodeOfMoreStepsThanAnyRealOneIsRefused)
{
    auto script = [](size_t steps) {
        std::string text = "[";
        for (size_t i = 1; i <= steps; ++i)
            text += (i > 1 ? ",{\"INDEX\":" : "{\"INDEX\":") + std::to_string(i) + "}";
        return text + "]";
    };
    LogCapture log;
    EXPECT_TRUE(VNScriptReader::ReadEpisode(script(game::kMAX_EPISODE_STEPS), "Scripts/Story/EP_LONG"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_FALSE(VNScriptReader::ReadEpisode(script(game::kMAX_EPISODE_STEPS + 1), "Scripts/Story/EP_LONGER"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scripts/Story/EP_LONGER: 20001 steps, more than the 20000 an episode may have"));
}

TEST(VNScriptReader, BadFilesAreLoggedWithNameAndPlaceAndGiveNoList)
{
    enum class File { Episode, SelectTable };
    struct Bad {
        File Kind;
        const char* Text;
        const char* Where;
    };
    const Bad kBad[] = {
        { File::Episode, R"({"INDEX":1})", "not a JSON array" },
        { File::Episode, R"("INDEX")", "not a JSON array" },
        { File::Episode, R"([{"INDEX":1},{"INDEX":2},7])", "element 2: expected an object" },
        { File::Episode, R"([{"INDEX":1},null])", "element 1: expected an object" },
        { File::Episode, "[{\"INDEX\":1},\n{\"INDEX\":2,\n\"BG\":{\"IMAGE_NAME\":\"x\"]}]", "line 3, column" },
        { File::Episode, "[{\"INDEX\":1}", "line 1, column" },
        { File::Episode, " \n", "line 2, column 1" },
        { File::Episode, R"([{"INDEX":1,"CHARACTER":[{"CODE":2}]}])", "element 0: CHARACTER: expected one object" },
        { File::Episode, R"([{"INDEX":1},{"INDEX":2,"ILLUST":"rooftop"}])", "element 1: ILLUST: expected an object" },
        { File::Episode, R"([{"INDEX":1,"SCRIPT":{"SPEED":"fast"}}])", "element 0: SCRIPT.SPEED: expected a number" },
        { File::Episode, R"([{"INDEX":1,"SCRIPT":{"SPEED":1e999}}])", "line 1, column 35: number overflow" },
        { File::Episode, R"([{"INDEX":3e9}])", "element 0: INDEX: integer out of range" },
        { File::Episode, R"([{"INDEX":"one"}])", "element 0: INDEX: expected an integer" },
        { File::Episode, R"([{"INDEX":1,"BG":{"EFFECT":4294967296}}])", "element 0: BG.EFFECT" },
        { File::SelectTable, R"({"GROUP_CODE":1})", "not a JSON array" },
        { File::SelectTable, R"([{"GROUP_CODE":1},[]])", "element 1: expected an object" },
        { File::SelectTable, R"([{"GROUP_CODE":1,"REWARD":[{"QTY":"many"}]}])", "element 0: REWARD[0].QTY: expected an integer" },
    };
    for (auto& bad : kBad) {
        SCOPED_TRACE(bad.Text);
        LogCapture log;
        const char* name = bad.Kind == File::Episode ? "Scripts/Story/EP_BROKEN" : "Scripts/SELECT";
        bool gaveList = bad.Kind == File::Episode ? VNScriptReader::ReadEpisode(bad.Text, name).has_value()
                                                  : VNScriptReader::ReadSelectTable(bad.Text, name).has_value();
        EXPECT_FALSE(gaveList);
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        const std::string& message = log.Entries().back().Message;
        EXPECT_NE(message.find(name), std::string::npos) << message;
        EXPECT_NE(message.find(bad.Where), std::string::npos) << message;
    }
}
