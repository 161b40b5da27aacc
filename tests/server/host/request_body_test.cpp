// The game server's reading of a request body: a compressed body is expanded within the body limit
// (a gzip bomb stops where the limit is, and nothing beyond it is ever produced), codings the
// server does not take and bytes that are not of their coding are refused with their own status.
#include "GameServerFixture.h"
#include "server/host/RequestBody.h"

namespace {

using game::host::DecodeBody;
using game::host::DecodedBody;
using game::host::kBODY_LIMIT;

/// 16 MiB of spaces: 64 times the limit, some 16 KB once gzipped.
const std::string& Bomb()
{
    static const std::string bomb = servertest::Compressed("gzip", std::string(16u << 20, ' '));
    return bomb;
}

struct DecodingCase {
    const char* Name;
    std::function<std::string()> Sent;
    const char* Coding;
    /// The status of the refusal, 0 when the body is taken.
    int Refusal;
    /// The body taken (for Refusal 0).
    std::string Taken;
};

const std::string kPlain = R"({"UUID":"0123456789abcdef","API_TYPE":4})";

const DecodingCase kDecodingCases[] = {
    { "PlainBody", [] { return kPlain; }, "", 0, kPlain },
    { "IdentityIsNoCoding", [] { return kPlain; }, "identity", 0, kPlain },
    { "GzipBody", [] { return servertest::Compressed("gzip", kPlain); }, "gzip", 0, kPlain },
    { "CodingNamesAreCaseInsensitive", [] { return servertest::Compressed("gzip", kPlain); }, " X-GZIP ", 0, kPlain },
    { "DeflateBodyIsAZlibStream", [] { return servertest::Compressed("deflate", kPlain); }, "deflate", 0, kPlain },
    { "GzipMembersFollowingEachOther", [] { return servertest::Compressed("gzip", "{\"A\":") + servertest::Compressed("gzip", "1}"); },
        "gzip", 0, "{\"A\":1}" },
    { "TwoCodingsComeOffLastFirst", [] { return servertest::Compressed("gzip", servertest::Compressed("deflate", kPlain)); },
        "deflate, gzip", 0, kPlain },
    { "ExpandedToExactlyTheLimit", [] { return servertest::Compressed("gzip", std::string(kBODY_LIMIT, ' ')); }, "gzip", 0,
        std::string(kBODY_LIMIT, ' ') },
    { "GzipBomb", [] { return Bomb(); }, "gzip", 413, "" },
    { "ExpandedOneByteOverTheLimit", [] { return servertest::Compressed("gzip", std::string(kBODY_LIMIT + 1, ' ')); }, "gzip", 413, "" },
    { "BombInsideASecondCoding", [] { return servertest::Compressed("gzip", Bomb()); }, "gzip, gzip", 413, "" },
    { "SentOverTheLimit", [] { return std::string(kBODY_LIMIT + 1, ' '); }, "", 413, "" },
    { "CodingNotTaken", [] { return kPlain; }, "br", 415, "" },
    { "NotGzipData", [] { return kPlain; }, "gzip", 400, "" },
    { "TruncatedGzip", [] { std::string gzip = servertest::Compressed("gzip", kPlain); return gzip.substr(0, gzip.size() - 3); }, "gzip", 400, "" },
    { "BytesAfterTheDeflateStream", [] { return servertest::Compressed("deflate", kPlain) + "x"; }, "deflate", 400, "" },
};

void PrintTo(const DecodingCase& c, std::ostream* out) { *out << c.Name; }

class BodyDecodingTest : public testing::TestWithParam<DecodingCase> { };

TEST_P(BodyDecodingTest, IsTakenWithinTheLimitOrRefused)
{
    const DecodingCase& c = GetParam();
    DecodedBody body = DecodeBody(c.Sent(), c.Coding);
    EXPECT_EQ(body.Refusal, c.Refusal) << body.Reason;
    EXPECT_LE(body.ExpandedBytes, kBODY_LIMIT);
    if (c.Refusal) {
        EXPECT_FALSE(body.Reason.empty());
        EXPECT_TRUE(body.Bytes.empty());
    } else {
        EXPECT_EQ(body.Bytes, c.Taken);
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, BodyDecodingTest, testing::ValuesIn(kDecodingCases), [](const auto& info) { return std::string(info.param.Name); });

}
