/*
 * Turns bytes into Base64 text and back; no key takes part. Both directions work on groups of
 * three bytes and four characters, and the decoding table is built from the encoding alphabet, so
 * the two cannot disagree. Decoding is strict: at the first defect it returns no value and, if the
 * caller gave an error string, writes the reason there.
 */
#include "shell/EncryptManager.h"
#include <array>
#include <cstdint>
#include <fmt/format.h>

namespace game {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kNotBase64 = -1;

constexpr std::array<int8_t, 256> MakeDecodeTable()
{
    std::array<int8_t, 256> table {};
    // Filled first because 0 is a real value, that of 'A'; without it unknown characters would
    // decode as 'A'.
    table.fill(kNotBase64);
    for (int i = 0; i < 64; ++i)
        table[uint8_t(kAlphabet[i])] = int8_t(i);
    return table;
}
constexpr std::array<int8_t, 256> kDecode = MakeDecodeTable();

bool Fail(std::string* error, std::string message)
{
    if (error)
        *error = std::move(message);
    return false;
}

}

std::string EncryptManager::EncryptBase64(std::string_view text) const
{
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((text.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= text.size(); i += 3) {
        // The uint8_t step stops bytes above 127 from spreading sign bits over their neighbours.
        // "Man" gives 0x4D616E, split into 19, 22, 5 and 46, which is "TWFu".
        uint32_t n = uint32_t(uint8_t(text[i])) << 16 | uint32_t(uint8_t(text[i + 1])) << 8 | uint8_t(text[i + 2]);
        out += kAlphabet[n >> 18];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    size_t rest = text.size() - i;
    if (rest > 0) {
        // The missing bytes count as zero bits: a lone "M" becomes "TQ==".
        uint32_t n = uint32_t(uint8_t(text[i])) << 16;
        if (rest == 2)
            n |= uint32_t(uint8_t(text[i + 1])) << 8;
        out += kAlphabet[n >> 18];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> EncryptManager::DecryptBase64(std::string_view text, std::string* error) const
{
    // Empty text passes this test and decodes to an empty string, not to a failure.
    if (text.size() % 4 != 0) {
        Fail(error, fmt::format("length {} is not a multiple of 4", text.size()));
        return std::nullopt;
    }
    size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    const size_t data = text.size() - padding;
    for (size_t group = 0; group < text.size(); group += 4) {
        uint32_t n = 0;
        for (size_t k = 0; k < 4; ++k) {
            size_t at = group + k;
            // Only the padding counted at the end reads as zero; any other '=' is looked up in the
            // table and rejected.
            int8_t v = at < data ? kDecode[uint8_t(text[at])] : 0;
            if (v == kNotBase64) {
                Fail(error, text[at] == '=' ? fmt::format("padding inside the text at offset {}", at)
                                            : fmt::format("character 0x{:02x} at offset {} is not Base64", uint8_t(text[at]), at));
                return std::nullopt;
            }
            n = n << 6 | uint32_t(v);
        }
        out += char(n >> 16);
        out += char((n >> 8) & 0xff);
        out += char(n & 0xff);
    }
    if (padding > 0) {
        // Bits the padding stands for must be zero: otherwise two texts would decode alike and a
        // damaged text could pass for a sound one.
        uint32_t lastValue = uint32_t(kDecode[uint8_t(text[data - 1])]);
        // Two padding signs leave one byte, 8 of 12 bits, so 4 bits are spare; one sign leaves 16
        // of 18, so 2 are. "TQ==" passes since Q is 16, while "TR==" fails since R is 17.
        uint32_t strayMask = padding == 2 ? 0x0f : 0x03;
        if (lastValue & strayMask) {
            Fail(error, fmt::format("stray bits in the last character at offset {}", data - 1));
            return std::nullopt;
        }
        // The loop wrote three bytes for every group, so those that came from padding are cut off
        // here.
        out.resize(out.size() - padding);
    }
    return out;
}

}
