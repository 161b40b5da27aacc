/*
 * Computes XXH3-128 digests of bytes in memory or of a file, and converts them to and from hex
 * text. Both hashing paths end in FromLibrary, so equal bytes give equal values whether hashed in
 * one call or fed in chunks. Parse splits its text high half first, the order ToHex writes, so the
 * two undo each other apart from letter case.
 */
#include "engine/assets/ContentHash.h"
#include "engine/core/Log.h"
#include <charconv>
#include <fmt/format.h>
#include <fstream>
#include <memory>
#include <vector>
#include <xxhash.h>

namespace engine {

namespace {
// Large enough that the per-call overhead vanishes, small enough to stay in the cache.
constexpr std::size_t kFileChunkBytes = 1 << 20;

ContentHash FromLibrary(XXH128_hash_t h) { return ContentHash { h.high64, h.low64 }; }

// 16 hex digits, either case, nothing else (from_chars takes no sign or prefix for an unsigned type).
std::optional<std::uint64_t> ParseHalf(std::string_view digits)
{
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // from_chars stops without an error at the first character that is not a hex digit, so "12g4"
    // would pass as 0x12; comparing the end pointer rejects it.
    if (error != std::errc {} || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}
}

ContentHash ContentHash::Of(std::string_view bytes) { return FromLibrary(XXH3_128bits(bytes.data(), bytes.size())); }

std::optional<ContentHash> ContentHash::OfFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("ContentHash::OfFile - cannot open {}", file.string());
        return std::nullopt;
    }
    std::unique_ptr<XXH3_state_t, decltype(&XXH3_freeState)> state(XXH3_createState(), &XXH3_freeState);
    if (!state || XXH3_128bits_reset(state.get()) != XXH_OK) {
        Log::Error("ContentHash::OfFile - cannot start hashing {}", file.string());
        return std::nullopt;
    }
    std::vector<char> chunk(kFileChunkBytes);
    // The final short read sets eofbit and failbit, yet its gcount bytes are hashed before the
    // loop ends. A 2.5 MiB file gives updates of 1, 1 and 0.5 MiB.
    while (in) {
        in.read(chunk.data(), std::streamsize(chunk.size()));
        XXH3_128bits_update(state.get(), chunk.data(), std::size_t(in.gcount()));
    }
    // A normal end of file also sets failbit, so only badbit marks a read error.
    if (in.bad()) {
        Log::Error("ContentHash::OfFile - read error in {}", file.string());
        return std::nullopt;
    }
    return FromLibrary(XXH3_128bits_digest(state.get()));
}

std::optional<ContentHash> ContentHash::Parse(std::string_view text)
{
    if (text.size() != kTextLength)
        return std::nullopt;
    auto high = ParseHalf(text.substr(0, 16));
    auto low = ParseHalf(text.substr(16));
    if (!high || !low)
        return std::nullopt;
    return ContentHash { *high, *low };
}

// Zero padding keeps each half at 16 digits; a low half of 0x2a must not shorten the text, or
// Parse would refuse it.
std::string ContentHash::ToHex() const { return fmt::format("{:016x}{:016x}", m_High, m_Low); }

}
