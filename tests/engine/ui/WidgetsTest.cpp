#include "engine/core/Log.h"
#include "engine/render/RenderTestScene.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/Grid.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIEventSystem.h"

using namespace engine;
using enginetest::Near;

class WidgetsTest : public enginetest::RenderTestScene {
protected:
    void TearDown() override
    {
        // Two tests write different sheets under the same name, Atlases/Demo, so an atlas kept
        // from one would give the other the wrong rectangles.
        Atlas::ClearCache();
        RenderTestScene::TearDown();
    }
};

TEST_F(WidgetsTest, SpriteDrawsItsAtlasRectangleAndFill)
{
    // A 32 × 16 sheet: red on the left half, blue on the right half.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left { 0, 0, 16, 16 }, right { 16, 0, 16, 16 };
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    std::filesystem::create_directories(m_Dir / "Atlases");
    IMG_SavePNG(s, (m_Dir / "Atlases/Demo.png").string().c_str());
    SDL_FreeSurface(s);
    // A rectangle is x, y, width, height in sheet pixels: "blue" starts at x = 16, where the right
    // half begins.
    WriteFile("Atlases/Demo.json", R"({"sprites": {"red": [0, 0, 16, 16], "blue": [16, 0, 16, 16], "both": [0, 0, 32, 16]}})");

    Node* n = m_Scene.CreateRoot("Sprite");
    auto* sprite = n->AddComponent<Sprite>();
    sprite->SetSprite("Atlases/Demo", "blue");
    // The size comes from the sprite's rectangle and not from the sheet: "blue" is 16 wide
    // although the sheet is 32.
    ASSERT_TRUE(sprite->MakePixelPerfect());
    EXPECT_EQ(sprite->Width(), 16.f);
    sprite->SetSize(40, 40);
    EXPECT_TRUE(Near(PixelAfterDraw(ScreenOf(0, 0)), { 0, 0, 1, 1 }));

    // Half filled: only the left half of "both" (the red part) shows, over the left half of the widget.
    sprite->SetSpriteName("both");
    // The widget spans x from -20 to 20, so the filled half ends at 0 and the two points sampled
    // lie in the middle of either half. Were the whole sprite squeezed into the filled half
    // instead of cut, the border between red and blue would fall at -10.
    sprite->SetFillAmount(0.5f);
    EXPECT_TRUE(Near(PixelAfterDraw(ScreenOf(-10, 0)), { 1, 0, 0, 1 }));
    EXPECT_TRUE(Near(Pixel(ScreenOf(10, 0)), kBackground));
}

TEST_F(WidgetsTest, MissingAtlasOrSpriteIsLoggedWithItsNames)
{
    WritePng("Atlases/Demo.png", 8, 8, { 1, 1, 1, 1 });
    WriteFile("Atlases/Demo.json", R"({"sprites": {"dot": [0, 0, 8, 8]}})");
    // A string in place of the height makes the rectangle unreadable, a different failure from a
    // missing file or a missing sprite.
    WriteFile("Atlases/Bad.json", R"({"sprites": {"dot": [0, 0, "eight"]}})");
    LogCapture log;
    Node* root = m_Scene.CreateRoot("Sprites");
    // The name serves both as the node's and as the sprite's.
    auto add = [&](const char* atlas, const char* name) {
        auto* s = root->AddChild(name)->AddComponent<Sprite>();
        s->SetSprite(atlas, name);
        return s;
    };
    add("Atlases/Nowhere", "dot");
    add("Atlases/Demo", "ghost");
    add("Atlases/Bad", "dot");
    m_Renderer->DrawScene(m_Scene, true);
    // The second draw is what tests the "once each": three failing sprites logged in both frames
    // would give six errors.
    m_Renderer->DrawScene(m_Scene, true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Atlas \"Atlases/Nowhere\" not found"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sprite \"ghost\" not found in atlas \"Atlases/Demo\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Atlases/Bad.json"));
    // This counts errors of any text, so an unexpected fourth one fails the test too.
    EXPECT_EQ(log.Count(LogLevel::Error), 3) << "once each, not every frame";
}

TEST_F(WidgetsTest, GridLaysOutItsChildrenInCells)
{
    Node* n = m_Scene.CreateRoot("Grid");
    auto* grid = n->AddComponent<Grid>();
    grid->SetCellSize(100, 50);
    grid->SetMaxPerLine(2);
    for (int i = 0; i < 5; ++i)
        n->AddChild("Cell" + std::to_string(i));
    n->Child(1)->SetActive(false);
    // Cells are numbered over the visible children only. Child 3 is the third of them, number 2,
    // and with two to a line it starts the second line, one cell height of 50 down.
    grid->Reposition();
    // Hidden cell 1 takes no place: 0, 2 | 3, 4.
    EXPECT_EQ(n->Child(0)->LocalPosition(), (Vec3 { 0, 0, 0 }));
    EXPECT_EQ(n->Child(2)->LocalPosition(), (Vec3 { 100, 0, 0 }));
    EXPECT_EQ(n->Child(3)->LocalPosition(), (Vec3 { 0, -50, 0 }));
    EXPECT_EQ(n->Child(4)->LocalPosition(), (Vec3 { 100, -50, 0 }));

    // The limit of two now counts down a column. With the hidden child counted again, children 0
    // and 1 fill the first column and child 2 starts the next one at x = 100.
    grid->SetArrangement(GridArrangement::Vertical);
    grid->SetHideInactive(false);
    grid->Reposition();
    EXPECT_EQ(n->Child(1)->LocalPosition(), (Vec3 { 0, -50, 0 }));
    EXPECT_EQ(n->Child(2)->LocalPosition(), (Vec3 { 100, 0, 0 }));
}

