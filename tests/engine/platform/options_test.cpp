/*
 * Checks how command lines become AppOptions and how ISO times become milliseconds since 1970. The
 * tests go through Parse, which adds the program name and hands the arguments to ParseCommandLine;
 * a refusal gives an empty result and a message in the error string. Options registered by the
 * game go through the same parser and are read back by name with ExtraOr.
 */
#include "engine/platform/AppOptions.h"
#include <gtest/gtest.h>
#include <vector>

using namespace engine;

static std::optional<AppOptions> Parse(std::vector<const char*> args, std::string& error)
{
    // The parser is given a full argv, whose first entry is the program name. The vector is taken
    // by value, so the insertion leaves the caller's list alone.
    args.insert(args.begin(), "quillory");
    return ParseCommandLine(int(args.size()), args.data(), error);
}

TEST(CommandLine, ParsesEveryOption)
{
    std::string error;
    auto o = Parse({ "--headless", "--frames", "12", "--input", "a.txt", "--screenshot", "s.png", "--data-dir", "/tmp/d",
                       "--language", "Thai", "--screen", "1080x2400", "--fixed-dt", "0.02", "--seed", "9", "--now", "2026-12-22T10:00:00Z", "--demo",
                       "--server", "http://127.0.0.1:8080" },
        error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->Headless);
    EXPECT_TRUE(o->Demo);
    EXPECT_EQ(o->Frames, 12);
    EXPECT_EQ(o->InputScript, "a.txt");
    EXPECT_EQ(o->Screenshot, "s.png");
    EXPECT_EQ(o->DataDir, "/tmp/d");
    EXPECT_EQ(o->Language, "Thai");
    EXPECT_EQ(o->ScreenWidth, 1080);
    EXPECT_EQ(o->ScreenHeight, 2400);
    EXPECT_FLOAT_EQ(o->FixedDt, 0.02f);
    EXPECT_EQ(o->Seed, 9u);
    // 2026-12-22T10:00:00Z in milliseconds: 1,797,933,600 seconds after the epoch, times 1000.
    EXPECT_EQ(o->NowMs, 1797933600000);
    EXPECT_EQ(o->Server, "http://127.0.0.1:8080");
}

TEST(CommandLine, BadOptionsAreRefusedWithTheirName)
{
    struct Case {
        std::vector<const char*> Args;
        const char* Message;
    };
    // Each row is a separate command line: a missing value, text that is no number, too few or too
    // many screen dimensions, a zero time step, an unreadable date, an unknown name and a URL
    // scheme other than http or https.
    Case cases[] = {
        { { "--frames" }, "--frames needs a value" },
        { { "--frames", "ten" }, "--frames: not a frame count: ten" },
        { { "--screen", "720" }, "--screen: expected WIDTHxHEIGHT" },
        { { "--screen", "720x1280x3" }, "--screen: expected WIDTHxHEIGHT" },
        { { "--fixed-dt", "0" }, "--fixed-dt: expected seconds" },
        { { "--now", "yesterday" }, "--now: expected an ISO time" },
        { { "--fullscreen" }, "unknown option --fullscreen" },
        { { "--server", "file:///etc/passwd" }, "--server: not an http or https address: file:///etc/passwd" },
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.Args, error)) << c.Message;
        // The message has to name the option, and where the row says so also the rejected value.
        EXPECT_NE(error.find(c.Message), std::string::npos) << error;
    }
}

TEST(CommandLine, IsoTimesWithZones)
{
    EXPECT_EQ(ParseIsoTime("1970-01-01T00:00:00Z"), 0);
    // The offset is subtracted to get UTC: 19:00 at +09:00 is 10:00Z, and 05:00 at -05:00 is
    // 10:00Z too. The second form also shows that seconds may be left out.
    EXPECT_EQ(ParseIsoTime("2026-12-22T19:00:00+09:00"), ParseIsoTime("2026-12-22T10:00:00Z"));
    EXPECT_EQ(ParseIsoTime("2026-12-22T05:00-05:00"), ParseIsoTime("2026-12-22T10:00:00Z"));
    // Month 13 is out of range, and an offset of one digit is not accepted.
    EXPECT_FALSE(ParseIsoTime("2026-13-01T00:00:00Z"));
    EXPECT_FALSE(ParseIsoTime("2026-12-22T10:00:00+9"));
}

TEST(CommandLine, RegisteredGameOptionsAreAcceptedAndListed)
{
    // The second argument says whether the option takes a value. Registration is a static call and
    // has to come before the parse that uses the name.
    AppOptions::RegisterOption("test-outcome", true, "an option of the game");
    AppOptions::RegisterOption("test-flag", false, "a flag of the game");
    std::string error;
    auto o = Parse({ "--test-outcome", "closed", "--test-flag", "--headless" }, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->ExtraOr("test-outcome"), "closed");
    // A flag has no value of its own and reads back as "1"; an option that was not given yields
    // the fallback.
    EXPECT_EQ(o->ExtraOr("test-flag"), "1");
    EXPECT_EQ(o->ExtraOr("not-given", "fallback"), "fallback");
    EXPECT_TRUE(o->Headless);
    // A registered option that takes a value is refused without one, just as a built-in one is.
    EXPECT_FALSE(Parse({ "--test-outcome" }, error));
    EXPECT_NE(error.find("--test-outcome needs a value"), std::string::npos) << error;
    EXPECT_NE(std::string(CommandLineUsage()).find("--test-outcome VALUE"), std::string::npos);
}
