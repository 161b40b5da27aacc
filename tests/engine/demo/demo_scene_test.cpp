// The engine demo scene: every label's glyphs exist in its font, the picture is drawn, and the real
// game binary plays it headless and in a real window under Xvfb.
#include "engine/demo/EngineDemo.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/ui/Label.h"
#include "engine/ui/text/FontCache.h"
#include "engine/ui/text/Markup.h"
#include "support/Process.h"
#include "support/Xvfb.h"
#include <SDL.h>
#include <SDL_image.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <unistd.h>

using namespace engine;

namespace {

// Gives an empty folder of its own to each name and process: the process id keeps parallel runs
// apart, and leftovers under the same name are deleted first. The caller removes the folder at the
// end.
std::filesystem::path TempFolder(const std::string& name)
{
    auto dir = std::filesystem::path(testing::TempDir()) / ("demo-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Counts the different colours inside a rectangle. The surface must have 32-bit pixels and contain
// the whole rectangle. Pitch is in bytes, so dividing it by 4 gives the row length in pixels,
// including padding. The mask drops the top byte, so pixels that differ only there count as one
// colour.
size_t DistinctColours(SDL_Surface* s, SDL_Rect r)
{
    std::set<uint32_t> colours;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            colours.insert(static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFF);
    return colours.size();
}

}

TEST(EngineDemo, EveryLanguageLabelHasAllItsGlyphsAndIsDrawn)
{
    // The clock is static and shared by the tests of this process, so it is set back before the
    // scene runs.
    Time::Reset();
    auto renderer = Renderer::CreateOffscreen(720, 1280);
    Scene scene;
    // Created before the template is instantiated, so errors logged while loading count in the
    // check at the end, as well as those from drawing.
    LogCapture log;
    auto* demo = TemplateLoader::InstantiateWith<EngineDemo>(EngineDemo::kTemplate, &scene.Root());
    ASSERT_NE(demo, nullptr) << "the demo template loads";
    Node* languages = scene.FindNode("Engine Demo/UI Root/Root/Languages");
    ASSERT_NE(languages, nullptr);
    // These are node names in the demo template; renaming a node there, or leaving one out, fails
    // the test at the lookup below.
    const char* names[] = { "Korean", "English", "German", "French", "Spanish", "Portuguese", "Indonesian", "Thai", "Chinese" };
    for (const char* name : names) {
        Node* node = languages->Find(name);
        ASSERT_NE(node, nullptr) << name;
        auto* label = node->GetComponent<Label>();
        ASSERT_NE(label, nullptr) << name;
        EXPECT_NE(label->Text().find("[b]"), std::string::npos) << name << " shows a bold tag";
        EXPECT_NE(label->Text().find("[FFB3C6]"), std::string::npos) << name << " shows a colour tag";
        // Both the regular and the bold face must hold every letter of the line.
        for (FontFace face : { label->Font(), label->BoldFont() }) {
            TTF_Font* font = FontCache::Shared().Get(face, label->FontSize(), 0);
            ASSERT_NE(font, nullptr) << name << " " << face.Path;
            // The tags are stripped first, so only the characters that are really shown have to
            // exist in the font.
            auto missing = FontCache::MissingGlyphs(font, StripMarkup(label->Text()));
            EXPECT_TRUE(missing.empty()) << name << " misses " << missing.size() << " glyphs in " << face.Path;
        }
    }
    // The clock moves first, so the scene's frame already runs with a step of 1/60 s; drawing
    // comes after it and shows the updated state.
    Time::BeginFrame(1.f / 60.f);
    scene.Frame();
    ASSERT_TRUE(renderer->DrawScene(scene, true));
    SDL_Surface* pixels = renderer->ReadPixels();
    ASSERT_NE(pixels, nullptr);
    // The language block, the list and the cards each show many colours: text, art and backdrop.
    EXPECT_GT(DistinctColours(pixels, { 20, 860, 680, 380 }), 50u);
    EXPECT_GT(DistinctColours(pixels, { 80, 380, 560, 260 }), 50u);
    EXPECT_GT(DistinctColours(pixels, { 50, 100, 620, 260 }), 50u);
    // The surface from ReadPixels belongs to the test, which frees it after the last colour count.
    SDL_FreeSurface(pixels);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().front().Message);
    scene.DestroyImmediate(scene.Root().Child(0));
}

// Plays an input script through the real binary in a process of its own. Targets starting with @
// name a node by its path, while the drag uses plain coordinates, moving 300 up from y 600 to y
// 300 in 0.3 s. The fixed step of 0.016 s ties game time to the number of frames instead of the
// speed of the machine.
TEST(EngineDemo, HeadlessRunTapsTheButtonTypesAndScrolls)
{
    auto dir = TempFolder("headless");
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before the game starts and reads it.
    std::ofstream(dir / "script.txt") << "wait 2\n"
                                         "tap @Engine Demo/UI Root/Root/Button\n"
                                         "tap @Engine Demo/UI Root/Root/Button\n"
                                         "tap @Engine Demo/UI Root/Root/Field\n"
                                         "text \"Hi 안녕\"\n"
                                         "drag 360 600 360 300 0.3s\n"
                                         "wait 0.5s\n"
                                         "screenshot "
                                      << (dir / "after.png").string() << "\n";
    auto result = testsupport::RunProcess({ QUILLORY_BINARY, "--demo", "--headless", "--fixed-dt", "0.016", "--input", (dir / "script.txt").string(),
                                              "--data-dir", (dir / "data").string() },
        {}, 60);
    // A failed ASSERT leaves the test at once, so the folder with the script and any screenshot
    // stays on disk for a look.
    ASSERT_EQ(result.ExitCode, 0) << result.Output;
    // An exit code of 0 does not rule out logged errors, so the output is searched for them too.
    EXPECT_EQ(result.Output.find("[error]"), std::string::npos) << result.Output;
    SDL_Surface* shot = IMG_Load((dir / "after.png").string().c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 720);
    EXPECT_EQ(shot->h, 1280);
    SDL_FreeSurface(shot);
    std::filesystem::remove_all(dir);
}

TEST(EngineDemo, BadCommandLineAndScriptExitWithAMessage)
{
    auto dir = TempFolder("bad");
    std::ofstream(dir / "bad.txt") << "wait 1\nfly 3 4\n";
    struct Case {
        std::vector<std::string> Args;
        const char* Message;
    };
    Case cases[] = {
        { { "--frames", "x" }, "--frames: not a frame count" },
        { { "--input", (dir / "missing.txt").string() }, "cannot read input script" },
        { { "--input", (dir / "bad.txt").string() }, "line 2: unknown command fly" },
    };
    for (auto& c : cases) {
        // The shared start of each command line; the case's own arguments follow it. Running
        // headless means that no display is needed.
        std::vector<std::string> args { QUILLORY_BINARY, "--demo", "--headless" };
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        auto result = testsupport::RunProcess(args, {}, 30);
        EXPECT_EQ(result.ExitCode, 1) << c.Message;
        EXPECT_NE(result.Output.find(c.Message), std::string::npos) << result.Output;
    }
    std::filesystem::remove_all(dir);
}

// The game runs in the background while the test watches the X screen from outside, so this covers
// what a player would see and not just the renderer's own buffer. The game is declared after the
// server and is therefore destroyed before it.
TEST(Window, TheGameOpensARealWindowThatShowsTheScene)
{
    testsupport::Xvfb server(1080, 1920);
    ASSERT_TRUE(server.Ok()) << "Xvfb could not start";
    auto dir = TempFolder("window");
    auto shot = (dir / "window.png").string();
    // The two variables make SDL use its X11 driver on the server started above, whatever display
    // the test itself runs under. 180 frames keep the window open for a while, and then the game
    // ends by itself.
    testsupport::BackgroundProcess game({ QUILLORY_BINARY, "--demo", "--frames", "180", "--screenshot", shot, "--data-dir", (dir / "data").string() },
        { { "DISPLAY", server.Display() }, { "SDL_VIDEODRIVER", "x11" } });
    // Look at the X screen until the window shows something other than one flat colour.
    EXPECT_GE(testsupport::WatchScreenColours(server.Display(), [&] { return game.Running(); }), 50u) << "the window on the X screen is blank";
    // The screenshot is loaded only after the game has exited, so the file is not read while it is
    // still being written.
    EXPECT_EQ(game.Wait(30), 0);
    SDL_Surface* own = IMG_Load(shot.c_str());
    ASSERT_NE(own, nullptr) << "the window run writes its screenshot";
    // The picture keeps the game's own width of 720, although the X screen is 1080 wide.
    EXPECT_EQ(own->w, 720);
    SDL_FreeSurface(own);
    std::filesystem::remove_all(dir);
}
