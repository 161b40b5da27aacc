// The title and the settings drawn off-screen at 720 × 1280 from the real start-up: the sky of the
// title picture, the cream logo, the touch-to-start pill, and the settings window with the state of
// its switches. The pictures are kept in the build folder's screenshots.
#include "StartUpFixture.h"
#include "screens/UISetting.h"
#include <SDL.h>

using namespace startup;

namespace {

struct Rgb {
    int r, g, b;
};

class ScreenshotTest : public StartUpTest {
protected:
    /// Draws the scene, keeps the picture as `name`.png and returns its pixels (freed by the caller).
    SDL_Surface* Shoot(const std::string& name)
    {
        EXPECT_TRUE(m_Renderer->DrawScene(*m_Scene, true));
        auto folder = fs::path(QUILLORY_BUILD_DIR) / "screenshots";
        fs::create_directories(folder);
        EXPECT_TRUE(m_Renderer->SaveScreenshot((folder / (name + ".png")).string()));
        return m_Renderer->ReadPixels();
    }
    static Rgb At(SDL_Surface* s, int x, int y)
    {
        uint8_t r, g, b, a;
        SDL_GetRGBA(*reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4), s->format, &r, &g, &b, &a);
        return { r, g, b };
    }
    static bool IsCream(Rgb c) { return c.r > 225 && c.g > 210 && c.b > 180; }
};

}

TEST_F(ScreenshotTest, TheTitleShowsItsPictureLogoAndTouchToStart)
{
    StartToTitle();
    for (int i = 0; i < 30; ++i)
        Step();
    SDL_Surface* shot = Shoot("title");
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->w, 720);

    const Rgb sky = At(shot, 40, 40);
    EXPECT_GT(sky.b, sky.g) << "a dusk-blue sky at the top";
    EXPECT_LT(sky.r, 150);
    int cream = 0;
    for (int y = 150; y < 420; ++y)
        for (int x = 40; x < 680; ++x)
            cream += IsCream(At(shot, x, y)) ? 1 : 0;
    EXPECT_GT(cream, 3000) << "the logo's name in cream";
    const Rgb pill = At(shot, 160, 1040);
    EXPECT_LT(pill.r, 70) << "the dark touch-to-start pill";
    EXPECT_LT(pill.g, 70);
    int label = 0;
    for (int x = 200; x < 520; ++x)
        label += IsCream(At(shot, x, 1040)) || At(shot, x, 1040).r > 200 ? 1 : 0;
    EXPECT_GT(label, 10) << "its label is drawn on it";
    SDL_FreeSurface(shot);
}

TEST_F(ScreenshotTest, TheSettingsWindowShowsItsSwitches)
{
    StartToTitle();
    Title()->OnTouchSetting();
    Step();
    game::UISetting* settings = GM().GetObject<game::UISetting>();
    ASSERT_NE(settings, nullptr);
    settings->OnTouchVIB();
    for (int i = 0; i < 10; ++i)
        Step();
    SDL_Surface* shot = Shoot("settings");
    ASSERT_NE(shot, nullptr);

    const Rgb panel = At(shot, 60, 900);
    EXPECT_LT(panel.r, 80) << "the dark window";
    EXPECT_GT(panel.b, panel.r);
    const Rgb outside = At(shot, 10, 640);
    EXPECT_LT(outside.r + outside.g + outside.b, panel.r + panel.g + panel.b + 40) << "the title dimmed behind";
    const Rgb push = At(shot, 360 + 190, 640 - 120);
    EXPECT_GT(push.g, 110) << "push on: the teal check";
    const Rgb vibrate = At(shot, 360 + 190, 640 - 30);
    EXPECT_LT(vibrate.g, 100) << "vibration off: the empty box";
    int title = 0;
    for (int x = 200; x < 520; ++x)
        title += IsCream(At(shot, x, 640 - 430)) ? 1 : 0;
    EXPECT_GT(title, 5) << "the window's title";
    SDL_FreeSurface(shot);
}
