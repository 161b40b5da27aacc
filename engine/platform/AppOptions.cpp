/*
 * Turns the command line into an AppOptions value and keeps the copy that the rest of the process
 * reads. Options come from two places: names built into ParseCommandLine, and names added to one
 * shared table by RegisterOption, which also feeds the usage text. Registration therefore has to
 * come before parsing, or the option is refused as unknown. Parsing stops at the first bad option
 * with a message in the caller's error string. ParseIsoTime turns the clock option into epoch
 * milliseconds.
 */
#include "engine/platform/AppOptions.h"
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fmt/format.h>

namespace engine {

namespace {
AppOptions g_Current;

struct RegisteredOption {
    bool TakesValue;
    std::string Help;
};
std::map<std::string, RegisteredOption>& Registered()
{
    // Built on first use, so a RegisterOption call from another file's static initialiser finds a
    // constructed map.
    static std::map<std::string, RegisteredOption> options;
    return options;
}

bool ParseInt(const char* text, long long min, long long max, long long& out)
{
    // strtoll would read an empty text as 0 and still leave *end at the terminator, so emptiness
    // is refused first.
    if (!text || !*text)
        return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it, so a stale value would reject a good
    // number. The out parameter is written only on success.
    errno = 0;
    long long v = std::strtoll(text, &end, 10);
    if (errno || *end || v < min || v > max)
        return false;
    out = v;
    return true;
}
}

const AppOptions& AppOptions::Current() { return g_Current; }
void AppOptions::SetCurrent(AppOptions options) { g_Current = std::move(options); }

std::string AppOptions::ExtraOr(const std::string& name, const std::string& fallback) const
{
    auto found = Extra.find(name);
    return found == Extra.end() ? fallback : found->second;
}

void AppOptions::RegisterOption(std::string name, bool takesValue, std::string help)
{
    Registered()[std::move(name)] = { takesValue, std::move(help) };
}

const char* CommandLineUsage()
{
    // Static because the returned pointer must outlive the call; the next call rebuilds the text
    // and may invalidate the earlier pointer.
    static std::string usage;
    usage = "usage: quillory [options]\n"
           "  --headless            run without a window (off-screen software rendering)\n"
           "  --frames N            stop after N frames\n"
           "  --input FILE          replay an input script (see README)\n"
           "  --screenshot FILE     write the last frame as PNG\n"
           "  --data-dir DIR        where the preference store and caches live\n"
           "  --language NAME       language for this run only (saves nothing)\n"
           "  --screen WxH          device screen size in pixels (default 720x1280)\n"
           "  --fixed-dt S          fixed frame time in seconds (headless: unpaced)\n"
           "  --seed N              seed of every random choice\n"
           "  --now ISO-TIME        pin the device clock at start-up\n"
           "  --server URL          the game server (http or https base address)\n"
           "  --demo                open the engine demo scene\n";
    for (const auto& [name, option] : Registered()) {
        // A name too long for the column gets its help on the next line, under the others'.
        std::string left = name + (option.TakesValue ? " VALUE" : "");
        // Both forms start the help after 24 characters, level with the built-in options: 2 + 2 +
        // 20 here, 2 + 22 on the second line.
        usage += left.size() < 20 ? fmt::format("  --{:<20}{}\n", left, option.Help)
                                  : fmt::format("  --{}\n  {:<22}{}\n", left, "", option.Help);
    }
    return usage.c_str();
}

std::optional<int64_t> ParseIsoTime(const std::string& text)
{
    int y, mo, d, h = 0, mi = 0, s = 0;
    char sep = 0;
    int consumed = 0;
    // %n stores how far the scan got and is not counted in the result, so a full date gives 3 and
    // leaves rest at the character after the day.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &consumed) != 3)
        return std::nullopt;
    const char* rest = text.c_str() + consumed;
    if (*rest == 'T' || *rest == ' ') {
        sep = *rest;
        int n = 0;
        if (std::sscanf(rest + 1, "%2d:%2d%n", &h, &mi, &n) != 2)
            return std::nullopt;
        rest += 1 + n;
        if (*rest == ':') {
            if (std::sscanf(rest + 1, "%2d%n", &s, &n) != 1)
                return std::nullopt;
            rest += 1 + n;
        }
    }
    (void)sep;
    // Second 60 passes for a leap second; mktime and timegm carry it into the next minute.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60)
        return std::nullopt;
    std::tm tm {};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    int64_t seconds;
    if (*rest == 0) {
        // No zone given: the device's local time, as a player would read the clock.
        tm.tm_isdst = -1;
        seconds = int64_t(std::mktime(&tm));
    } else {
        // The fields are first taken as UTC, then shifted by the offset. For 19:00+09:00 the
        // offset is 32400 s, subtracted to give 10:00 UTC; a minus sign adds instead. Fractions of
        // a second match no branch and are refused.
        seconds = int64_t(timegm(&tm));
        if (*rest == 'Z' && rest[1] == 0) {
        } else if ((*rest == '+' || *rest == '-') && std::strlen(rest) == 6 && rest[3] == ':') {
            int oh = 0, om = 0;
            if (std::sscanf(rest + 1, "%2d:%2d", &oh, &om) != 2)
                return std::nullopt;
            int offset = (oh * 60 + om) * 60;
            seconds -= *rest == '+' ? offset : -offset;
        } else
            return std::nullopt;
    }
    return seconds * 1000;
}

std::optional<AppOptions> ParseCommandLine(int argc, const char* const* argv, std::string& error)
{
    AppOptions o;
    // Moves i onto the value so that the loop skips it. The next argument is taken whatever it
    // looks like, even one starting with "--".
    auto value = [&](int& i, const char* name) -> const char* {
        if (i + 1 >= argc) {
            error = fmt::format("{} needs a value", name);
            return nullptr;
        }
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        long long n = 0;
        if (a == "--headless")
            o.Headless = true;
        else if (a == "--demo")
            o.Demo = true;
        else if (a == "--frames") {
            const char* v = value(i, "--frames");
            if (!v)
                return std::nullopt;
            if (!ParseInt(v, 0, 1LL << 40, n)) {
                error = fmt::format("--frames: not a frame count: {}", v);
                return std::nullopt;
            }
            o.Frames = int(n);
        } else if (a == "--input" || a == "--screenshot" || a == "--data-dir" || a == "--language") {
            const char* v = value(i, a.c_str());
            if (!v)
                return std::nullopt;
            (a == "--input" ? o.InputScript : a == "--screenshot" ? o.Screenshot : a == "--data-dir" ? o.DataDir : o.Language) = v;
        } else if (a == "--server") {
            const char* v = value(i, "--server");
            if (!v)
                return std::nullopt;
            std::string url = v;
            if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
                error = fmt::format("--server: not an http or https address: {}", url);
                return std::nullopt;
            }
            o.Server = std::move(url);
        } else if (a == "--screen") {
            const char* v = value(i, "--screen");
            if (!v)
                return std::nullopt;
            int w = 0, h = 0;
            char x = 0, extra = 0;
            // The last %c catches trailing text: "720x1280" converts 3 items, "720x1280p" converts
            // 4, and only 3 passes.
            if (std::sscanf(v, "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 16 || h < 16 || w > 8192 || h > 8192) {
                error = fmt::format("--screen: expected WIDTHxHEIGHT between 16 and 8192, got {}", v);
                return std::nullopt;
            }
            o.ScreenWidth = w;
            o.ScreenHeight = h;
        } else if (a == "--fixed-dt") {
            const char* v = value(i, "--fixed-dt");
            if (!v)
                return std::nullopt;
            char* end = nullptr;
            double dt = std::strtod(v, &end);
            // Written as a negated range so that NaN, which fails both comparisons, is refused
            // too; an empty value parses as 0 and fails the same way.
            if (*end || !(dt > 0 && dt <= 1)) {
                error = fmt::format("--fixed-dt: expected seconds in (0, 1], got {}", v);
                return std::nullopt;
            }
            o.FixedDt = float(dt);
        } else if (a == "--seed") {
            const char* v = value(i, "--seed");
            if (!v)
                return std::nullopt;
            // The limit is the signed maximum because ParseInt works in long long, so seeds above
            // 2^63 - 1 are refused.
            if (!ParseInt(v, 0, INT64_MAX, n)) {
                error = fmt::format("--seed: not a number: {}", v);
                return std::nullopt;
            }
            o.Seed = uint64_t(n);
        } else if (a == "--now") {
            const char* v = value(i, "--now");
            if (!v)
                return std::nullopt;
            o.NowMs = ParseIsoTime(v);
            if (!o.NowMs) {
                error = fmt::format("--now: expected an ISO time like 2026-12-22T10:00:00Z, got {}", v);
                return std::nullopt;
            }
        } else if (auto registered = Registered().find(a.substr(std::min<size_t>(2, a.size()))); a.rfind("--", 0) == 0
                   && registered != Registered().end()) {
            // Built-in names are tested first, so a registered option of the same name never gets
            // here. A flag stores "1" and consumes no further argument; for a repeated option the
            // last value wins. The min above keeps substr from throwing on a one-character
            // argument.
            const char* v = registered->second.TakesValue ? value(i, a.c_str()) : "1";
            if (!v)
                return std::nullopt;
            o.Extra[registered->first] = v;
        } else if (a.rfind("--", 0) == 0) {
            error = fmt::format("unknown option {}", a);
            return std::nullopt;
        } else
            o.Positional.push_back(a);
    }
    return o;
}

}
