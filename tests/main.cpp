#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "support/ProcessStateCheck.h"
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    // Tests never open a window or a sound device unless they ask for one.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::Log::SetPrintLevel(engine::LogLevel::Warning);
    testing::InitGoogleTest(&argc, argv);
    // Nor do they write into the player's data folder: a test that sets no folder of its own (a store,
    // the kept text tables) writes into one of this process's, removed at the end.
    const std::filesystem::path data = std::filesystem::path(testing::TempDir()) / ("quillory-tests-data-" + std::to_string(getpid()));
    engine::Device::SetDataFolder(data.string());
    testing::UnitTest::GetInstance()->listeners().Append(new testsupport::ProcessStateCheck);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return result;
}
