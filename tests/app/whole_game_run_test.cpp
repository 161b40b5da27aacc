// The real game binary played by an input script from a fresh data folder, as a new player plays it:
// the download question, the title, touch-to-start, the name at the first episode's entry, the episode
// tapped through with its answer, the tutorial, and the lobby with the day's attendance. Headless (fixed
// frame time, seed) and in a real window under Xvfb, with pixel-checked screenshots of the title, a story
// step and the lobby; a second start from the same folder goes straight to the title.
#include "support/Process.h"
#include "support/Xvfb.h"
#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr const char* kUI = "Start/UI Root/";
/// Every frame advances a tenth of a second, so the paced window run stays short.
constexpr const char* kFrameTime = "0.1";
/// A winter morning: the device clock of every run.
constexpr const char* kNow = "2026-12-22T10:00:00Z";

fs::path TempFolder(const std::string& name)
{
    auto dir = fs::path(testing::TempDir()) / ("whole-game-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

/// The first start, tapped by node paths: every screen is waited for before it is touched.
std::string FirstStartScript(const fs::path& shots)
{
    const std::string yes = std::string(kUI) + "UIPopup/Window/Buttons/Button1";
    const std::string start = std::string(kUI) + "UITitle/Buttons/TouchToStart";
    const std::string field = std::string(kUI) + "UIInputName/Frame/Field";
    const std::string attendance = std::string(kUI) + "UIAttendance/Root/Window/Confirm";
    const std::string sale = std::string(kUI) + "UICurrencySalePopUp/Card/Close";
    std::ostringstream s;
    s << "# the download question, then the title\n"
      << "wait @" << yes << "\ntap @" << yes << "\n"
      << "wait @" << start << "\nwait 1s\nscreenshot " << (shots / "title.png").string() << "\n"
      << "tap @" << start << "\n"
      << "# the name popup at the first episode's entry, and its question\n"
      << "wait @" << field << "\ntap @" << field << "\ntext \"Mina\"\n"
      << "tap @" << kUI << "UIInputName/Frame/Confirm\n"
      << "wait @" << yes << "\ntap @" << yes << "\n"
      << "# past the episode's logo, a few lines in\n"
      << "wait 3s\n";
    for (int i = 0; i < 6; ++i)
        s << "tap 360 380\nwait 1\n";
    s << "screenshot " << (shots / "step.png").string() << "\n";
    // Taps where the first answer of the choice stands: they advance the lines, take the answer, walk
    // the tutorial and end on the attendance popup's shade, which holds every touch.
    for (int i = 0; i < 140; ++i)
        s << "tap 360 380\nwait 1\n";
    // The day's attendance, then the season's sale (the clock is pinned inside its period).
    s << "wait @" << attendance << "\ntap @" << attendance << "\n"
      << "wait @" << sale << "\ntap @" << sale << "\n"
      << "# home, in case a touch slid the strip\n"
      << "tap @" << kUI << "UILobbyNav/Bar/Lobby\nwait 1s\n"
      << "screenshot " << (shots / "lobby.png").string() << "\n";
    return s.str();
}

struct Rgb {
    int r, g, b;
};

class Shot {
public:
    explicit Shot(const fs::path& file) : m_Surface(IMG_Load(file.string().c_str())) { }
    ~Shot() { SDL_FreeSurface(m_Surface); }
    bool Ok() const { return m_Surface && m_Surface->w == 720 && m_Surface->h == 1280; }
    Rgb At(int x, int y) const
    {
        uint8_t r, g, b;
        SDL_Surface* s = m_Surface;
        const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
        uint32_t value = 0;
        std::memcpy(&value, p, s->format->BytesPerPixel);
        SDL_GetRGB(value, s->format, &r, &g, &b);
        return { r, g, b };
    }
    /// How many pixels of a rectangle satisfy `test`.
    template<class F> int Count(int x0, int y0, int x1, int y1, F test) const
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += test(At(x, y)) ? 1 : 0;
        return n;
    }

private:
    SDL_Surface* m_Surface;
};

/// No error in a run's output.
void ExpectNoErrors(const std::string& output)
{
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.find("[error]") != std::string::npos)
            ADD_FAILURE() << line;
}

bool IsCream(Rgb c) { return c.r > 225 && c.g > 210 && c.b > 180; }

