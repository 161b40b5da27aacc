/*
 * Checks that enumerators convert to and from their names, and that an EnumCode remembers which
 * enumeration it came from while still converting to another one that has a member of the same
 * name.
 */
#include "engine/core/Enum.h"
#include <gtest/gtest.h>

namespace {

QUILL_ENUM(kSHARED, Refresh, UpdateCash, Close)

struct UITopBarLike {
    QUILL_NESTED_ENUM(kNOTIFY, UpdateAssets, UpdateCash, ShowMenuButton)
};

}

TEST(Enum, NamesBothWays)
{
    EXPECT_EQ(engine::EnumName(kSHARED::UpdateCash), "UpdateCash");
    EXPECT_EQ(engine::EnumParse<kSHARED>("Close"), kSHARED::Close);
    EXPECT_FALSE(engine::EnumParse<kSHARED>("close").has_value()) << "names are case-sensitive";
    // 42 belongs to no member, and the result is an empty name, not an error.
    EXPECT_EQ(engine::EnumName(kSHARED(42)), "");
    EXPECT_EQ(int(UITopBarLike::kNOTIFY::ShowMenuButton), 2);
}

TEST(Enum, CodesConvertByMemberNameNotByValue)
{
    // UpdateCash is 1 in one enumeration and 1 in the other by chance; Refresh (0) must not become
    // UpdateAssets (0): conversion goes by name.
    engine::EnumCode cash = kSHARED::UpdateCash;
    EXPECT_EQ(cash.As<UITopBarLike::kNOTIFY>(), UITopBarLike::kNOTIFY::UpdateCash);
    engine::EnumCode refresh = kSHARED::Refresh;
    EXPECT_FALSE(refresh.As<UITopBarLike::kNOTIFY>().has_value());
    EXPECT_TRUE(cash.Is<kSHARED>());
    // Sharing a member name is enough for As but not for Is.
    EXPECT_FALSE(cash.Is<UITopBarLike::kNOTIFY>());
    EXPECT_TRUE(engine::EnumCode().IsEmpty());
}
