#include "engine/render/RenderTestScene.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIEventSystem.h"

using namespace engine;
using enginetest::Near;

namespace {
constexpr Color kRed { 1, 0, 0, 1 }, kGreen { 0, 1, 0, 1 };
}

class EventSystemTest : public enginetest::RenderTestScene {
protected:
    void SetUp() override
    {
        RenderTestScene::SetUp();
        m_Events = m_CameraNode->AddComponent<UIEventSystem>();
        Step();
    }

    Button* AddButton(Node* parent, const char* name, Vec3 pos, float w, float h, int depth = 0)
    {
        Texture* box = AddBox(parent, name, pos, w, h, { 1, 1, 1, 1 }, depth);
        box->GetNode()->AddComponent<BoxCollider>();
        return box->GetNode()->AddComponent<Button>();
    }

    void Tap(Vec2 at)
    {
        Step([&] { Input::FeedPointerDown(at); });
        Step([&] { Input::FeedPointerUp(at); });
    }

    /// Presses at `from`, moves to `to` in `steps` frames and releases there.
    void Drag(Vec2 from, Vec2 to, int steps)
    {
        Step([&] { Input::FeedPointerDown(from); });
        for (int i = 1; i <= steps; ++i)
            Step([&] { Input::FeedPointerMove(from + (to - from) * (float(i) / steps)); });
        Step([&] { Input::FeedPointerUp(to); });
    }

    UIEventSystem* m_Events { nullptr };
};

TEST_F(EventSystemTest, ARotatedButtonIsHitWhereItIsDrawn)
{
    Button* button = AddButton(nullptr, "Bar", {}, 200, 20);
    button->GetNode()->SetLocalEuler({ 0, 0, 45 });
    int clicks = 0;
    button->AddClickListener([&] { ++clicks; });

    // The corner of the upright 200 × 20 box is far from the turned bar.
    EXPECT_EQ(m_Events->Pick(ScreenOf(90, 8)), nullptr);
    Tap(ScreenOf(90, 8));
    EXPECT_EQ(clicks, 0);
    // Along the bar's turned axis, 90 units out.
    Vec2 along = ScreenOf(90 * 0.7071f, 90 * 0.7071f);
    EXPECT_EQ(m_Events->Pick(along), button->GetNode());
    Tap(along);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(UIEventSystem::LastHit(), button->GetNode());

    // Foreshortened about Y to a quarter of its width: the ends are no longer hit.
    button->GetNode()->SetLocalEuler({ 0, 75.5f, 0 });
    EXPECT_EQ(m_Events->Pick(ScreenOf(80, 0)), nullptr);
    EXPECT_EQ(m_Events->Pick(ScreenOf(20, 0)), button->GetNode());
}

TEST_F(EventSystemTest, TheFrontMostColliderIsHit)
{
    Node* back = m_Scene.CreateRoot("BackPanel");
    back->AddComponent<Panel>()->SetDepth(0);
    Node* front = m_Scene.CreateRoot("FrontPanel");
    front->AddComponent<Panel>()->SetDepth(2);
    Button* deep = AddButton(back, "DeepWidget", {}, 100, 100, 50);
    Button* onTop = AddButton(front, "FrontPanelButton", {}, 100, 100, 0);
    front->SetSiblingIndex(0);   // first in the hierarchy: order alone would put it behind
    EXPECT_EQ(m_Events->Pick(ScreenOf(0, 0)), onTop->GetNode()) << "panel depth first";

    Button* higher = AddButton(back, "Higher", { 200, 0, 0 }, 100, 100, 5);
    Button* lower = AddButton(back, "Lower", { 200, 0, 0 }, 100, 100, 1);
    m_CameraNode->SetLocalPosition({ 200, 0, 0 });
    EXPECT_EQ(m_Events->Pick(ScreenOf(0, 0)), higher->GetNode()) << "then widget depth";
    lower->GetNode()->GetComponent<Texture>()->SetDepth(5);
    EXPECT_EQ(m_Events->Pick(ScreenOf(0, 0)), lower->GetNode()) << "then the later in the hierarchy";
    (void)deep;
}

TEST_F(EventSystemTest, ButtonPressReleaseClickAndDragOut)
{
    Button* button = AddButton(nullptr, "Button", {}, 100, 60);
    std::vector<std::string> events;
    button->AddPressListener([&] { events.push_back("press"); });
    button->AddReleaseListener([&] { events.push_back("release"); });
    button->AddClickListener([&] { events.push_back("click"); });
    button->AddDragOutListener([&] { events.push_back("out"); });
    Texture* look = button->GetNode()->GetComponent<Texture>();

    Step([&] { Input::FeedPointerDown(ScreenOf(0, 0)); });
    EXPECT_TRUE(button->IsPressed());
    EXPECT_LT(look->GetColor().r, 1.f) << "tinted while pressed";
    Step([&] { Input::FeedPointerUp(ScreenOf(3, 0)); });
    EXPECT_EQ(look->GetColor().r, 1.f);
    EXPECT_EQ(events, (std::vector<std::string> { "press", "release", "click" }));

    // Pressed, then dragged off the button: out, release, but no click.
    events.clear();
    Drag(ScreenOf(0, 0), ScreenOf(0, 150), 5);
    EXPECT_EQ(events, (std::vector<std::string> { "press", "out", "release" }));

    // Pressed and released elsewhere after leaving and coming back beyond the threshold: no click.
    events.clear();
    Step([&] { Input::FeedPointerDown(ScreenOf(-40, 0)); });
    Step([&] { Input::FeedPointerMove(ScreenOf(40, 0)); });
    Step([&] { Input::FeedPointerUp(ScreenOf(40, 0)); });
    EXPECT_EQ(std::count(events.begin(), events.end(), "click"), 0);
}

