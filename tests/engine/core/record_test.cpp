// The record macro: the saved player record depends on member order, defaults for absent members,
// ignoring unknown ones and merging only what is present. The text writer (ToJsonText) must give the
// document writer's bytes exactly: records saved before it came must read and compare the same.
#include "engine/core/Log.h"
#include "engine/core/MathJson.h"
#include "engine/core/Record.h"
#include <gtest/gtest.h>

using namespace engine;

namespace {

// JSON output carries the number, not the name: a Sample left at its default KIND of Gem is
// written as 200.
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

// The initializers are part of the expected results below: a fresh read of a document without
// SCENE_NUMBER must give 1 again.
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

// A record with a member of every kind the text writer knows, and of kinds it leaves to the codecs.
struct EveryKind {
    int8_t I8 { 0 };
    uint8_t U8 { 0 };
    int16_t I16 { 0 };
    uint16_t U16 { 0 };
    int32_t I32 { 0 };
    uint32_t U32 { 0 };
    int64_t I64 { 0 };
    uint64_t U64 { 0 };
    float F { 0 };
    double D { 0 };
    bool B { false };
    kKIND KIND { kKIND::None };
    std::string TEXT;
    Nested INFO;
    std::vector<std::vector<int32_t>> GRID;
    std::vector<Nested> LIST;
    std::map<std::string, Nested> BY_NAME;
    std::map<int64_t, bool> BY_NUMBER;
    std::optional<int32_t> MAYBE;
    std::optional<Nested> MAYBE_INFO;
    Json FREE;
    Vec2 AT;
    Color TINT;
    QUILL_RECORD(EveryKind, I8, U8, I16, U16, I32, U32, I64, U64, F, D, B, KIND, TEXT, INFO, GRID, LIST, BY_NAME, BY_NUMBER,
        MAYBE, MAYBE_INFO, FREE, AT, TINT)
};

}

TEST(RecordText, EveryKindOfMemberIsWrittenAsTheDocumentWriterWritesIt)
{
    EveryKind filled;
    filled.I8 = -128;
    filled.U8 = 255;
    filled.I16 = -32768;
    filled.U16 = 65535;
    filled.I32 = std::numeric_limits<int32_t>::min();
    filled.U32 = std::numeric_limits<uint32_t>::max();
    filled.I64 = std::numeric_limits<int64_t>::min();
    filled.U64 = std::numeric_limits<uint64_t>::max();
    filled.F = 0.7f;
    filled.D = -1.5e-300;
    filled.B = true;
    filled.KIND = kKIND(-3);
    filled.TEXT = "하늘 \"Sky\"\n";
    filled.INFO.NAME = "";
    filled.GRID = { {}, { 1, -2 } };
    filled.LIST = { {}, { "b" } };
    filled.BY_NAME = { { "\"quoted\"\t", { "q" } }, { "별", {} } };
    filled.BY_NUMBER = { { -5, true }, { 9007199254740993, false } };
    filled.MAYBE = 0;
    filled.MAYBE_INFO = Nested { "m" };
    filled.FREE = *ParseJson(R"({"a":[1,2.5,null,"x\u0001"],"b":{}})");
    filled.AT = { 1.25f, -3 };
    filled.TINT = { 1, 0.5f, 0, 0.25f };
    EveryKind special;
    special.F = std::numeric_limits<float>::infinity();
    special.D = std::nan("");
    special.I64 = 1766400000000;
    special.FREE = nullptr;
    for (const EveryKind& record : { filled, special, EveryKind {} })
        EXPECT_EQ(ToJsonText(record), ToJson(record).dump());
}

TEST(RecordText, StringsAreEscapedAsTheDocumentWriterEscapesThem)
{
    // Every ASCII byte at every place of an eight-byte word (the writer looks at eight at a time),
    // after plain text and before UTF-8 of two, three and four bytes.
    for (int c = 0; c < 0x80; ++c) {
        for (size_t before = 0; before < 18; ++before) {
            const std::string texts[] = {
                std::string(before, 'a') + char(c),
                std::string(before, 'a') + char(c) + "é하🎉" + char(c),
                "Ω" + std::string(before, char(c)) + "z",
            };
            for (const std::string& text : texts)
                ASSERT_EQ(ToJsonText(text), Json(text).dump()) << "byte " << c << " after " << before;
        }
    }
    for (const char* text : { "", "\x7f", "รางวัลเข้าสู่ระบบ", "签到奖励", "\"\\/\b\f\n\r\t", "\xef\xbf\xbf\xf4\x8f\xbf\xbf" })
        EXPECT_EQ(ToJsonText(std::string(text)), Json(text).dump()) << text;
}

TEST(RecordText, TextThatIsNotUtf8IsRefusedAsTheDocumentWriterRefusesIt)
{
    // A stray byte, a cut sequence, an overlong form, a surrogate, beyond U+10FFFF.
    for (const char* bad : { "\xff", "ok\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80" }) {
        Nested record { std::string("a") + bad + "b" };
        EXPECT_THROW(ToJson(record).dump(), Json::type_error) << "the document writer";
        EXPECT_THROW(ToJsonText(record), Json::type_error) << "the text writer";
    }
}

TEST(Record, WritesCompactJsonInDeclarationOrder)
{
    Sample s;
    s.ITEMS = { { 200, 5 }, { 201, 2 } };
    s.FAVOR = { { 2, 10 } };
    // This value does not fit in 32 bits, so it also shows that the whole int64_t reaches the
    // text.
    s.LOGIN_DT = 1766400000000;
    // 0.8f has no exact binary form, so it shows as 0.800000011920929 once widened to double. The
    // integer key 2 of FAVOR turns into the string "2", because JSON object keys are strings.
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
    // Set beforehand so that the 1 expected below can only come from the read resetting the
    // record, not from a value nobody touched.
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
    // The incoming item has no QTY. Had it been merged into the old { 1, 1 }, QTY would stay 1;
    // the 0 expected below shows that a new element is built from the defaults.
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
    // The hex pairs are red, green, blue, alpha: FF is 255, 80 is 128, 40 is 64. The three-number
    // array read next into the same colour gives alpha 1, so the earlier 64 is not kept.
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
    // Must come after the Ok() check, since the context is shared and this bad hex text leaves an
    // error in it.
    JsonCodec<Color>::Read(Json("#GG0000"), c, ctx);
    EXPECT_FALSE(ctx.Ok());
}
