// The title, the settings, the language chooser and the policy consent drawn off-screen from the real
// start-up at 720 × 1280 and 1080 × 2400: the sky of the title picture, the cream logo, the
// touch-to-start pill, the gear at the top edge (and below a notch), the settings window with the
// state of its switches and the round ends of its volume fills, the chooser's selected language and
// the consent's buttons. Pixels are read at layout points, so the same widget is checked on both
// screens. The pictures are kept in the build folder's screenshots.
#include "StartUpFixture.h"
#include "content/UIBundle.h"
#include "screens/UILanguagePopup.h"
#include "screens/UIPrivacyPopup.h"
#include "screens/UISetting.h"
#include "shell/NotchManager.h"
#include <SDL.h>

using namespace startup;

namespace {

// Brings the game up through its real start-up, draws it into an off-screen renderer and judges
// the picture by colours at layout points. Shoot steps the frames, draws, reads the pixels back
// and works out how layout points map to pixels; Top, At and CountRow rely on that result, so
// Shoot has to run before them. The picture is a snapshot: changes made to a screen afterwards do
// not show until the next Shoot. Each test runs once for each screen size.
struct Rgb {
    int r, g, b;
};

// A screen size in pixels, the parameter of each test.
struct Size {
    int W, H;
};

void PrintTo(const Size& c, std::ostream* os) { *os << c.W << "x" << c.H; }

class ScreenshotTest : public StartUpTest, public testing::WithParamInterface<Size> {
protected:
    void SetUp() override
    {
        StartUpTest::SetUp();
        // Starts from the options now in force and changes only the size. The renderer below is
        // made with the same size, so layout and picture agree.
        engine::AppOptions options = engine::AppOptions::Current();
        options.ScreenWidth = GetParam().W;
        options.ScreenHeight = GetParam().H;
        engine::AppOptions::SetCurrent(options);
        m_Renderer = engine::Renderer::CreateOffscreen(GetParam().W, GetParam().H);
        ASSERT_TRUE(m_Renderer);
        m_Renderer->MakeCurrent();
    }
    void TearDown() override
    {
        // The test owns the surface it read back. It is null when the test ended before a picture
        // was taken.
        if (m_Shot)
            SDL_FreeSurface(m_Shot);
        // The notch setting lives in a singleton and would otherwise carry over into the next
        // test.
        game::NotchManager::Instance()->SetNotchDevice(false);
        StartUpTest::TearDown();
    }
    /// Draws the scene, keeps the picture as `name`_WxH.png and reads its pixels back.
    void Shoot(const std::string& name, int frames = 10)
    {
        for (int i = 0; i < frames; ++i)
            Step();
        ASSERT_TRUE(m_Renderer->DrawScene(*m_Scene, true));
        auto folder = fs::path(QUILLORY_BUILD_DIR) / "screenshots";
        fs::create_directories(folder);
        // The size is part of the file name, so the two runs of a test do not overwrite each
        // other's picture.
        EXPECT_TRUE(m_Renderer->SaveScreenshot((folder / (name + "_" + std::to_string(GetParam().W) + "x" + std::to_string(GetParam().H) + ".png")).string()));
        // Frees the previous picture, so a test may call Shoot more than once.
        if (m_Shot)
            SDL_FreeSurface(m_Shot);
        m_Shot = m_Renderer->ReadPixels();
        ASSERT_NE(m_Shot, nullptr);
        ASSERT_EQ(m_Shot->w, GetParam().W);
        // Two opposite corners of the screen give the whole mapping. At 720 × 1280 they are (-360,
        // 640) and (360, -640), so the scale is (1, -1); its negative y turns the layout's upward
        // axis into the picture's downward one.
        auto a = GM().ScreenToUIPoint({ 0, 0 });
        auto b = GM().ScreenToUIPoint({ float(GetParam().W), float(GetParam().H) });
        ASSERT_TRUE(a && b);
        m_TopLeft = *a;
        m_Scale = { float(GetParam().W) / (b->x - a->x), float(GetParam().H) / (b->y - a->y) };
    }
    /// The layout's top edge on this screen (640 at 720 × 1280, higher on a taller screen).
    float Top() const { return m_TopLeft.y; }
    /// The pixel at a layout point (origin at the centre, y up).
    Rgb At(engine::Vec2 layout) const
    {
        // At 720 × 1280 the point (-320, 600) becomes x = (-320 + 360) × 1 = 40 and y = (600 -
        // 640) × -1 = 40.
        const int x = int((layout.x - m_TopLeft.x) * m_Scale.x), y = int((layout.y - m_TopLeft.y) * m_Scale.y);
        // A point off the screen fails the test here but does not stop it, so the clamps below
        // keep the read inside the surface.
        EXPECT_TRUE(x >= 0 && x < m_Shot->w && y >= 0 && y < m_Shot->h) << "off screen: " << layout.x << "," << layout.y;
        uint8_t r, g, b, a;
        const auto* row = static_cast<const uint8_t*>(m_Shot->pixels) + std::clamp(y, 0, m_Shot->h - 1) * m_Shot->pitch;
        // Reads four bytes for a pixel, so the surface must be 32-bit. The surface's own format
        // sorts out the channel order.
        SDL_GetRGBA(*reinterpret_cast<const uint32_t*>(row + std::clamp(x, 0, m_Shot->w - 1) * 4), m_Shot->format, &r, &g, &b, &a);
        return { r, g, b };
    }
    /// A node's place in layout units (the templates use no scale).
    static engine::Vec2 Layout(const engine::Node* node, engine::Vec2 offset = {})
    {
        // Adds up the local positions from the node to just below the UI root. The root's own
        // position is left out, since layout points are measured from it.
        engine::Vec2 p = offset;
        for (; node && node->Parent() && node != game::GameManager::Instance()->GetUIRoot(); node = node->Parent())
            p = p + engine::Vec2 { node->LocalPosition().x, node->LocalPosition().y };
        return p;
    }
    /// How many layout points of the row `y` from `x0` to `x1` pass `test`.
    template<class F> int CountRow(float y, float x0, float x1, F test) const
    {
        // Steps by one layout unit and leaves out `x1`. The count is in layout units, not pixels,
        // so the same threshold serves both screen sizes.
        int n = 0;
        for (float x = x0; x < x1; x += 1)
            n += test(At({ x, y })) ? 1 : 0;
        return n;
    }
    /// Where the title's template puts the gear on the 720 × 1280 layout.
    static constexpr float kGearY = 570;
    // Ranges instead of exact colours. Cream and amber cannot both match, as one needs blue above
    // 180 and the other below 110; dark allows more blue than red or green, so bluish ink passes
    // too.
    static bool IsCream(Rgb c) { return c.r > 225 && c.g > 210 && c.b > 180; }
    static bool IsRose(Rgb c) { return c.r > 170 && c.g < 140 && c.r > c.g + 60; }
    static bool IsAmber(Rgb c) { return c.r > 200 && c.g > 130 && c.g < 190 && c.b < 110; }
    static bool IsDark(Rgb c) { return c.r < 80 && c.g < 80 && c.b < 110; }

