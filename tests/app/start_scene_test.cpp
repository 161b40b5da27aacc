// The real game binary from its start scene, headless: it reaches the end of what exists without an
// error and leaves the preference file in its data folder.
#include "support/Process.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

// Each test runs the built binary as a child process against a scratch data folder of its own and
// judges it from outside: by exit code, by captured output and by what lies in the folder
// afterwards. The process id in the folder name keeps parallel runs apart, and wiping the folder
// first stops leftovers of an aborted run from deciding the result.
TEST(StartScene, HeadlessRunEndsWithoutErrorsAndCreatesThePreferenceFile)
{
    auto dir = std::filesystem::path(testing::TempDir()) / ("start-scene-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    // 120 frames of 0.016 s make about 1.9 s of game time.
    auto result = testsupport::RunProcess({ QUILLORY_BINARY, "--headless", "--fixed-dt", "0.016", "--frames", "120", "--seed", "1",
                                              "--data-dir", dir.string() },
        {}, 60);
    EXPECT_EQ(result.ExitCode, 0) << result.Output;
    EXPECT_EQ(result.Output.find("[error]"), std::string::npos) << result.Output;
    EXPECT_NE(result.Output.find("Ratio = (1, 1), w = 1, h = 1"), std::string::npos) << "the layer stack fitted the screen";
    EXPECT_TRUE(std::filesystem::exists(dir / "preferences.db"));
    std::filesystem::remove_all(dir);
}

TEST(StartScene, APreferenceFileThatIsNotADatabaseIsMovedAsideWholeAndAFreshOneSaves)
{
    auto dir = std::filesystem::path(testing::TempDir()) / ("start-scene-bad-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string junk = "not a database: the player's old notes\n";
    {
        std::ofstream out(dir / "preferences.db", std::ios::binary);
        out << junk;
    }
    auto result = testsupport::RunProcess({ QUILLORY_BINARY, "--headless", "--fixed-dt", "0.016", "--frames", "10", "--data-dir", dir.string(),
                                              "--now", "2026-12-22T10:00:00Z" },
        {}, 60);
    EXPECT_EQ(result.ExitCode, 0) << result.Output;
    EXPECT_NE(result.Output.find("is not a preference database"), std::string::npos) << result.Output;
    const auto aside = dir / "preferences.unusable-20261222-100000.db";
    EXPECT_NE(result.Output.find("was moved to " + aside.string()), std::string::npos) << result.Output;
    std::ifstream in(aside, std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, junk) << "the file is kept aside exactly as it was";
    std::ifstream fresh(dir / "preferences.db", std::ios::binary);
    std::string header(16, '\0');
    fresh.read(header.data(), 16);
    EXPECT_EQ(header, std::string("SQLite format 3") + '\0') << "a fresh store took its place";
    std::filesystem::remove_all(dir);
}
