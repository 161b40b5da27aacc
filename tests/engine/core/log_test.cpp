#include "engine/core/Log.h"
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <thread>
#include <vector>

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

// The game server's HTTP threads and the SQLite checkpoint thread log while the frame loop does: every
// message reaches every capture whole and once, and every error is counted.
TEST(Log, ThreadsLoggingAtOnceLoseNothing)
{
    constexpr int kThreads = 8;
    constexpr int kMessages = 400;
    constexpr int kErrorEvery = 40;
    const engine::LogLevel printLevel = engine::Log::PrintLevel();
    // Nothing of this flood is printed; the captures see it all.
    engine::Log::SetPrintLevel(static_cast<engine::LogLevel>(int(engine::LogLevel::Error) + 1));
    const int errorsBefore = engine::Log::ErrorCount();
    engine::LogCapture outer;
    engine::LogCapture inner;
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([t] {
                for (int i = 0; i < kMessages; ++i) {
                    if (i % kErrorEvery == 0)
                        engine::Log::Error("thread {} message {}", t, i);
                    else
                        engine::Log::Info("thread {} message {}", t, i);
                }
            });
        // Asking while the threads still log takes the same lock.
        while (!inner.Contains("thread 0 message " + std::to_string(kMessages - 1)))
            std::this_thread::yield();
    }
    engine::Log::SetPrintLevel(printLevel);

    constexpr int kErrors = kThreads * (kMessages / kErrorEvery);
    EXPECT_EQ(engine::Log::ErrorCount() - errorsBefore, kErrors);
    for (const engine::LogCapture* capture : { &outer, &inner }) {
        std::set<std::string> seen;
        for (const engine::LogEntry& e : capture->Entries())
            seen.insert(e.Message);
        EXPECT_EQ(capture->Entries().size(), size_t(kThreads * kMessages));
        EXPECT_EQ(seen.size(), size_t(kThreads * kMessages)) << "a message came twice or mangled";
        EXPECT_TRUE(seen.count(fmt::format("thread {} message {}", kThreads - 1, kMessages - 1)));
        EXPECT_EQ(capture->Count(engine::LogLevel::Error), kErrors);
    }
}