    SDL_Surface* m_Shot { nullptr };
    engine::Vec2 m_TopLeft {};
    engine::Vec2 m_Scale { 1, -1 };
};

}

TEST_P(ScreenshotTest, TheTitleShowsItsPictureLogoAndTouchToStart)
{
    StartToTitle();
    // An ASSERT inside Shoot returns only from Shoot. This wrapper ends the test as well, before
    // At would read a picture that is not there.
    ASSERT_NO_FATAL_FAILURE(Shoot("title"));

    const Rgb sky = At({ -320, 600 });
    EXPECT_GT(sky.b, sky.g) << "a dusk-blue sky at the top";
    EXPECT_LT(sky.r, 150);
    int cream = 0;
    // 270 rows of 640 points are 172,800 samples, so 3000 asks for a little under 2 percent of the
    // area.
    for (float y = 220; y < 490; y += 1)
        cream += CountRow(y, -320, 320, IsCream);
    EXPECT_GT(cream, 3000) << "the logo's name in cream";
    const Rgb pill = At({ -200, -400 });
    EXPECT_LT(pill.r, 70) << "the dark touch-to-start pill";
    EXPECT_LT(pill.g, 70);
    EXPECT_GT(CountRow(-400, -160, 160, [](Rgb c) { return IsCream(c) || c.r > 200; }), 10) << "its label is drawn on it";

    // The gear moves up with the top of the layout on a taller screen and stays on it.
    const engine::Vec2 gear = Layout(Title()->m_RootOfBtnSetting.Get());
    EXPECT_NEAR(gear.y, kGearY + GM().FixPixel().y, 1) << "the gear keeps to the top edge";
    // 40 units above the gear's centre must still lie below the top edge.
    EXPECT_LE(gear.y + 40, Top()) << "whole on the screen";
    EXPECT_TRUE(IsCream(At(gear + engine::Vec2 { 0, 24 }))) << "the gear is drawn there";
}

