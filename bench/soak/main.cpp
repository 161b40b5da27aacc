// soak: the whole game played for a long time, headless and paced at 60 frames a second, from the real
// start-up on a fresh data folder. Reports the resident memory after the first 5 minutes (half the run
// when it is shorter) and at the end, the growth against a budget of 10 %, and the errors logged
// (budget 0); exits 1 when either is over budget.
//   soak [--minutes N] [--keep-data]
#include "SoakPlayer.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/App.h"
#include "engine/platform/AppOptions.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include "engine/templates/TemplateLoader.h"
#include "server/PlatformSignIn.h"
#include "services/PublisherSdk.h"
#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// Both the pacing target for one pass of the loop and the step handed to the game when the clock
// shows no time gone since the last pass.
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kGrowthBudgetPercent = 10.0;
constexpr double kBaselineMinutes = 5.0;

/// Resident memory of this process in KiB (VmRSS of /proc/self/status); 0 when it cannot be read.
long ResidentKiB()
{
    // The kernel's line looks like "VmRSS:   51200 kB"; the number starts after the six-character
    // label, and strtol skips the blanks and stops at the unit, giving 51200.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

int Usage()
{
    std::fprintf(stderr, "usage: soak [--minutes N] [--keep-data]\n");
    return 2;
}

}

// Exits 0 within budget, 1 when start-up fails or the verdict is bad, and 2 for bad arguments.
int main(int argc, char** argv)
{
    double minutes = 60;
    bool keepData = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A trailing --minutes with no value fails this test and ends in the usage message.
        if (arg == "--minutes" && i + 1 < argc) {
            char* end = nullptr;
            minutes = std::strtod(argv[++i], &end);
            // The whole argument must be a number above zero: "0.5" passes, "5m" and "0" do not.
            if (!end || *end || minutes <= 0)
                return Usage();
        } else if (arg == "--keep-data")
            keepData = true;
        else
            return Usage();
    }
    game::PlatformSignIn::RegisterOption();
    game::PublisherSdk::RegisterOption();
    // Pages and mail links are recorded by the device, never handed to a browser.
    setenv("QUILLORY_NO_OPEN", "1", 1);

    const auto dataDir = std::filesystem::temp_directory_path() / ("quillory-soak-" + std::to_string(getpid()));
    // Process ids get reused, so a folder left by an earlier run could carry the same name;
    // clearing it keeps the start fresh.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    engine::AppOptions options;
    options.Headless = true;
    options.DataDir = dataDir.string();
    options.Language = "English";
    options.Seed = 20261223;
    engine::AppOptions::SetCurrent(options);
    // Declared outside the block below, whose end destroys the player and then the app before the
    // data folder is removed.
    int status = 0;
    {
        engine::App app(options);
        if (!app.Init() || !engine::TemplateLoader::Instantiate("Scenes/Start", &app.GetScene().Root()))
            return 1;
        soak::SoakPlayer player(app);
        // A 60-minute run takes its baseline at 300 s, a 4-minute run at 120 s.
        const double baselineSeconds = std::min(kBaselineMinutes, minutes / 2) * 60;
        const double endSeconds = minutes * 60;
        long baseline = 0;
        int errorsAtBaseline = 0;
        const auto start = std::chrono::steady_clock::now();
        auto last = start;
        double nextReport = 60;
        std::printf("soak: %.1f minutes of play, resident memory measured at %.1f min and at the end\n", minutes, baselineSeconds / 60);
        std::fflush(stdout);
        for (;;) {
            const auto now = std::chrono::steady_clock::now();
            const double elapsed = std::chrono::duration<double>(now - start).count();
            // Ctrl-C (SDL turns it into a quit event) ends the run early, with its report.
            if (elapsed >= endSeconds || engine::Device::QuitRequested() || SDL_QuitRequested())
                break;
            // Measured time, not a fixed step, so play keeps up with the wall clock when frames
            // run slow.
            const float dt = float(std::chrono::duration<double>(now - last).count());
            last = now;
            // Order matters: the player's input goes in after the input frame opens and before the
            // scene runs its frame.
            engine::Input::BeginFrame();
            player.Step(dt > 0 ? dt : float(kFrameSeconds));
            engine::Time::BeginFrame(dt > 0 ? dt : float(kFrameSeconds));
            engine::HttpClient::Poll();
            app.GetScene().Frame();
            if (app.GetRenderer().DrawScene(app.GetScene()))
                app.GetRenderer().Present();
            // Zero also means "not taken yet", so a failed reading is tried again on the next
            // frame.
            if (baseline == 0 && elapsed >= baselineSeconds) {
                baseline = ResidentKiB();
                errorsAtBaseline = engine::Log::ErrorCount();
                std::printf("soak: resident memory at %.1f min: %.1f MiB\n", elapsed / 60, baseline / 1024.0);
            }
            if (elapsed >= nextReport) {
                // Steps from the previous mark rather than from now, so reports don't drift; after
                // a long stall the missed ones come out on successive frames.
                nextReport += 60;
                std::printf("soak: %4.1f min, %.1f MiB resident, %d errors\n", elapsed / 60, ResidentKiB() / 1024.0, engine::Log::ErrorCount());
                std::fflush(stdout);
            }
            // Counts from the top of the pass, so 10 ms of work leaves about 6.7 ms of sleep, and
            // an overlong frame gets none.
            const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - now).count();
            if (spent < kFrameSeconds)
                std::this_thread::sleep_for(std::chrono::duration<double>(kFrameSeconds - spent));
        }
        // Only the device's own quit request fails the run; one seen through SDL alone just
        // shortens it.
        const bool quit = engine::Device::QuitRequested();
        const double playedMinutes = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 60;
        if (quit)
            std::printf("soak: the game quit after %.1f min\n", playedMinutes);
        else if (playedMinutes < minutes - 0.01)
            std::printf("soak: stopped after %.1f min\n", playedMinutes);
        const long end = ResidentKiB();
        // Signed, so shrinking memory shows as negative: 200 MiB growing to 210 MiB is +5 %.
        // Without a baseline it stays 0, which avoids dividing by zero.
        const double growth = baseline > 0 ? 100.0 * double(end - baseline) / double(baseline) : 0;
        const int errors = engine::Log::ErrorCount();
        for (const auto& [what, count] : player.Counts())
            std::printf("soak: %s: %d\n", what.c_str(), count);
        std::printf("soak: screens unchanged for %.0f s and nudged: %d\n", soak::SoakPlayer::kStallSeconds, player.Stalls());
        std::printf("soak: resident memory %.1f MiB at %.1f min, %.1f MiB at the end: %+.1f %% (budget %.0f %%)\n", baseline / 1024.0,
            baselineSeconds / 60, end / 1024.0, growth, kGrowthBudgetPercent);
        std::printf("soak: errors logged: %d (%d after the baseline; budget 0)\n", errors, errors - errorsAtBaseline);
        // Errors count from start-up on, not just after the baseline. A run stopped before its
        // baseline fails too, since growth was never measured.
        if (growth > kGrowthBudgetPercent || errors > 0 || baseline == 0 || quit)
            status = 1;
        std::printf("soak: %s\n", status == 0 ? "within budget" : "OVER BUDGET");
    }
    if (!keepData)
        std::filesystem::remove_all(dataDir);
    else
        std::printf("soak: data kept in %s\n", dataDir.string().c_str());
    return status;
}
