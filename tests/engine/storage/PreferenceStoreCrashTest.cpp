#include "StoreFolder.h"
#include "engine/storage/PreferenceStore.h"
#include <chrono>
#include <csignal>
#include <cstdint>
#include <optional>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using engine::PreferenceStore;

namespace {

constexpr const char* kKey = "save";
constexpr size_t kValueSize = 100 * 1024;
constexpr int kRounds = 100;

// A 100 KB value that proves itself whole: a header with its counter, then bytes that only that
// counter produces. A value torn between two saves cannot match.
std::string MakeValue(uint64_t counter)
{
    std::string value = fmt::format("#{:016x}:", counter);
    uint64_t state = counter * 0x9E3779B97F4A7C15ull + 1;
    while (value.size() < kValueSize) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        value.push_back(char('a' + state % 26));
    }
    return value;
}

// The counter of a whole value; none when the value is torn or damaged.
std::optional<uint64_t> CheckValue(const std::string& value)
{
    if (value.size() != kValueSize || value[0] != '#')
        return std::nullopt;
    uint64_t counter = std::stoull(value.substr(1, 16), nullptr, 16);
    if (value != MakeValue(counter))
        return std::nullopt;
    return counter;
}

// The child: saves ever newer values until it is killed, reporting each counter once it is committed.
[[noreturn]] void SaveUntilKilled(const std::filesystem::path& file, int reports)
{
    auto store = PreferenceStore::Open(file);
    std::optional<uint64_t> counter = store ? CheckValue(store->GetString(kKey)) : std::nullopt;
    if (!counter)
        _exit(3);
    for (;;) {
        ++*counter;
        if (!store->SetString(kKey, MakeValue(*counter)))
            _exit(4);
        // Pipe writes this small are atomic, so the parent never reads half a counter.
        if (write(reports, &*counter, sizeof(uint64_t)) != sizeof(uint64_t))
            _exit(5);
    }
}

}

class PreferenceStoreCrashTest : public StoreFolder { };

TEST_F(PreferenceStoreCrashTest, KilledMidSaveLeavesTheOldOrTheNewValueWhole)
{
    {
        auto store = PreferenceStore::Open(File());
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->SetString(kKey, MakeValue(0)));
    }
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicroseconds(100, 5000);
    uint64_t stored = 0;
    for (int round = 0; round < kRounds; ++round) {
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        // Forked while this process has no connection open: the child opens its own.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(reports[0]);
            SaveUntilKilled(File(), reports[1]);
        }
        close(reports[1]);

        // Waiting for the first commit puts every kill inside the save loop rather than in start-up.
        uint64_t committed = stored;
        bool saving = read(reports[0], &committed, sizeof committed) == sizeof committed;
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        for (uint64_t report = 0; read(reports[0], &report, sizeof report) == sizeof report;)
            committed = report;
        close(reports[0]);
        ASSERT_TRUE(saving && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "round " << round << ": the child stopped by itself, status " << status;

        std::string error;
        auto store = PreferenceStore::Open(File(), &error);
        ASSERT_TRUE(store) << "round " << round << ": " << error;
        std::optional<uint64_t> counter = CheckValue(store->GetString(kKey));
        ASSERT_TRUE(counter) << "round " << round << ": the saved value is torn";
        // Every save the child saw committed survives its death; at most the one in flight is added.
        ASSERT_GE(*counter, committed) << "round " << round;
        ASSERT_LE(*counter, committed + 1) << "round " << round;
        stored = *counter;
    }
    RecordProperty("saves", std::to_string(stored));
}