TEST_F(WidgetsTest, InputFieldEditsWholeCodePoints)
{
    m_CameraNode->AddComponent<UIEventSystem>();
    Texture* box = AddBox(nullptr, "Field", {}, 100, 40, { 1, 1, 1, 1 });
    box->GetNode()->AddComponent<BoxCollider>();
    auto* field = box->GetNode()->AddComponent<InputField>();
    field->SetMaxLength(5);
    std::string shown, submitted;
    field->SetDisplayHook([&](const std::string& s) { shown = s; });
    field->AddSubmitListener([&](const std::string& s) { submitted = s; });
    Step();

    Step([] { Input::FeedText("typed before focus"); });
    EXPECT_EQ(field->Text(), "");
    Step([&] { Input::FeedPointerDown(ScreenOf(0, 0)); });
    Step([&] { Input::FeedPointerUp(ScreenOf(0, 0)); });
    ASSERT_TRUE(field->IsFocused());

    // é is 2 bytes, 한 3 and 😀 4; a newline is dropped; the sixth character is over the limit.
    Step([] { Input::FeedText("a\xC3\xA9\n\xED\x95\x9C\xF0\x9F\x98\x80zq"); });
    EXPECT_EQ(field->Text(), "a\xC3\xA9\xED\x95\x9C\xF0\x9F\x98\x80z");
    EXPECT_EQ(shown, field->Text());
    for (const char* expected : { "a\xC3\xA9\xED\x95\x9C\xF0\x9F\x98\x80", "a\xC3\xA9\xED\x95\x9C", "a\xC3\xA9", "a" }) {
        Step([] { Input::FeedBackspace(); });
        EXPECT_EQ(field->Text(), expected);
    }
    Step([] { Input::FeedReturn(); });
    EXPECT_EQ(submitted, "a");
    EXPECT_FALSE(field->IsFocused());

    // The limit counts what a reader sees as one character: a letter with its marks, a syllable of
    // conjoining jamo, a Thai consonant with its vowel and tone marks (ดิ์ is three code points).
    field->SetText("e\u0301\u0308\u1100\u1161\u11A8ศักดิ์xyz");
    EXPECT_EQ(field->Text(), "e\u0301\u0308\u1100\u1161\u11A8ศักดิ์");

    // Focus is lost when something else (here: nothing) is pressed.
    Step([&] { Input::FeedPointerDown(ScreenOf(0, 0)); });
    EXPECT_TRUE(field->IsFocused());
    Step([&] { Input::FeedPointerUp(ScreenOf(0, 0)); });
    Step([&] { Input::FeedPointerDown(ScreenOf(0, 150)); });
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(WidgetsTest, TweensFollowTheirCurveWithAFixedStep)
{
    Node* n = m_Scene.CreateRoot("Moving");
    auto* move = n->AddComponent<TweenPosition>();
    move->SetFromTo({ 0, 0, 0 }, { 100, 0, 0 });
    move->SetDuration(1);
    move->SetDelay(0.5f);
    int finished = 0;
    move->AddFinishedListener([&] { ++finished; });
    move->ResetToBeginning();
    move->PlayForward();
    auto after = [&](int frames) {
        for (int i = 0; i < frames; ++i)
            Step(0.1f);
    };
    // Five steps of 0.1 use up the delay of 0.5 exactly. The next five cover half of the duration
    // of 1, which gives x = 50.
    after(5);
    EXPECT_NEAR(n->LocalPosition().x, 0, 1e-3f) << "still in its delay";
    after(5);
    EXPECT_NEAR(n->LocalPosition().x, 50, 1e-3f) << "halfway, linear";
    // Five steps would reach the end; the sixth is a margin for rounding in the sum of 0.1 steps,
    // and x must stay at 100 in spite of it.
    after(6);
    EXPECT_NEAR(n->LocalPosition().x, 100, 1e-3f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(move->IsPlaying());

    move->SetDelay(0);
    move->SetEasing(Easing::EaseIn);
    // Reverse play starts from the end, so after five steps progress has fallen from 1 to 0.5, and
    // the squared curve gives 0.25 of 100. The delay was set to 0 above so that no frames are lost
    // to it.
    move->PlayReverse();
    after(5);
    EXPECT_NEAR(n->LocalPosition().x, 25, 1e-3f) << "ease-in at progress 0.5 is 0.25";
    after(5);
    EXPECT_NEAR(n->LocalPosition().x, 0, 1e-3f);
    EXPECT_EQ(finished, 2);

    // Without a widget on its node, TweenAlpha fades the panel.
    Node* p = m_Scene.CreateRoot("Panel");
    auto* panel = p->AddComponent<Panel>();
    auto* fade = p->AddComponent<TweenAlpha>();
    fade->SetFromTo(1, 0);
    fade->SetDuration(0.4f);
    fade->SetEasing(Easing::EaseOut);
    fade->PlayForward();
    // Two steps are half of 0.4. The eased progress of 0.75 takes alpha from 1 down to 1 - 0.75 =
    // 0.25.
    after(2);
    EXPECT_NEAR(panel->Alpha(), 0.25f, 1e-3f) << "ease-out at progress 0.5 is 0.75";
    after(3);
    EXPECT_NEAR(panel->Alpha(), 0, 1e-3f);
}
