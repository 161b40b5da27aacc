// The dialogue layer: splitting lines into tokens (tags and grapheme clusters), the typing clock, a
// touch completing the line, AUTO lines, the end delay, the name plate and the box per kTYPE.
#include "engine/ui/Label.h"
#include "engine/templates/ComponentRegistry.h"
#include "story_engine/UIBaseScript.h"
#include "story_engine/VNTools.h"
#include "tests/shell/ShellTestSupport.h"
#include "engine/assets/ResourceFolder.h"
#include "text/TextManager.h"
#include <filesystem>

using game::UIBaseScript;
using game::VNScriptData;
using Tokens = std::vector<std::string>;

namespace {

/// The dialogue layer of the game in miniature: the line of the current language.
class TextScript : public UIBaseScript {
    QUILL_CLASS(TextScript, UIBaseScript)
public:
    // The text to type comes from here. A line with just KOREAN filled in yields nothing in the
    // tests' language, which the empty-line test relies on.
    std::string GetText() override { return m_Data.Script(); }
};
// Makes the class available under its name, which the template JSON in SetUp uses to create it.
QUILL_REGISTER_COMPONENT(TextScript)

Tokens Split(std::string_view text)
{
    engine::Node node("split");
    auto* script = node.AddComponent<UIBaseScript>();
    script->EnqueueText(text);
    // Copies the queue out, because the node and its script are destroyed on return.
    return Tokens(script->m_TextQueue.begin(), script->m_TextQueue.end());
}

// The expected lists show three rules. Text without a colour tag of its own is given [FFFFFF], at
// the start and again after [-]. A colour that begins while another is open gets a [-] put in
// front of it. A bracket that is not closed is plain text, typed one character at a time. Tags
// such as [b] do not count as a colour, so the default still comes before them.
TEST(UIBaseScriptTokens, TagsAndUserPerceivedCharactersAreOneTokenEach)
{
    struct Case {
        const char* Text;
        Tokens Expected;
    } cases[] = {
        { "Hello", { "[FFFFFF]", "H", "e", "l", "l", "o" } },
        { "[FF0000]Hi[-] there", { "[FF0000]", "H", "i", "[-]", "[FFFFFF]", " ", "t", "h", "e", "r", "e" } },
        { "A[b]B[/b]C", { "[FFFFFF]", "A", "[b]", "B", "[/b]", "C" } },
        { "x[00FF00]y[-]z", { "[FFFFFF]", "x", "[-]", "[00FF00]", "y", "[-]", "[FFFFFF]", "z" } },
        { "ab[cd", { "[FFFFFF]", "a", "b", "[", "c", "d" } },
        { "[b]x[/b]", { "[FFFFFF]", "[b]", "x", "[/b]" } },
        // Thai consonants with their vowel and tone marks.
        { "สวัสดี", { "[FFFFFF]", "ส", "วั", "ส", "ดี" } },
        { "กี่", { "[FFFFFF]", "กี่" } },
        // Hangul: composed syllables, and one syllable written as three jamo.
        { "안녕", { "[FFFFFF]", "안", "녕" } },
        { "\u1112\u1161\u11AB!", { "[FFFFFF]", "\u1112\u1161\u11AB", "!" } },
        // An emoji family (ZWJ sequence) and a thumb with a skin tone.
        { "a\U0001F469\u200D\U0001F469\u200D\U0001F467\U0001F44D\U0001F3FDb",
            { "[FFFFFF]", "a", "\U0001F469\u200D\U0001F469\u200D\U0001F467", "\U0001F44D\U0001F3FD", "b" } },
    };
    for (auto& c : cases)
        EXPECT_EQ(Split(c.Text), c.Expected) << c.Text;
}

class DialogueLayerTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Parts are bound by node path from the root, as in Box/Name/Label, so renaming a child
        // here means changing the matching field. The two positions put TYPE 0 at y -100 and TYPE
        // 1 at y -480.
        WriteFile("Prefabs/Test/Dialogue.json", R"({ "name": "Dialogue", "components": [ { "class": "Panel" },
            { "class": "TextScript", "kTYPING_DELAY": 0.25, "m_RootOfTalkBox": "Box", "m_RootOfName": "Box/Name",
              "m_LabelOfName": "Box/Name/Label", "m_LabelOfTalkBoxScript": "Box/Label", "m_LabelOfNoneTalkBoxScript": "Free",
              "m_ListOfPosition": [ { "TYPE": 0, "POS": [0, -100] }, { "TYPE": 1, "POS": [0, -480] } ] } ],
          "children": [
            { "name": "Box", "children": [ { "name": "Label", "components": [ { "class": "Label" } ] },
                { "name": "Name", "children": [ { "name": "Label", "components": [ { "class": "Label" } ] } ] } ] },
            { "name": "Free", "components": [ { "class": "Label" } ] } ] })");
        m_Layer = GM().Push<TextScript>("Prefabs/Test/Dialogue");
        ASSERT_TRUE(m_Layer);
    }
    /// Shows `data` and counts the frames of `dt` until the line reports its end (at most 100).
    int FramesToEnd(const VNScriptData& data, float dt = 0.125f)
    {
        bool ended = false;
        m_Layer->UpdateUI(data, false, [&] { ended = true; });
        int frames = 0;
        // The limit turns a line that does not end into a result of 100 and not an endless loop. A
        // line that ends inside UpdateUI gives 0.
        while (!ended && frames < 100) {
            Step(dt);
            ++frames;
        }
        return frames;
    }
    static VNScriptData LineOf(const char* text, float speed = 0)
    {
        VNScriptData d;
        d.ENGLISH = text;
        d.SPEED = speed;
        return d;
    }
    TextScript* m_Layer { nullptr };
};

