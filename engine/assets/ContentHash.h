#pragma once
// A 128-bit content hash (XXH3-128) of bytes or of a file, and its text form: 32 lowercase hex digits,
// the high 64 bits first, each half big-endian. That is the library's canonical byte order
// (XXH128_canonical_t), so the text equals what `xxhsum -H2` prints for the same bytes. Bundle
// versions in the index, the cache's file names and the packer's manifest all use this text.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct ContentHash {
    static constexpr std::size_t kTextLength = 32;

    std::uint64_t m_High { 0 };
    std::uint64_t m_Low { 0 };

    /// The hash of bytes held in memory.
    static ContentHash Of(std::string_view bytes);
    /// The hash of a file's bytes, read in chunks; none (and an error naming the file) when the
    /// file cannot be opened or read.
    static std::optional<ContentHash> OfFile(const std::filesystem::path& file);

    /// Reads the 32-hex-digit text (either case); none for anything else, without logging, so the
    /// caller can say where the bad text came from.
    static std::optional<ContentHash> Parse(std::string_view text);
    static bool IsValidText(std::string_view text) { return Parse(text).has_value(); }

    /// The canonical text: 32 lowercase hex digits, high half first.
    std::string ToHex() const;

    friend bool operator==(const ContentHash&, const ContentHash&) = default;
};

}
