// The choice, inference and reward layers: answers laid out from the choice table through the real
// script player, a tap on an answer continuing on its branch, inference taps against their areas, the
// reward layer's direction, and a screenshot of a choice of three answers.
#include "tests/story_engine/illust_screenshot.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/UIEventSystem.h"
#include "story_engine/UIBaseInference.h"
#include "story_engine/UIBaseReward.h"
#include "story_engine/UIBaseSelect.h"
#include "tests/story_engine/support/PlayerTestSupport.h"
#include <SDL.h>

using namespace playertest;

namespace {

/// The answer slot of the tests, as the game's does it: the answer's text is its button line, and a
/// tap hides the choice and continues the play on the answer's branch.
class TestSelectSlot : public game::UIBaseSelectSlot {
    QUILL_CLASS(TestSelectSlot, game::UIBaseSelectSlot)
    QUILL_METHODS(OnTouchSlot)
public:
    void UpdateUI(const game::VNSelectData& data) override
    {
        m_Data = data;
        if (m_LabelOfText)
            m_LabelOfText->SetText(static_cast<game::VNScriptManager<RecStoryManager>*>(RecStoryManager::Instance())->GetText(data.BUTTON_INDEX));
    }
    void OnTouchSlot()
    {
        auto* player = RecStoryManager::Instance();
        int answer = m_Data.BUTTON_INDEX;
        game::GameManager::Instance()->Hide<game::UIBaseSelect>();
        player->MoveToSelect(player->GetCurrentIndex(), answer + 1);
    }
};
QUILL_REGISTER_COMPONENT(TestSelectSlot)

/// Records the areas tapped.
class TestInference : public game::UIBaseInference {
    QUILL_CLASS(TestInference, game::UIBaseInference)
public:
    std::vector<int> m_Selected;
    void OnSelected(int index) override { m_Selected.push_back(index); }
};
QUILL_REGISTER_COMPONENT(TestInference)

std::string Line(int index, const std::string& text, const std::string& extra = "")
{
    return R"({"INDEX":)" + std::to_string(index) + R"(,"SCRIPT":{"ENGLISH":")" + text + R"("})" + extra + "}";
}

/// Step 2 offers choice 10 of three answers (buttons 3, 5, 7); each branch has one line, then the
/// common path goes on at 9.
const std::string kEpisode = "[" + Line(1, "one") + "," + Line(2, "choose", R"(,"SELECT":{"GROUP_CODE":10})") + ","
    + R"({"INDEX":3,"SCRIPT":{"ENGLISH":"tea","SELECT_TYPE":1}},)"
    + R"({"INDEX":4,"SCRIPT":{"ENGLISH":"tea is poured","SELECT_TYPE":1}},)"
    + R"({"INDEX":5,"SCRIPT":{"ENGLISH":"coffee","SELECT_TYPE":2}},)"
    + R"({"INDEX":6,"SCRIPT":{"ENGLISH":"coffee is brewed","SELECT_TYPE":2}},)"
    + R"({"INDEX":7,"SCRIPT":{"ENGLISH":"water","SELECT_TYPE":3}},)"
    + R"({"INDEX":8,"SCRIPT":{"ENGLISH":"water is fetched","SELECT_TYPE":3}},)" + Line(9, "common") + "]";
const std::string kTable = R"([{"GROUP_CODE":9,"SELECT_INDEX":90,"BUTTON_INDEX":1},)"
                           R"({"GROUP_CODE":10,"SELECT_INDEX":101,"BUTTON_INDEX":3},{"GROUP_CODE":10,"SELECT_INDEX":102,"BUTTON_INDEX":5},)"
                           R"({"GROUP_CODE":10,"SELECT_INDEX":103,"BUTTON_INDEX":7}])";

class SelectTest : public PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        UseScreen(720, 1280);
        UseGameResources();
        m_UIRoot->GetComponentInChildren<engine::Camera>()->GetNode()->AddComponent<engine::UIEventSystem>();
        // The answer slot: a plain box with a label and a price, the tests' slot class and a button on it;
        // the choice layer on a dimmed screen with the answers one below the other.
        WriteFile("Prefabs/Test/AnswerBox.json", R"({"name": "UISelectSlot", "components": [{"class": "BoxCollider", "m_Size": [600, 110]}], "children": [{"name": "Border", "components": [{"class": "Texture", "m_Width": 608, "m_Height": 118, "m_Color": "#F2D98C", "m_Depth": 1}]}, {"name": "Box", "components": [{"class": "Texture", "m_Width": 600, "m_Height": 110, "m_Color": "#3A2E4A", "m_Depth": 2}]}, {"name": "Label", "components": [{"class": "Label", "m_Text": "", "m_FontPath": "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", "m_FontSize": 30, "m_Width": 440, "m_Height": 90, "m_Color": "#FFFFFF", "m_Depth": 3, "m_Alignment": "Center"}]}, {"name": "Pay", "position": [240, 0, 0], "active": false, "children": [{"name": "Icon", "position": [-30, 0, 0], "components": [{"class": "Sprite", "m_Width": 44, "m_Height": 44, "m_Depth": 3}]}, {"name": "Amount", "position": [20, 0, 0], "components": [{"class": "Label", "m_Text": "", "m_FontPath": "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", "m_FontSize": 26, "m_Width": 60, "m_Height": 40, "m_Color": "#F2D98C", "m_Depth": 3, "m_Alignment": "Left"}]}]}]})");
        WriteFile("Prefabs/Test/ChoiceLayer.json", R"({"name": "UISelect", "components": [{"class": "Panel", "m_Depth": 50}, {"class": "UIBaseSelect", "kSTART_POSITION_X": 0, "kSTART_POSITION_Y": 180, "kCELL_WIDTH": 0, "kCELL_HEIGHT": 150, "m_SelectPrefab": "Prefabs/Test/AnswerBox"}], "children": [{"name": "Dimmer", "components": [{"class": "Texture", "m_Width": 4000, "m_Height": 4000, "m_Color": "#00000099", "m_Depth": 0}]}]})");
        WriteFile("Prefabs/Test/Answer.json", R"({ "name": "Answer", "template": "Prefabs/Test/AnswerBox", "components": [
            { "class": "TestSelectSlot", "m_LabelOfText": "Label", "m_RootOfPay": "Pay", "m_SpriteOfPayIcon": "Pay/Icon", "m_LabelOfPay": "Pay/Amount" },
            { "class": "Button", "m_OnClick": [ "TestSelectSlot.OnTouchSlot" ] } ] })");
        Load(kEpisode, kTable);
    }
    /// Opens the choice layer through the player from `path` (answers from the tests' slot).
    game::UIBaseSelect* OpenChoice(const std::string& path)
    {
        game::PoolManager::Instance()->Create<game::UIBaseSelectSlot>("Prefabs/Test/Answer", 3);
        Player().OnSelectEvent<game::UIBaseSelect>(path, m_Table);
        return GM().GetObject<game::UIBaseSelect>();
    }
    /// Plays on to the choice of step 2.
    void PlayToChoice()
    {
        Player().Play(RecStoryManager::kSCRIPT_TYPE::Script);
        Tap();
        ASSERT_EQ(Player().GetCurrentIndex(), 2);
        ASSERT_EQ(Player().State(), RecStoryManager::kSTATE::Select);
    }
    /// Screen pixel of a point of the 720 × 1280 layout (origin at the centre, y up).
    static engine::Vec2 ScreenOf(engine::Vec3 p) { return { 360 + p.x, 640 - p.y }; }
};

