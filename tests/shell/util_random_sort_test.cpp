#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "shell/ListExtension.h"
#include "shell/TextExtension.h"
#include "shell/UtilManagerExtension.h"
#include "support/KeptProcessState.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using game::ListExtension;
using game::TextExtension;
using game::UtilManagerExtension;

namespace {

// PROB is a relative weight: a row's chance is its PROB divided by the sum of the positive ones,
// so weights 1, 0 and 3 give 1/4, 0 and 3/4.
struct Row {
    int32_t ID { 0 };
    int32_t PROB { 0 };
};

// How often each row is drawn over `draws` draws from a seeded source.
std::vector<int> Histogram(std::vector<Row>& rows, int draws)
{
    testsupport::KeptProcessState kept;   // the generator goes on from where it stood
    engine::Random::Seed(20240501);
    std::vector<int> counts(rows.size());
    for (int i = 0; i < draws; ++i) {
        Row* row = UtilManagerExtension::GetProbRandom(rows);
        if (!row)
            return {};
        ++counts[size_t(row - rows.data())];
    }
    return counts;
}

TEST(GetProbRandomTest, DrawsInProportionToWeightsAndNeverAZeroWeight)
{
    std::vector<Row> rows { { 1, 1 }, { 2, 0 }, { 3, 3 } };
    const int kDraws = 40'000;
    std::vector<int> counts = Histogram(rows, kDraws);
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_EQ(counts[1], 0);
    // Expected 10 000 and 30 000; the tolerance is about six standard deviations.
    EXPECT_NEAR(counts[0], kDraws / 4, 500);
    EXPECT_NEAR(counts[2], kDraws * 3 / 4, 500);
}

TEST(GetProbRandomTest, EveryRowOfPositiveWeightIsReachableAtTheEdgesOfTheDraw)
{
    // With weights 1 each the draw r in 1 … n picks row r: the first and the last rows both come up.
    std::vector<Row> rows { { 1, 1 }, { 2, 1 }, { 3, 0 }, { 4, 1 } };
    std::vector<int> counts = Histogram(rows, 3'000);
    ASSERT_EQ(counts.size(), 4u);
    // Three rows share 3,000 draws, about 1,000 each with a standard deviation near 26, so 800
    // leaves a wide margin.
    EXPECT_GT(counts[0], 800);
    // The running sums are 1, 2, 2, 3: a draw of 3 belongs to the last row, and no draw belongs to
    // the third, where the sum does not grow.
    EXPECT_EQ(counts[2], 0);
    EXPECT_GT(counts[3], 800);
}

TEST(GetProbRandomTest, NothingToChooseGivesNone)
{
    std::vector<Row> empty;
    std::vector<Row> zeros { { 1, 0 }, { 2, 0 } };
    EXPECT_EQ(UtilManagerExtension::GetProbRandom(empty), nullptr);
    EXPECT_EQ(UtilManagerExtension::GetProbRandom(zeros), nullptr);
}

TEST(GetProbRandomTest, NegativeWeightsAreLoggedAndNeverChosen)
{
    std::vector<Row> rows { { 1, -5 }, { 2, 2 } };
    engine::LogCapture log;
    // The weight -5 counts as nothing. Added in, it would make the total -3 and leave no range to
    // draw from; ignored, it leaves the second row to take all 200 draws.
    std::vector<int> counts = Histogram(rows, 200);
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(counts[1], 200);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "entry 0 has the negative weight -5"));
    const std::vector<Row> onlyNegative { { 1, -1 } };
    EXPECT_EQ(UtilManagerExtension::GetProbRandom(onlyNegative), nullptr);
}

// Key is what gets sorted and Order is the original position. Equality covers both, so swapping
// two entries of equal Key makes the comparison fail.
struct Entry {
    int Key;
    int Order;
    bool operator==(const Entry&) const = default;
};

TEST(InsertionSortTest, SortsAscendingAndKeepsTheOrderOfEqualElements)
{
    testsupport::KeptProcessState kept;
    std::vector<Entry> entries;
    engine::Random::Seed(7);
    for (int i = 0; i < 200; ++i)
        entries.push_back({ engine::Random::Range(0, 9), i });
    std::vector<Entry> expected = entries;
    std::stable_sort(expected.begin(), expected.end(), [](const Entry& a, const Entry& b) { return a.Key < b.Key; });

    ListExtension::InsertionSort(entries, [](const Entry& left, const Entry& right) { return left.Key > right.Key; });
    EXPECT_EQ(entries, expected);
}

TEST(InsertionSortTest, ShortListsAndAStoredCondition)
{
    const ListExtension::IsLeftBiggerThenRight<std::string> longer = [](const std::string& l, const std::string& r) {
        return l.size() > r.size();
    };
    std::vector<std::string> none;
    ListExtension::InsertionSort(none, longer);
    EXPECT_TRUE(none.empty());
    std::vector<std::string> words { "ccc", "b", "aa", "d", "" };
    ListExtension::InsertionSort(words, longer);
    // "b" and "d" have the same length and keep their input order.
    EXPECT_EQ(words, (std::vector<std::string> { "", "b", "d", "aa", "ccc" }));
}

TEST(TextExtensionTest, SlashHelpers)
{
    EXPECT_EQ(TextExtension::LastOfSlashString("Textures/BG/bg_01"), "bg_01");
    EXPECT_EQ(TextExtension::LastOfSlashString("bg_01"), "bg_01");
    // Nothing follows the final slash, so the result is empty, whereas a text without a slash is
    // returned whole.
    EXPECT_EQ(TextExtension::LastOfSlashString("Textures/"), "");
    EXPECT_EQ(TextExtension::LastOfBackSlashString("C:\\data\\file.json"), "file.json");
    EXPECT_EQ(TextExtension::LastOfBackSlashString("a/b"), "a/b");
    EXPECT_EQ(TextExtension::AppendLastSlash("a/"), "a/");
    EXPECT_EQ(TextExtension::AppendLastSlash("a"), "a/");
    // Empty stays empty, since adding a slash would turn it into the root path.
    EXPECT_EQ(TextExtension::AppendLastSlash(""), "");
}

}
