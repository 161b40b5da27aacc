#include "TempFolder.h"
#include "engine/assets/ContentHash.h"
#include "engine/core/Log.h"
#include <fstream>
#include <xxhash.h>

using engine::ContentHash;

namespace {
// The library's own canonical form (big-endian bytes, high half first) as hex: an independent
// derivation of the text ContentHash must produce.
std::string CanonicalHex(std::string_view bytes)
{
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, XXH3_128bits(bytes.data(), bytes.size()));
    std::string hex;
    // Two digits per byte, zero-padded, so the byte 0x06 adds "06" and the sixteen bytes give 32
    // characters.
    for (unsigned char b : canonical.digest)
        hex += fmt::format("{:02x}", b);
    return hex;
}

std::string PatternBytes(std::size_t size)
{
    std::string bytes(size, '\0');
    // The product alone repeats every 256 bytes; the slowly growing i / 977 shifts it, so bytes 1
    // MiB apart differ and reading a chunk twice or out of order would change the hash.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + i / 977) & 0xff);
    return bytes;
}
}

TEST(ContentHash, TextIsLowercaseHexHighHalfFirstAsTheLibraryCanonicalForm)
{
    // The published XXH3-128 of no bytes pins the order of the halves.
    EXPECT_EQ(ContentHash::Of("").ToHex(), "99aa06d3014798d86001c324468d497f");
    // Held by name: a temporary string in the list below would be gone before the loop reads it.
    const std::string pattern = PatternBytes(4096);
    for (std::string_view input : { std::string_view("abc"), std::string_view("Assets/Bundles/Scripts\0x", 24), std::string_view(pattern) }) {
        auto hash = ContentHash::Of(input);
        XXH128_hash_t raw = XXH3_128bits(input.data(), input.size());
        EXPECT_EQ(hash.m_High, raw.high64);
        EXPECT_EQ(hash.m_Low, raw.low64);
        EXPECT_EQ(hash.ToHex(), CanonicalHex(input));
        EXPECT_EQ(hash.ToHex().size(), ContentHash::kTextLength);
    }
    // Leading zero digits of each half are kept.
    EXPECT_EQ((ContentHash { 0x1, 0xab }).ToHex(), "000000000000000100000000000000ab");
}

TEST(ContentHash, ParseAcceptsExactly32HexDigits)
{
    struct Case {
        std::string text;
        bool valid;
    };
    // Each wrong character sits in a text of exactly 32 characters, so length alone cannot reject
    // it. The literal with the null is split because \0 would otherwise take the two zeros after
    // it into one octal escape.
    const Case cases[] = {
        { "99aa06d3014798d86001c324468d497f", true },
        { "99AA06D3014798D86001C324468D497F", true },
        { "99aa06d3014798d86001c324468d497", false },   // 31 digits
        { "99aa06d3014798d86001c324468d497f0", false }, // 33 digits
        { "99aa06d3014798d86001c324468d497g", false },
        { "0x99aa06d3014798d86001c324468d49", false },
        { " 99aa06d3014798d86001c324468d497", false },
        { "-9aa06d3014798d86001c324468d497f", false },
        { "99aa06d3014798d8+001c324468d497f", false },
        { std::string("99aa06d3014798d8\0" "001c324468d497f", 32), false },
        { "", false },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = ContentHash::Parse(c.text);
        ASSERT_EQ(parsed.has_value(), c.valid);
        EXPECT_EQ(ContentHash::IsValidText(c.text), c.valid);
        if (parsed) {
            EXPECT_EQ(*parsed, ContentHash::Of(""));
        }
    }
    auto any = ContentHash::Of("round trip");
    EXPECT_EQ(ContentHash::Parse(any.ToHex()), any);
}

class ContentHashFile : public TempFolderTest { };

TEST_F(ContentHashFile, FileHashEqualsMemoryHashAcrossChunkBoundaries)
{
    const std::size_t chunk = std::size_t(1) << 20;
    for (std::size_t size : { std::size_t(0), std::size_t(1), chunk - 1, chunk, chunk + 1, 3 * chunk + 17 }) {
        SCOPED_TRACE(size);
        auto bytes = PatternBytes(size);
        auto file = m_Folder / "data.bin";
        // The temporary stream closes at the end of this statement, so the bytes have left its
        // buffer before OfFile opens the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
        auto fromFile = ContentHash::OfFile(file);
        ASSERT_TRUE(fromFile);
        EXPECT_EQ(*fromFile, ContentHash::Of(bytes));
    }
}

TEST_F(ContentHashFile, MissingFileIsAnErrorNamingIt)
{
    // Capturing must start before the call, or its error would go unrecorded.
    engine::LogCapture log;
    EXPECT_FALSE(ContentHash::OfFile(m_Folder / "absent.zip"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "absent.zip"));
}