TEST_F(SelectTest, AnswersOfTheGroupAreOfferedInTableOrderOnTheDefaultDiagonal)
{
    WriteFile("Prefabs/Test/Choice.json", R"({ "name": "Choice", "components": [ { "class": "Panel", "m_Depth": 50 },
        { "class": "UIBaseSelect", "m_SelectPrefab": "Prefabs/Test/Answer" } ] })");
    auto* choice = OpenChoice("Prefabs/Test/Choice");
    ASSERT_TRUE(choice);
    EXPECT_FALSE(choice->GetNode()->ActiveSelf()) << "opened hidden";
    PlayToChoice();

    ASSERT_EQ(choice->Slots().size(), 3u);
    const engine::Vec3 expected[] = { { 30, -100, 0 }, { 100, -180, 0 }, { 170, -260, 0 } };
    const char* texts[] = { "tea", "coffee", "water" };
    for (size_t i = 0; i < 3; ++i) {
        auto* slot = choice->Slots()[i].Get();
        EXPECT_EQ(slot->GetData().SELECT_INDEX, int(101 + i));
        auto p = slot->CacheTransform()->LocalPosition();
        EXPECT_EQ(p.x, expected[i].x);
        EXPECT_EQ(p.y, expected[i].y);
        EXPECT_EQ(slot->m_LabelOfText->Text(), texts[i]);
        EXPECT_TRUE(slot->GetNode()->ActiveInHierarchy());
    }
    EXPECT_TRUE(choice->IsEnableDirection());
    choice->FinishDirection();
    EXPECT_TRUE(choice->IsEnableDirection()) << "a touch never completes a choice";
}

