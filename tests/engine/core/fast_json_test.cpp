// The fast record reader must read every record exactly as the document reader (ReadRecord) does:
// the two share the field list, and a disagreement would make a script mean different things
// depending on which reader met it.
#include "engine/core/FastJson.h"
#include <gtest/gtest.h>

using namespace engine;

namespace {

// The values leave gaps, so the cases can tell a number without a member (5, accepted) from a name
// without one ("Gold", refused).
QUILL_ENUM_VALUES(kKIND, (None, 0), (Gem, 200), (Hint, 201))

struct Inner {
    std::string NAME { "none" };
    QUILL_RECORD(Inner, NAME)
};

// The defaults differ from zero or empty so that a reader clearing a missing field, instead of
// leaving it, no longer matches the other: after {} a kept CODE is 7, a cleared one 0.
struct Row {
    int32_t CODE { 7 };
    uint8_t SMALL { 1 };
    float RATE { 0.5f };
    bool ON { true };
    kKIND KIND { kKIND::Gem };
    Inner INFO;
    std::vector<int32_t> LIST { 1, 2 };
    std::optional<int32_t> MAYBE { 3 };
    QUILL_RECORD(Row, CODE, SMALL, RATE, ON, KIND, INFO, LIST, MAYBE)
};

struct Case {
    const char* Element;
    // Several refused numbers sit just past a limit: 2147483648 is one above the int32_t maximum,
    // 256 one above that of uint8_t, and 4294967296 would wrap to 0, the value of None, if cut to
    // 32 bits.
    bool Ok;
};

// Each element is read alone by both readers: same record, same verdict.
const Case kCases[] = {
    { R"({})", true },
    { R"({"CODE":-4,"SMALL":255,"RATE":2,"ON":false,"KIND":201,"INFO":{"NAME":"x"},"LIST":[],"MAYBE":null})", true },
    { R"({"UNKNOWN":{"deep":[1,2]},"CODE":5})", true },
    { R"({"CODE":3.0})", true },
    { R"({"ON":0})", true },
    { R"({"KIND":"Hint"})", true },
    { R"({"KIND":5})", true },
    { R"({"KIND":-2147483648})", true },
    { R"({"INFO":{}})", true },
    { R"({"LIST":[9]})", true },
    { R"({"MAYBE":12})", true },
    { R"({"CODE":3.5})", false },
    { R"({"CODE":2147483648})", false },
    { R"({"CODE":3e9})", false },
    { R"({"CODE":-1e300})", false },
    { R"({"RATE":1e300})", false },
    { R"({"CODE":18446744073709551615})", false },
    { R"({"SMALL":256})", false },
    { R"({"SMALL":-1})", false },
    { R"({"RATE":"fast"})", false },
    { R"({"ON":"yes"})", false },
    { R"({"KIND":"Gold"})", false },
    { R"({"KIND":4294967296})", false },
    { R"({"INFO":[]})", false },
    { R"({"INFO":{"NAME":5}})", false },
    { R"({"LIST":{"a":1}})", false },
    { R"({"LIST":[1,"two"]})", false },
    { R"(5)", false },
};

}

TEST(FastJson, ReadsEveryRecordAsTheDocumentReaderDoes)
{
    for (auto& c : kCases) {
        SCOPED_TRACE(c.Element);
        Row viaDocument;
        JsonReadContext documentCtx;
        // Elements must be well-formed JSON, since the parse result is used directly; broken
        // syntax belongs to the test below.
        ReadRecord(*ParseJson(c.Element), viaDocument, documentCtx);

        std::vector<Row> viaFast;
        std::string error;
        // The fast reader takes an array, so the element is wrapped in one, and its errors start
        // with "element 0: ".
        bool ok = FastReadRecordArray(std::string("[") + c.Element + "]", viaFast, &error);

        EXPECT_EQ(ok, c.Ok) << error;
        if (c.Ok) {
            EXPECT_TRUE(documentCtx.Ok()) << documentCtx.Summary();
            ASSERT_EQ(viaFast.size(), 1u);
            EXPECT_EQ(viaFast[0], viaDocument);
        } else {
            EXPECT_FALSE(documentCtx.Ok());
            EXPECT_TRUE(viaFast.empty());
            EXPECT_TRUE(error.starts_with("element 0: ")) << error;
        }
    }
}

TEST(FastJson, NamesWhereAnArrayOfRecordsBreaks)
{
    struct BadText {
        const char* Text;
        const char* Error;
    };
    const BadText kBad[] = {
        { "", "line 1, column 1" },
        { "[{\"CODE\":1},\n{\"CODE\":2,,}]", "line 2, column 11" },
        { "{\"CODE\":1}", "the text is not a JSON array" },
        { "[{\"RATE\":1e999}]", "line 1, column 14: number overflow" },
        { "[{\"CODE\":1},{\"CODE\":2},[3]]", "element 2: expected an object" },
        { "[{\"CODE\":1},{\"INFO\":{\"NAME\":false}}]", "element 1: INFO.NAME: expected a string" },
        { "[{\"LIST\":[1,\"two\"]}]", "element 0: LIST[1]: expected an integer" },
    };
    for (auto& bad : kBad) {
        SCOPED_TRACE(bad.Text);
        std::vector<Row> rows { Row {} };
        std::string error;
        EXPECT_FALSE(FastReadRecordArray(bad.Text, rows, &error));
        EXPECT_TRUE(rows.empty());
        EXPECT_NE(error.find(bad.Error), std::string::npos) << error;
    }
}
