// The real game binary from its start scene, headless: it reaches the end of what exists without an
// error and leaves the preference file in its data folder.
#include "support/Process.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(StartScene, HeadlessRunEndsWithoutErrorsAndCreatesThePreferenceFile)
{
    auto dir = std::filesystem::path(testing::TempDir()) / ("start-scene-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    auto result = testsupport::RunProcess({ QUILLORY_BINARY, "--headless", "--fixed-dt", "0.016", "--frames", "120", "--seed", "1",
                                              "--data-dir", dir.string() },
        {}, 60);
    EXPECT_EQ(result.ExitCode, 0) << result.Output;
    EXPECT_EQ(result.Output.find("[error]"), std::string::npos) << result.Output;
    EXPECT_NE(result.Output.find("Ratio = (1, 1), w = 1, h = 1"), std::string::npos) << "the layer stack fitted the screen";
    EXPECT_TRUE(std::filesystem::exists(dir / "preferences.db"));
    std::filesystem::remove_all(dir);
}