TEST_F(SelectTest, TapOnAnAnswerContinuesOnItsBranch)
{
    struct Case {
        int Answer;
        const char* Branch;
    };
    for (Case c : { Case { 0, "tea is poured" }, Case { 1, "coffee is brewed" }, Case { 2, "water is fetched" } }) {
        SCOPED_TRACE(c.Branch);
        auto* choice = OpenChoice("Prefabs/Test/ChoiceLayer");
        ASSERT_TRUE(choice);
        PlayToChoice();
        ASSERT_EQ(choice->Slots().size(), 3u);
        auto* slot = choice->Slots()[c.Answer].Get();
        ClearLog();
        Tap(ScreenOf(slot->CacheTransform()->LocalPosition()), ScreenOf(slot->CacheTransform()->LocalPosition()));
        EXPECT_EQ(Calls("Line"), std::vector<std::string> { std::string("Line ") + c.Branch });
        EXPECT_FALSE(choice->GetNode()->ActiveSelf());
        EXPECT_TRUE(choice->Slots().empty()) << "hiding returned the answers";
        EXPECT_EQ(game::PoolManager::Instance()->IdleCount<game::UIBaseSelectSlot>(), 3u);
        // The next touch leaves the branch for the common path.
        ClearLog();
        Tap();
        EXPECT_EQ(Calls("Line"), std::vector<std::string> { "Line common" });
        GM().Pop<game::UIBaseSelect>();
    }
}

TEST_F(SelectTest, ScreenshotOfAChoiceOfThreeAnswers)
{
    auto* choice = OpenChoice("Prefabs/Test/ChoiceLayer");
    ASSERT_TRUE(choice);
    PlayToChoice();
    for (int i = 0; i < 3; ++i)
        Step();
    SDL_Surface* pixels = illusttest::TakeScreenshot(*m_Renderer, *m_Scene, "choice_of_three");
    ASSERT_TRUE(pixels);
    auto isBorder = [](SDL_Color c) { return c.r > 200 && c.g > 180 && c.b > 110 && c.b < 170; };
    auto isBox = [](SDL_Color c) { return c.r > 45 && c.r < 70 && c.g > 35 && c.g < 55 && c.b > 65 && c.b < 85; };
    int light = 0;
    for (size_t i = 0; i < 3; ++i) {
        engine::Vec2 at = ScreenOf(choice->Slots()[i]->CacheTransform()->LocalPosition());
        SCOPED_TRACE(i);
        EXPECT_TRUE(isBorder(illusttest::PixelAt(pixels, int(at.x) - 302, int(at.y))));
        EXPECT_TRUE(isBox(illusttest::PixelAt(pixels, int(at.x) - 280, int(at.y))));
        // The answer's text: light pixels inside the box.
        for (int x = int(at.x) - 200; x < int(at.x) + 200; ++x)
            for (int y = int(at.y) - 20; y < int(at.y) + 20; ++y)
                light += illusttest::PixelAt(pixels, x, y).r > 200 ? 1 : 0;
    }
    EXPECT_GT(light, 150) << "no answer text";
    SDL_FreeSurface(pixels);
}