TEST_P(ScreenshotTest, ANotchMovesTheTitleGearBelowIt)
{
    // Set before the start-up, so the title is laid out with the notch already known.
    game::NotchManager::Instance()->SetNotchDevice(true);
    StartToTitle();
    ASSERT_NO_FATAL_FAILURE(Shoot("title_notch"));
    const engine::Vec2 gear = Layout(Title()->m_RootOfBtnSetting.Get());
    const float unnotched = kGearY + GM().FixPixel().y;
    EXPECT_NEAR(gear.y, unnotched - game::NotchManager::kNOTCH_OFFSET.y, 1);
    EXPECT_TRUE(IsCream(At(gear + engine::Vec2 { 0, 24 }))) << "the gear is drawn below the notch";
    // The same place above the gear's usual centre where the test without a notch finds cream.
    EXPECT_FALSE(IsCream(At({ gear.x, unnotched + 24 }))) << "and no longer where the notch is";
}

TEST_P(ScreenshotTest, TheSettingsWindowShowsItsSwitches)
{
    StartToTitle();
    Title()->OnTouchSetting();
    Step();
    game::UISetting* settings = GM().GetObject<game::UISetting>();
    ASSERT_NE(settings, nullptr);
    settings->OnTouchVIB();
    ASSERT_NO_FATAL_FAILURE(Shoot("settings"));

    const Rgb panel = At({ -300, -260 });
    EXPECT_LT(panel.r, 80) << "the dark window";
    EXPECT_GT(panel.b, panel.r);
    const Rgb outside = At({ -350, 0 });
    EXPECT_LT(outside.r + outside.g + outside.b, panel.r + panel.g + panel.b + 40) << "the title dimmed behind";
    for (float y : { Top() - 2, -Top() + 2 }) {
        const Rgb edge = At({ 0, y });
        EXPECT_LT(edge.r + edge.g + edge.b, 150) << "the dim reaches the screen's edge at " << y;
    }
    const Rgb push = At({ 190, 120 });
    EXPECT_GT(push.g, 110) << "push on: the teal check";
    const Rgb vibrate = At({ 190, 30 });
    EXPECT_LT(vibrate.g, 100) << "vibration off: the empty box";
    EXPECT_GT(CountRow(430, -160, 160, IsCream), 5) << "the window's title";
    // The volumes' fills start with a clean round end: 6 units in and 3 from the top and the bottom
    // they are already amber, where the picture stretched threefold would still be curving in.
    for (game::UISlider* slider : { settings->m_SliderOfBGMVol.Get(), settings->m_SliderOfSFXVol.Get() }) {
        ASSERT_TRUE(slider && slider->m_Fill);
        ASSERT_GT(slider->Value(), 0.5f);
        const float top = slider->m_Fill->Height() / 2;
        for (float y : { top - 3, -top + 3 }) {
            const Rgb end = At(Layout(slider->m_Fill->GetNode(), { 6, y }));
            EXPECT_TRUE(IsAmber(end)) << slider->GetNode()->Name() << "'s fill at its left end, " << y << ": " << end.r << ","
                                      << end.g << "," << end.b;
        }
    }
}

TEST_P(ScreenshotTest, TheLanguageChooserMarksTheLanguageInUse)
{
    StartToTitle();
    Title()->OnTouchSetting();
    Step();
    game::UISetting* settings = GM().GetObject<game::UISetting>();
    ASSERT_NE(settings, nullptr);
    settings->OnTouchLanguage();
    Step();
    game::UILanguagePopup* chooser = GM().GetObject<game::UILanguagePopup>();
    ASSERT_NE(chooser, nullptr);
    ASSERT_NO_FATAL_FAILURE(Shoot("language"));

    int selected = 0;
    for (game::UILanguageSlot* slot : chooser->Slots()) {
        SCOPED_TRACE(slot->Data().m_Language);
        const engine::Vec2 at = Layout(slot->GetNode());
        // 125 to each side and 42 downwards are taken as the slot's reach from its centre.
        EXPECT_LT(std::fabs(at.x) + 125, 310.f) << "inside the window";
        EXPECT_GT(at.y - 42, -300.f) << "above the confirm button";
        const bool inUse = slot->Data().m_Language == "English";
        // Counted because the comparison inside the loop would also pass if no slot were English.
        // The check after the loop requires exactly one.
        selected += inUse ? 1 : 0;
        // 110 left of the centre, outside the 100 units on either side where the name is counted.
        const Rgb face = At(at + engine::Vec2 { -110, 0 });
        EXPECT_EQ(IsAmber(face), inUse) << face.r << "," << face.g << "," << face.b;
        EXPECT_GT(CountRow(at.y, at.x - 100, at.x + 100, IsCream), 3) << "its name";
    }
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(IsRose(At({ -130, -350 }))) << "the confirm button";
    EXPECT_GT(CountRow(370, -200, 200, IsCream), 5) << "the chooser's title";
}

