// The record macro: the saved player record depends on member order, defaults for absent members,
// ignoring unknown ones and merging only what is present.
#include "engine/core/Log.h"
#include "engine/core/MathJson.h"
#include "engine/core/Record.h"
#include <gtest/gtest.h>

using namespace engine;

namespace {

QUILL_ENUM_VALUES(kKIND, (None, 0), (Gem, 200), (Hint, 201))

struct ItemQty {
    int32_t ITEM_CODE { 0 };
    int32_t QTY { 0 };
    QUILL_RECORD(ItemQty, ITEM_CODE, QTY)
};

struct Nested {
    std::string NAME { "none" };
    QUILL_RECORD(Nested, NAME)
};

struct Sample {
    int32_t SCENE_NUMBER { 1 };
    std::string NICK_NAME { "Player" };
    bool IS_TUTORIAL { true };
    float BGM_VOLUMN { 0.8f };
    int64_t LOGIN_DT { 0 };
    kKIND KIND { kKIND::Gem };
    Nested INFO;
    std::vector<ItemQty> ITEMS;
    std::map<int32_t, int32_t> FAVOR;
    QUILL_RECORD(Sample, SCENE_NUMBER, NICK_NAME, IS_TUTORIAL, BGM_VOLUMN, LOGIN_DT, KIND, INFO, ITEMS, FAVOR)
};

}

TEST(Record, WritesCompactJsonInDeclarationOrder)
{
    Sample s;
    s.ITEMS = { { 200, 5 }, { 201, 2 } };
    s.FAVOR = { { 2, 10 } };
    s.LOGIN_DT = 1766400000000;
    EXPECT_EQ(ToJsonText(s),
        R"({"SCENE_NUMBER":1,"NICK_NAME":"Player","IS_TUTORIAL":true,"BGM_VOLUMN":0.800000011920929,"LOGIN_DT":1766400000000,)"
        R"("KIND":200,"INFO":{"NAME":"none"},"ITEMS":[{"ITEM_CODE":200,"QTY":5},{"ITEM_CODE":201,"QTY":2}],"FAVOR":{"2":10}})");
}

TEST(Record, FreshReadDefaultsAbsentIgnoresUnknownAndRoundTrips)
{
    Sample written;
    written.SCENE_NUMBER = 7;
    written.NICK_NAME = "은하";
    written.ITEMS = { { 210, 1 } };
    written.INFO.NAME = "x";
    Sample back;
    ASSERT_TRUE(ReadRecord(*ParseJson(ToJsonText(written)), back));
    EXPECT_EQ(back, written);

    Sample partial;
    partial.SCENE_NUMBER = 99;
    ASSERT_TRUE(ReadRecord(*ParseJson(R"({"NICK_NAME":"A","FUTURE_FIELD":[1,2]})"), partial));
    EXPECT_EQ(partial.SCENE_NUMBER, 1) << "a fresh read starts from the defaults";
    EXPECT_EQ(partial.NICK_NAME, "A");
    EXPECT_EQ(partial.INFO.NAME, "none") << "nested records always exist";
}

TEST(Record, MergeChangesOnlyMembersPresent)
{
    Sample s;
    s.SCENE_NUMBER = 5;
    s.INFO.NAME = "kept";
    s.ITEMS = { { 1, 1 } };
    ASSERT_TRUE(MergeRecord(*ParseJson(R"({"NICK_NAME":"B","INFO":{},"ITEMS":[{"ITEM_CODE":2}]})"), s));
    EXPECT_EQ(s.SCENE_NUMBER, 5);
    EXPECT_EQ(s.NICK_NAME, "B");
    EXPECT_EQ(s.INFO.NAME, "kept") << "an empty nested object changes nothing";
    ASSERT_EQ(s.ITEMS.size(), 1u) << "lists are replaced whole";
    EXPECT_EQ(s.ITEMS[0].ITEM_CODE, 2);
    EXPECT_EQ(s.ITEMS[0].QTY, 0);
}

