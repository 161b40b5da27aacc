// Installed<I>: the newest living installation answers, and whichever order installations end in,
// the ones still living answer again and none that ended is ever reached.
#include "shell/Installed.h"
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

class Greeting {
public:
    virtual ~Greeting() = default;
    virtual std::string Say() = 0;
};

class NamedGreeting : public Greeting {
public:
    explicit NamedGreeting(std::string name) : m_Name(std::move(name)) { }
    std::string Say() override { return m_Name; }

private:
    std::string m_Name;
};

std::string Answer()
{
    Greeting* greeting = game::Installed<Greeting>::Get();
    return greeting ? greeting->Say() : "none";
}

struct EndingOrder {
    const char* Name;
    std::vector<int> Ends;              ///< indexes of the three installations, in the order they end
    std::vector<std::string> Answers;   ///< the answer after each end
};

void PrintTo(const EndingOrder& order, std::ostream* out) { *out << order.Name; }

class InstalledEnding : public testing::TestWithParam<EndingOrder> { };

TEST_P(InstalledEnding, TheLivingNewestAnswersAfterEachEnd)
{
    const size_t before = game::InstalledCount();
    NamedGreeting first("first"), second("second"), third("third");
    std::optional<game::Installed<Greeting>::Scope> scopes[3];
    scopes[0].emplace(first);
    EXPECT_EQ(Answer(), "first");
    scopes[1].emplace(second);
    scopes[2].emplace(third);
    EXPECT_EQ(Answer(), "third");
    EXPECT_EQ(game::InstalledCount(), before + 3);
    for (size_t i = 0; i < GetParam().Ends.size(); ++i) {
        scopes[GetParam().Ends[i]].reset();
        EXPECT_EQ(Answer(), GetParam().Answers[i]) << "after the end of installation " << GetParam().Ends[i];
    }
    EXPECT_EQ(game::InstalledCount(), before);
}

INSTANTIATE_TEST_SUITE_P(Orders, InstalledEnding,
    testing::Values(EndingOrder { "NewestFirst", { 2, 1, 0 }, { "second", "first", "none" } },
        EndingOrder { "OldestFirst", { 0, 1, 2 }, { "third", "third", "none" } },
        EndingOrder { "MiddleFirst", { 1, 2, 0 }, { "third", "first", "none" } },
        EndingOrder { "NewestThenOldest", { 2, 0, 1 }, { "second", "second", "none" } }),
    [](const testing::TestParamInfo<EndingOrder>& info) { return info.param.Name; });

}