TEST_P(ScreenshotTest, ThePolicyConsentShowsItsLinksAndTheAgreeButton)
{
    StartToTitle();
    ASSERT_NE(game::UIPrivacyPopup::Open({}), nullptr);
    ASSERT_NO_FATAL_FAILURE(Shoot("privacy"));

    EXPECT_TRUE(IsAmber(At({ 0, 290 + 30 }))) << "the seal";
    EXPECT_GT(CountRow(200, -250, 250, IsCream), 8) << "the title";
    int message = 0;
    for (float y = -30; y < 150; y += 4)
        message += CountRow(y, -260, 260, IsCream);
    EXPECT_GT(message, 200) << "the message";
    for (float y : { -100.f, -185.f }) {
        EXPECT_TRUE(IsDark(At({ -210, y }))) << "the link's pill at " << y;
        EXPECT_GT(CountRow(y, -200, 200, IsCream), 5) << "the link's label at " << y;
    }
    EXPECT_TRUE(IsRose(At({ -180, -295 }))) << "the agree button";
    EXPECT_GT(CountRow(-295, -180, 180, IsCream), 5) << "its label";
    const Rgb outside = At({ -350, Top() - 10 });
    EXPECT_LT(outside.r + outside.g + outside.b, 150) << "the title dimmed behind, to the top edge";
}

TEST_P(ScreenshotTest, TheDownloadScreenShowsItsBarAndTipsOverTheTitle)
{
    Start();
    ASSERT_TRUE(RunUntil([&] {
        // The condition also acts: whenever a popup with two buttons is up, it presses the second
        // one so that the download can go on. The wait ends only when the bar is shown and no
        // popup covers it.
        if (game::UIPopUp* popup = ShownPopup(); popup && popup->m_ButtonList.size() == 2)
            popup->m_ButtonList[1]->OnTouchButton();
        auto* screen = GM().GetObject<game::UIBundle>();
        return screen && screen->m_ProgressGroup->ActiveSelf() && !ShownPopup();
    })) << "the download never showed its bar";
    auto* screen = GM().GetObject<game::UIBundle>();
    screen->UpdateLoadProgress(0.5f);
    // Zero frames, because a step could let the running download replace the progress of one half
    // set just above.
    ASSERT_NO_FATAL_FAILURE(Shoot("download", 0));

    int cream = 0;
    // Takes every second row, 135 instead of the title test's 270, and so asks for a lower count.
    for (float y = 220; y < 490; y += 2)
        cream += CountRow(y, -320, 320, IsCream);
    EXPECT_GT(cream, 700) << "the title's logo shows through";
    const engine::Vec2 bar = Layout(screen->m_ProgressGroup.Get());
    EXPECT_TRUE(IsAmber(At(bar + engine::Vec2 { -200, 0 }))) << "the filled half of the bar";
    EXPECT_TRUE(IsDark(At(bar + engine::Vec2 { 200, 0 }))) << "the empty half: the ink track";
    EXPECT_GT(CountRow(bar.y - 50, -150, 150, IsCream), 10) << "the percentage line";
    const engine::Vec2 tips = Layout(screen->m_LabelSentence->GetNode()->Parent());
    EXPECT_TRUE(IsDark(At(tips + engine::Vec2 { 0, -50 }))) << "the tips' card";
    // The rows above and below the centre are added together, so the tip's text may lie on either.
    EXPECT_GT(CountRow(tips.y + 12, -200, 280, IsCream) + CountRow(tips.y - 12, -200, 280, IsCream), 10) << "a tip on it";
    const Rgb quill = At(tips + engine::Vec2 { -250, 0 });
    EXPECT_TRUE(quill.r > 200 && quill.g > 140) << "the quill";
    // The title's sign-in button, below the bar, is not covered by it.
    EXPECT_TRUE(IsRose(At({ -150, -400 })));
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenshotTest, testing::Values(Size { 720, 1280 }, Size { 1080, 2400 }),
    [](const auto& info) { return std::to_string(info.param.W) + "x" + std::to_string(info.param.H); });