TEST(Record, WrongMemberTypesAreReportedWithTheirPath)
{
    struct Case {
        const char* Json;
        const char* Expected;
    };
    Case cases[] = {
        { R"({"SCENE_NUMBER":"one"})", "SCENE_NUMBER: expected an integer" },
        { R"({"SCENE_NUMBER":4294967296})", "SCENE_NUMBER: integer out of range" },
        { R"({"SCENE_NUMBER":1.5})", "SCENE_NUMBER: expected an integer" },
        { R"({"SCENE_NUMBER":3e9})", "SCENE_NUMBER: integer out of range" },
        { R"({"LOGIN_DT":1e19})", "LOGIN_DT: integer out of range" },
        { R"({"LOGIN_DT":-1e300})", "LOGIN_DT: integer out of range" },
        { R"({"BGM_VOLUMN":1e300})", "BGM_VOLUMN: number out of range" },
        { R"({"ITEMS":[{"QTY":"x"}]})", "ITEMS[0].QTY: expected an integer" },
        { R"({"INFO":[]})", "INFO: expected an object" },
        { R"({"FAVOR":{"two":1}})", "FAVOR.two: key is not an integer" },
        { R"({"KIND":"Nope"})", "KIND: unknown member Nope" },
        { R"([1])", "expected an object" },
    };
    for (auto& c : cases) {
        Sample s;
        JsonReadContext ctx;
        EXPECT_FALSE(ReadRecord(*ParseJson(c.Json), s, ctx)) << c.Json;
        EXPECT_EQ(ctx.Summary(), c.Expected) << c.Json;
    }
}

TEST(Record, EnumValuesOutsideTheNamedOnesPassThrough)
{
    Sample s;
    ASSERT_TRUE(ReadRecord(*ParseJson(R"({"KIND":777})"), s));
    EXPECT_EQ(int(s.KIND), 777);
    EXPECT_FALSE(EnumIsNamed(s.KIND));
    EXPECT_EQ(ToJsonText(s).find(R"("KIND":777)") != std::string::npos, true);
}

TEST(Json, ParseFailuresNameLineAndColumnAndNeverThrow)
{
    struct Case {
        std::string Text;
        const char* Where;
    };
    const Case cases[] = {
        { "[\n  {\"a\": 1,\n  }\n]", "line 3, column 3" },
        { "{\"SPEED\": 1e999}", "line 1, column 15: number overflow parsing '1e999'" },
        { "[1,\n-1e400]", "line 2, column 6: number overflow" },
        { "{} x", "line 1, column 4" },
        { std::string(300, '[') + std::string(300, ']'), "line 1, column 257: nested deeper than 256 levels" },
        { "[\"[[[[\"," + std::string(255, '[') + std::string(256, ']'), "" },
    };
    for (auto& c : cases) {
        std::string error;
        std::optional<Json> parsed;
        EXPECT_NO_THROW(parsed = ParseJson(c.Text, &error)) << c.Text;
        if (!*c.Where) {
            EXPECT_TRUE(parsed) << "brackets inside a string do not count: " << error;
            continue;
        }
        EXPECT_FALSE(parsed) << c.Text;
        EXPECT_NE(error.find(c.Where), std::string::npos) << error;
        EXPECT_NO_THROW(ParseJson(c.Text)) << "without asking where";
    }
}

TEST(MathJson, ColoursVectorsAndRects)
{
    Color c;
    JsonReadContext ctx;
    JsonCodec<Color>::Read(Json("#FF800040"), c, ctx);
    EXPECT_EQ(c.R8(), 255);
    EXPECT_EQ(c.G8(), 128);
    EXPECT_EQ(c.A8(), 64);
    JsonCodec<Color>::Read(*ParseJson("[0, 1, 0]"), c, ctx);
    EXPECT_EQ(c, (Color { 0, 1, 0, 1 }));
    Vec3 v { 0, 0, 5 };
    JsonCodec<Vec3>::Read(*ParseJson("[1, 2]"), v, ctx);
    EXPECT_EQ(v, (Vec3 { 1, 2, 5 })) << "a two-number vector keeps its z";
    EXPECT_TRUE(ctx.Ok());
    JsonCodec<Color>::Read(Json("#GG0000"), c, ctx);
    EXPECT_FALSE(ctx.Ok());
}