TEST_F(SelectTest, InferenceTapsAreTestedAgainstTheirAreas)
{
    WriteLayer("Prefabs/Test/Inference", "TestInference", 60);
    auto* layer = GM().Push<TestInference>("Prefabs/Test/Inference");
    ASSERT_TRUE(layer);
    // Two areas overlapping in [100, 150) × [200, 240): the first listed wins there.
    std::vector<game::VNInferenceData> areas { { 1, 7, 50, 200, 100, 40 }, { 1, 8, 100, 200, 100, 100 } };
    layer->UpdateUI("board", areas);
    EXPECT_TRUE(layer->IsEnableDirection());
    struct Case {
        engine::Vec2 Point;
        std::optional<int> Hit;
    };
    for (Case c : { Case { { 50, 200 }, 7 }, Case { { 149.5f, 239.5f }, 7 }, Case { { 120, 220 }, 7 }, Case { { 150, 220 }, 8 },
             Case { { 120, 240 }, 8 }, Case { { 200, 250 }, std::nullopt }, Case { { 199.9f, 299.9f }, 8 }, Case { { 49, 210 }, std::nullopt } })
        EXPECT_EQ(layer->HitTest(c.Point), c.Hit) << c.Point.x << ", " << c.Point.y;

    // Device pixels to game units: a 1080 × 1920 device for the 720 × 1280 game screen.
    auto p = game::UIBaseInference::ToGameScreen({ 540, 0 }, { 1080, 1920 }, { 720, 1280 });
    EXPECT_EQ(p.x, 360);
    EXPECT_EQ(p.y, 0);

    // Taps through the pointer: one report per release, none outside the areas.
    GM().SetDeviceScreenSize({ 1080, 1920 });
    GM().SetGameScreenSize({ 720, 1280 });
    Tap({ 90, 315 }, { 90, 315 });
    Tap({ 1000, 1800 }, { 1000, 1800 });
    Tap({ 270, 420 }, { 270, 420 });
    EXPECT_EQ(layer->m_Selected, (std::vector<int> { 7, 8 }));

    layer->DisposeObject();
    EXPECT_TRUE(layer->Areas().empty());
}

TEST_F(SelectTest, RewardDirectsUntilTheScreenEndsIt)
{
    WriteLayer("Prefabs/Test/Reward", "UIBaseReward", 70);
    auto* layer = GM().Push<game::UIBaseReward>("Prefabs/Test/Reward");
    ASSERT_TRUE(layer);
    layer->Hide();
    game::VNRewardData reward { 1, 5001, 3 };
    int events = 0;
    game::UIBaseVNLayer::OnFinishDirectionEvent.Add([&] { ++events; });
    layer->UpdateUI(reward);
    EXPECT_EQ(events, 0) << "set directly, without the event";
    EXPECT_TRUE(layer->IsEnableDirection());
    EXPECT_EQ(layer->Data().ITEM_CODE, 5001);
    layer->FinishDirection();
    EXPECT_FALSE(layer->GetNode()->ActiveSelf());
    EXPECT_FALSE(layer->EnableDirection());
    EXPECT_EQ(events, 1);
    layer->FinishDirection();
    EXPECT_EQ(events, 1) << "nothing when not directing";
}

}
