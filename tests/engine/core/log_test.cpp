/*
 * Captures can nest: both see a message logged while they are alive, so the outer one ends with
 * the inner scope's warning and the later error.
 */
#include "engine/core/Log.h"
#include <gtest/gtest.h>

TEST(Log, CaptureSeesMessagesOfEveryLevelNested)
{
    engine::LogCapture outer;
    {
        engine::LogCapture inner;
        engine::Log::Warning("GameManager::Pop - not found key {}", "UILobby");
        EXPECT_TRUE(inner.Contains(engine::LogLevel::Warning, "not found key UILobby"));
        EXPECT_FALSE(inner.Contains(engine::LogLevel::Error, "not found key"));
    }
    engine::Log::Error("after");
    EXPECT_EQ(outer.Entries().size(), 2u);
    EXPECT_EQ(outer.Count(engine::LogLevel::Error), 1);
}
