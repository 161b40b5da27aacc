/*
 * Checks that EnumExtension carries values from one enumeration to another by member name, and
 * turns numbers and texts into members. The two sample enumerations share names at different
 * numbers, so matching by number would give a wrong member. A failed name lookup gives an empty
 * optional, and the tests read the reason from the captured log.
 */
#include "engine/core/Log.h"
#include "shell/EnumExtension.h"
#include <gtest/gtest.h>

using engine::LogCapture;
using engine::LogLevel;
using game::EnumExtension;

namespace {

// A sender's codes and a receiving layer's kNOTIFY: shared names sit at different numbers.
QUILL_ENUM_VALUES(kSenderCode, (Refresh, 7), (UpdateIllust, 3), (OnlySender, 0))

struct ReceivingLayer {
    QUILL_NESTED_ENUM(kNOTIFY, RevertTab, Refresh, UpdateIllust)
};
using kNOTIFY = ReceivingLayer::kNOTIFY;

TEST(EnumExtensionTest, ParseByMemberNameAcrossEnumerations)
{
    EXPECT_EQ(EnumExtension::Parse<kNOTIFY>(kSenderCode::Refresh), kNOTIFY::Refresh);
    // Wrapped in an EnumCode, the value must still lead to its member name, as the bare
    // enumeration does.
    EXPECT_EQ(EnumExtension::Parse<kNOTIFY>(engine::EnumCode(kSenderCode::UpdateIllust)), kNOTIFY::UpdateIllust);
    EXPECT_EQ(EnumExtension::Parse<kNOTIFY>(kNOTIFY::RevertTab), kNOTIFY::RevertTab);
    // A code of the receiver's own enumeration passes through even without a member name.
    EXPECT_EQ(EnumExtension::Parse<kNOTIFY>(kNOTIFY(9)), kNOTIFY(9));
}

TEST(EnumExtensionTest, ANameTheReceiverLacksIsAnError)
{
    LogCapture log;
    EXPECT_EQ(EnumExtension::Parse<kNOTIFY>(kSenderCode::OnlySender), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ReceivingLayer::kNOTIFY has no member OnlySender"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kSenderCode)"));
    // 42 has no member in the sender's enumeration, so there is no name to look up in the
    // receiver.
    EXPECT_EQ(EnumExtension::Parse<kNOTIFY>(kSenderCode(42)), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "a value without a member name"));
    EXPECT_EQ(EnumExtension::Parse<kNOTIFY>(engine::EnumCode {}), std::nullopt);
}

TEST(EnumExtensionTest, ParseOfNumbersAndTexts)
{
    EXPECT_EQ(EnumExtension::Parse<kSenderCode>(7), kSenderCode::Refresh);
    // A plain number is converted without a lookup: 11 has no member and is still returned, so a
    // caller that needs a named member asks IsDefined.
    EXPECT_EQ(EnumExtension::Parse<kSenderCode>(11), kSenderCode(11));
    EXPECT_EQ(EnumExtension::Parse<kNOTIFY>(std::string_view("UpdateIllust")), kNOTIFY::UpdateIllust);
    LogCapture log;
    EXPECT_EQ(EnumExtension::Parse<kNOTIFY>(std::string_view("updateillust")), std::nullopt) << "names are exact";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no member updateillust"));
}

TEST(EnumExtensionTest, IsDefined)
{
    EXPECT_TRUE(EnumExtension::IsDefined<kSenderCode>(3));
    // 1 falls in the gap between the sender's members 0 and 3.
    EXPECT_FALSE(EnumExtension::IsDefined<kSenderCode>(1));
    EXPECT_TRUE(EnumExtension::IsDefined<kNOTIFY>(kSenderCode::Refresh));
    EXPECT_FALSE(EnumExtension::IsDefined<kNOTIFY>(kSenderCode::OnlySender));
    EXPECT_TRUE(EnumExtension::IsDefined<kNOTIFY>(kNOTIFY::RevertTab));
    // Stricter than Parse, which lets this same unnamed value through.
    EXPECT_FALSE(EnumExtension::IsDefined<kNOTIFY>(kNOTIFY(9)));
}

}