TEST_F(DialogueLayerTest, TypingClockRunsSpeedTimesFasterButNeverMoreThanOneTokenPerFrame)
{
    // Six tokens at 0.25 s each, frames of 0.125 s.
    struct Case {
        float Speed;
        int Frames;
    } cases[] = { { 0, 12 }, { 1, 12 }, { 2, 6 }, { 8, 6 }, { 0.5f, 24 } };
    // Hello is six tokens with its opening colour tag. At speed 1 that is 6 * 0.25 / 0.125 = 12
    // frames, and speed 0 counts as 1. Speed 2 needs 0.125 s a token, one frame each, so 6. Speed
    // 8 would be faster than the frames but is held to one token a frame, again 6. Speed 0.5 takes
    // 4 frames a token, so 24. These fractions are exact in binary, so no rounding shifts a count.
    for (auto& c : cases) {
        EXPECT_EQ(FramesToEnd(LineOf("Hello", c.Speed)), c.Frames) << "SPEED " << c.Speed;
        EXPECT_EQ(m_Layer->m_LabelOfTalkBoxScript->Text(), "[FFFFFF]Hello");
    }
}

TEST_F(DialogueLayerTest, EndDelayHoldsTheFinishedLineBeforeReportingItsEnd)
{
    m_Layer->m_IsEndTypingDelay = true;
    m_Layer->kTYPING_END_DELAY = 0.25f;
    // Typing at speed 2 takes 6 frames, and the delay of 0.25 s adds 2 more.
    EXPECT_EQ(FramesToEnd(LineOf("Hello", 2)), 8);
}

TEST_F(DialogueLayerTest, TouchShowsTheWholeLineButNotOnAnAutoLine)
{
    int ends = 0;
    m_Layer->UpdateUI(LineOf("Hello"), false, [&] { ++ends; });
    Step(0.125f);
    Step(0.125f);
    // Two frames are far from the 12 the line needs, so the full text below can only come from
    // this call.
    m_Layer->FinishDirection();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(m_Layer->m_LabelOfTalkBoxScript->Text(), "[FFFFFF]Hello");
    EXPECT_FALSE(m_Layer->IsEnableDirection());

    auto line = LineOf("Hello");
    line.AUTO = true;
    m_Layer->UpdateUI(line, false, [&] { ++ends; });
    // The same call on an AUTO line does nothing: typing goes on and the count stays at 1 from the
    // first line.
    m_Layer->FinishDirection();
    EXPECT_TRUE(m_Layer->GetIsScriptDirection()) << "an AUTO line types to its end";
    EXPECT_EQ(ends, 1);
}

