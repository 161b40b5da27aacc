#include "engine/core/Random.h"
#include "support/KeptProcessState.h"
#include <gtest/gtest.h>
#include <vector>

using engine::Random;

TEST(Random, SameSeedSameSequenceAndRangesHold)
{
    testsupport::KeptProcessState kept;
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 200; ++i)
            v.push_back(Random::Range(-3, 3));
        return v;
    };
    Random::Seed(42);
    auto a = draw();
    Random::Seed(42);
    auto b = draw();
    Random::Seed(43);
    auto c = draw();
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    for (int x : a) {
        EXPECT_GE(x, -3);
        EXPECT_LE(x, 3);
    }
    // Every value of a small range shows up: no off-by-one at the ends.
    for (int want = -3; want <= 3; ++want)
        EXPECT_NE(std::find(a.begin(), a.end(), want), a.end()) << want;
    for (int i = 0; i < 1000; ++i) {
        float f = Random::Value();
        EXPECT_GE(f, 0.f);
        EXPECT_LT(f, 1.f);
    }
}

TEST(Random, PinnedSequenceForSeed)
{
    testsupport::KeptProcessState kept;
    // A determinism pin: if this changes, recorded runs (--seed) no longer replay.
    Random::Seed(7);
    std::vector<int> got;
    for (int i = 0; i < 5; ++i)
        got.push_back(Random::Range(0, 99));
    EXPECT_EQ(got, (std::vector<int> { 15, 50, 78, 46, 21 }));
    EXPECT_EQ(Random::CurrentSeed(), 7u);
}
