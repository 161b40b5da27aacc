#include "engine/core/Log.h"
#include "support/ProcessStateCheck.h"
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Tests never open a window or a sound device unless they ask for one.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::Log::SetPrintLevel(engine::LogLevel::Warning);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new testsupport::ProcessStateCheck);
    return RUN_ALL_TESTS();
}