TEST_F(DialogueLayerTest, EmptyLineHidesTheLayerAndEndsAtOnce)
{
    VNScriptData d;
    d.KOREAN = "안녕";
    // The end is reported inside UpdateUI, before any frame runs.
    EXPECT_EQ(FramesToEnd(d), 0);
    EXPECT_FALSE(m_Layer->GetNode()->ActiveSelf());
}

TEST_F(DialogueLayerTest, BoxFollowsTheTypeAndTheNamePlateTheNameCode)
{
    // Gives name code 5 a text to find; the plate shows Mina through this entry.
    ASSERT_TRUE(game::TextManager::Instance().LoadJson(R"([{"INDEX":5,"SCRIPT":{"ENGLISH":"Mina"}}])", true, true, "names"));
    game::VNTools::ResourcePath = game::VNTools::kRESOURCE_PATH::ResourcesFolder;
    auto line = LineOf("Hi");
    line.TYPE = VNScriptData::kTYPE::BottomTalkBox;
    line.NAME_CODE = 5;
    m_Layer->UpdateUI(line, false, [] { });
    // BottomTalkBox picks the position entry with TYPE 1 from the template.
    EXPECT_EQ(m_Layer->m_RootOfTalkBox->LocalPosition(), (engine::Vec3 { 0, -480, 0 }));
    EXPECT_TRUE(m_Layer->m_RootOfName->ActiveSelf());
    EXPECT_EQ(m_Layer->m_LabelOfName->Text(), "Mina");
    EXPECT_FALSE(m_Layer->m_LabelOfNoneTalkBoxScript->Enabled());

    line.TYPE = VNScriptData::kTYPE::NoneTalkBox;
    // Code 0 stands for no speaker and hides the name plate.
    line.NAME_CODE = 0;
    // Typing runs to its end here, so the free label holds the whole line when it is compared.
    FramesToEnd(line);
    EXPECT_FALSE(m_Layer->m_RootOfTalkBox->ActiveSelf());
    EXPECT_TRUE(m_Layer->m_LabelOfNoneTalkBoxScript->Enabled());
    EXPECT_EQ(m_Layer->m_LabelOfNoneTalkBoxScript->Text(), "[FFFFFF]Hi");
    EXPECT_FALSE(m_Layer->m_RootOfName->ActiveSelf());
    // The resource path and the text manager outlive the fixture, so both are reset before the
    // next test.
    game::VNTools::Initialization();
    game::TextManager::DisposeObject();
}

}

namespace {

TEST_F(DialogueLayerTest, GameTemplateBindsEveryPartAndPlacesTheBottomBoxLow)
{
    auto roots = engine::ResourceFolder::Roots();
    // Adds the game's resources behind the roots already set, which stay searchable.
    roots.push_back(std::filesystem::path(QUILLORY_TEST_DIR) / "../assets/resources");
    engine::ResourceFolder::SetRoots(roots);
    // Uses UIBaseScript itself, as the shipped template does not need the test's subclass.
    auto* layer = GM().Push<UIBaseScript>("Prefabs/UI/Story/UIScript");
    ASSERT_TRUE(layer);
    EXPECT_TRUE(layer->m_RootOfTalkBox && layer->m_RootOfName && layer->m_LabelOfName && layer->m_LabelOfTalkBoxScript
        && layer->m_LabelOfNoneTalkBoxScript);
    ASSERT_EQ(layer->m_ListOfPosition.size(), 2u);
    // y points up, so the smaller value is the lower box.
    EXPECT_LT(layer->m_ListOfPosition[1].POS.y, layer->m_ListOfPosition[0].POS.y);
    EXPECT_FALSE(layer->IsEscapeEvent);
    EXPECT_FALSE(layer->IsTopCheckable);
}

}