/// The three pictures of the first start: the title's sky and logo, a story step's dialogue box, and
/// the lobby under its bars.
void ExpectFirstStartPictures(const fs::path& shots)
{
    Shot title(shots / "title.png");
    ASSERT_TRUE(title.Ok()) << "the title's screenshot";
    const Rgb sky = title.At(40, 40);
    EXPECT_GT(sky.b, sky.g) << "a dusk-blue sky";
    EXPECT_GT(title.Count(40, 150, 680, 420, IsCream), 3000) << "the logo's name in cream";

    // The episode's first line, told over black, under the option bar's round buttons.
    Shot step(shots / "step.png");
    ASSERT_TRUE(step.Ok()) << "the story step's screenshot";
    auto light = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    const Rgb night = step.At(360, 300);
    EXPECT_LT(night.r + night.g + night.b, 40) << "the black of the first step";
    EXPECT_GT(step.Count(60, 600, 660, 680, light), 300) << "its line in light letters";
    for (int x : { 64, 464, 560 }) {
        EXPECT_GT(step.Count(x - 40, 14, x + 40, 94, light), 30) << "the option button at x " << x;
        const Rgb disc = step.At(x - 20, 54 + 20);
        EXPECT_TRUE(disc.b > disc.g && disc.r + disc.g + disc.b < 300) << "its dark disc at x " << x;
    }

    Shot lobby(shots / "lobby.png");
    ASSERT_TRUE(lobby.Ok()) << "the lobby's screenshot";
    auto navy = [](Rgb c) { return c.b > c.r && c.r + c.g + c.b < 330; };
    EXPECT_TRUE(navy(lobby.At(360, 50))) << "the top bar";
    EXPECT_TRUE(navy(lobby.At(60, 1250))) << "the navigation bar";
    const Rgb home = lobby.At(270, 1200);
    EXPECT_TRUE(home.r > 200 && home.g > 140 && home.g < 210) << "its Home button lit in petal pink";
    const Rgb button = lobby.At(200, 1000);
    EXPECT_TRUE(button.r > 190 && button.g < 130) << "the story button in rose";
    const Rgb face = lobby.At(360, 500);
    EXPECT_TRUE(face.r > 220 && face.g > 180 && face.b > 150 && face.r > face.b) << "the featured character's face";
    // The neighbour page (missions, a pale backdrop) stays off the lobby page.
    const Rgb left = lobby.At(100, 600);
    EXPECT_GT(std::abs(left.r - 250) + std::abs(left.g - 240) + std::abs(left.b - 242), 40) << "the mission page's backdrop shows over the lobby";
}

}

TEST(WholeGame, AHeadlessFirstStartReachesTheLobbyAndTheSecondStartGoesStraightToTheTitle)
{
    auto dir = TempFolder("headless");
    std::ofstream(dir / "first.txt") << FirstStartScript(dir);
    const std::vector<std::string> common { QUILLORY_BINARY, "--headless", "--fixed-dt", kFrameTime, "--seed", "3", "--now", kNow, "--data-dir",
        (dir / "data").string() };
    auto args = common;
    args.insert(args.end(), { "--input", (dir / "first.txt").string() });
    auto first = testsupport::RunProcess(args, {}, 120);
    ASSERT_EQ(first.ExitCode, 0) << first.Output;
    EXPECT_NE(first.Output.find("UITitle::OnSignedIn - signed in as Google"), std::string::npos);
    ExpectNoErrors(first.Output);
    ExpectFirstStartPictures(dir);

    // The second start finds the bundles in the data folder: no question, the title signs in by itself.
    std::ofstream(dir / "second.txt") << "wait @" << kUI << "UITitle/Buttons/TouchToStart\nscreenshot " << (dir / "again.png").string() << "\n";
    args = common;
    args.insert(args.end(), { "--input", (dir / "second.txt").string() });
    auto second = testsupport::RunProcess(args, {}, 60);
    ASSERT_EQ(second.ExitCode, 0) << second.Output;
    EXPECT_EQ(second.Output.find("ResBundleDownload"), std::string::npos) << "nothing is downloaded again";
    ExpectNoErrors(second.Output);
    Shot again(dir / "again.png");
    EXPECT_TRUE(again.Ok());
    fs::remove_all(dir);
}

TEST(WholeGame, TheFirstStartInARealWindowShowsTheTitleAStoryStepAndTheLobby)
{
    testsupport::Xvfb server(1080, 1920);
    ASSERT_TRUE(server.Ok()) << "Xvfb could not start";
    auto dir = TempFolder("window");
    std::ofstream(dir / "first.txt") << FirstStartScript(dir);
    testsupport::BackgroundProcess game({ QUILLORY_BINARY, "--fixed-dt", kFrameTime, "--seed", "3", "--now", kNow, "--input",
                                            (dir / "first.txt").string(), "--data-dir", (dir / "data").string() },
        { { "DISPLAY", server.Display() }, { "SDL_VIDEODRIVER", "x11" } });
    EXPECT_GE(testsupport::WatchScreenColours(server.Display(), [&] { return game.Running(); }, 50, 200), 50u)
        << "the window on the X screen is blank";
    ASSERT_EQ(game.Wait(120), 0) << "the script ran to its end in the window";
    ExpectFirstStartPictures(dir);
    fs::remove_all(dir);
}
