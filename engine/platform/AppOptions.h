#pragma once
// The command line of a run. Everything that tests need pinned (screen, time step, seed, clock,
// language, data folder) comes from here.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AppOptions {
    bool Headless { false };
    int Frames { -1 };                 ///< stop after this many frames (-1: until quit / the script ends)
    std::string InputScript;           ///< --input FILE
    std::string Screenshot;            ///< --screenshot FILE: the last frame as PNG
    std::string DataDir;               ///< --data-dir DIR; empty: the platform's default
    std::string Language;              ///< --language NAME, for this run only
    int ScreenWidth { 720 };           ///< --screen WxH: the device screen in pixels
    int ScreenHeight { 1280 };
    float FixedDt { 0 };               ///< --fixed-dt S; 0: measured frame time
    std::optional<uint64_t> Seed;      ///< --seed N
    std::optional<int64_t> NowMs;      ///< --now ISO-TIME, epoch milliseconds
    std::string Server;                ///< --server URL: the game server's base address; empty: none
    bool Demo { false };               ///< --demo: the engine demo scene instead of the game
    std::vector<std::string> Positional;
    /// Options the game registered (RegisterOption), by name without the leading "--"; a flag's value is "1".
    std::map<std::string, std::string> Extra;

    /// The value of a registered option given on the command line, or `fallback`.
    std::string ExtraOr(const std::string& name, const std::string& fallback = {}) const;

    /// Lets ParseCommandLine accept `--name VALUE` (or the flag `--name` when `takesValue` is false),
    /// so the game adds its own options without the engine knowing them; `help` joins the usage text.
    static void RegisterOption(std::string name, bool takesValue, std::string help);

    /// The options of the running process (set once by main).
    static const AppOptions& Current();
    static void SetCurrent(AppOptions options);
};

/// Parses argv. On a bad option returns none and fills `error` with a message naming it.
std::optional<AppOptions> ParseCommandLine(int argc, const char* const* argv, std::string& error);

/// The usage text printed for --help and after a bad option, with the registered options.
const char* CommandLineUsage();

/// "2026-12-22T10:00:00Z", "2026-12-22T19:00:00+09:00" or "2026-12-22 10:00" (local time) to epoch ms.
std::optional<int64_t> ParseIsoTime(const std::string& text);

}