class ScrollViewTest : public EventSystemTest {
protected:
    // A 100 × 200 clip at the screen centre with twenty 50-unit rows below its top edge.
    void SetUp() override
    {
        EventSystemTest::SetUp();
        Node* view = m_Scene.CreateRoot("View");
        view->AddComponent<Panel>()->SetClipping(true, { -50, -100, 100, 200 });
        m_View = view->AddComponent<ScrollView>();
        m_Content = view->AddChild("Content");
        for (int i = 0; i < 20; ++i) {
            Button* row = AddButton(m_Content, "Row", { 0, 75.f - 50.f * i, 0 }, 100, 50);
            row->GetNode()->SetName("Row" + std::to_string(i));
            row->GetNode()->GetComponent<Texture>()->SetColor(i % 2 ? kGreen : kRed);
        }
        Step();
    }
    ScrollView* m_View { nullptr };
    Node* m_Content { nullptr };
};

TEST_F(ScrollViewTest, RowsOutsideTheClipAreNeitherDrawnNorHit)
{
    EXPECT_EQ(m_View->Overshoot(), 0.f) << "at rest, top edges aligned";
    Node* row0 = m_Content->Find("Row0");
    EXPECT_EQ(m_Events->Pick(ScreenOf(0, 75)), row0);
    // Row 4 lies at y = -125, below the clip's bottom edge at -100.
    EXPECT_EQ(m_Events->Pick(ScreenOf(0, -125)), nullptr);
    m_Renderer->DrawScene(m_Scene, true);
    EXPECT_TRUE(Near(Pixel(ScreenOf(0, 75)), kRed));
    EXPECT_TRUE(Near(Pixel(ScreenOf(0, -125)), kBackground));
}

TEST_F(ScrollViewTest, DraggingMovesTheContentAndSpringsBackAtTheEnds)
{
    std::vector<std::string> clicked;
    for (auto& row : m_Content->Children())
        row->GetComponent<Button>()->AddClickListener([&, n = row->Name()] { clicked.push_back(n); });

    // Drag up by 100 pixels (= units): rows 2 and 3 come into view, no row is clicked.
    Drag(ScreenOf(0, 0), ScreenOf(0, 100), 10);
    EXPECT_TRUE(clicked.empty());
    float y = m_Content->LocalPosition().y;
    EXPECT_GT(y, 90.f);
    for (int i = 0; i < 120; ++i)
        Step();   // momentum carries it a little further, then it stops
    float rest = m_Content->LocalPosition().y;
    EXPECT_GE(rest, y);
    EXPECT_EQ(m_View->Velocity(), 0.f);
    int centre = int(std::lround((75 + rest) / 50));
    EXPECT_GE(centre, 2);
    EXPECT_EQ(m_Events->Pick(ScreenOf(0, 75 - 50.f * centre + rest)), m_Content->Find("Row" + std::to_string(centre)));

    // Pulled down beyond the top: it springs back to rest with the top edges aligned.
    m_Content->SetLocalPosition({});
    Drag(ScreenOf(0, 0), ScreenOf(0, -80), 8);
    EXPECT_LT(m_Content->LocalPosition().y, -10.f) << "followed the finger (at half pace past the end)";
    for (int i = 0; i < 180; ++i)
        Step();
    EXPECT_NEAR(m_Content->LocalPosition().y, 0, 0.05f);

    // A tap on a row still clicks it.
    Tap(ScreenOf(0, 75));
    EXPECT_EQ(clicked, (std::vector<std::string> { "Row0" }));
}

TEST_F(ScrollViewTest, ScrollToStartShowsTheFirstRowExactlyFromAnywhere)
{
    // The first row's top edge lands on the clip's top edge to the unit, from far off at either end.
    for (float from : { -50000.f, 0.f, 620.f, 50000.f }) {
        m_Content->SetLocalPosition({ 3.f, from, 0 });
        m_View->ScrollToStart();
        EXPECT_EQ(m_Content->LocalPosition().y, 0.f) << "from " << from;
        EXPECT_EQ(m_View->Velocity(), 0.f);
        EXPECT_EQ(m_Events->Pick(ScreenOf(0, 75)), m_Content->Find("Row0"));
    }
    // A row of cells scrolled sideways starts at the clip's left edge.
    m_View->SetDirection(ScrollDirection::Horizontal);
    for (size_t i = 0; i < m_Content->ChildCount(); ++i)
        m_Content->Child(i)->SetLocalPosition({ 100.f * float(i), 0, 0 });
    for (float from : { -70000.f, 70000.f }) {
        m_Content->SetLocalPosition({ from, 0, 0 });
        m_View->ScrollToStart();
        EXPECT_EQ(m_Content->LocalPosition().x, 0.f) << "from " << from;
        EXPECT_EQ(m_Events->Pick(ScreenOf(0, 0)), m_Content->Find("Row0"));
    }
}
