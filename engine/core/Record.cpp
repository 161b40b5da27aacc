#include "engine/core/Record.h"
#include <charconv>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <simdjson.h>

namespace engine {

void JsonReadContext::Fail(std::string_view what)
{
    std::string path = PathText();
    Errors.push_back(path.empty() ? std::string(what) : fmt::format("{}: {}", path, what));
}

std::string JsonReadContext::PathText() const
{
    std::string text;
    // Names are joined by dots, while an index brings its own bracket: Items, [2], QTY gives
    // Items[2].QTY.
    for (auto& part : Path) {
        if (!text.empty() && part.front() != '[')
            text += '.';
        text += part;
    }
    return text;
}

std::string JsonReadContext::Summary() const
{
    std::string text;
    for (auto& e : Errors) {
        if (!text.empty())
            text += "; ";
        text += e;
    }
    return text;
}

namespace {

// Deeper than any record, script or table of ours; a document nested further is refused before it is
// parsed, since copying or destroying such a tree recurses once per level.
constexpr int kMaxJsonDepth = 256;

// The offset of the first bracket that opens level kMaxJsonDepth + 1, or none.
std::optional<size_t> TooDeepAt(std::string_view text)
{
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"')
            inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth)
                return i;
        } else if (c == ']' || c == '}')
            --depth;
    }
    return std::nullopt;
}

std::string LineAndColumn(std::string_view text, size_t offset)
{
    int line = 1, column = 1;
    for (size_t i = 0; i < std::min(offset, text.size()); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else
            ++column;
    }
    return fmt::format("line {}, column {}", line, column);
}

// Listens to a parse only for its first error. The parser hands every failure to the listener, a
// syntax error as well as a number too large for a double, and stops there; nothing is thrown.
struct FirstErrorListener : nlohmann::json_sax<Json> {
    size_t Position { 0 };
    std::string What;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override
    {
        Position = position;
        What = e.what();
        return false;
    }
};

}

std::optional<Json> ParseJson(std::string_view text, std::string* error)
{
    if (auto at = TooDeepAt(text)) {
        if (error)
            *error = fmt::format("{}: nested deeper than {} levels", LineAndColumn(text, *at), kMaxJsonDepth);
        return std::nullopt;
    }
    Json result = Json::parse(text.begin(), text.end(), nullptr, false);
    if (!result.is_discarded())
        return result;
    if (error) {
        // Position in lines and columns: authors find "line 12, column 4" faster than a byte offset.
        // Only the failure path pays for the second pass that learns where it broke.
        FirstErrorListener listener;
        Json::sax_parse(text.begin(), text.end(), &listener, nlohmann::detail::input_format_t::json, true);
        // nlohmann's message repeats its own position ("[json.exception.parse_error.101] parse error at
        // line 1, column 8: syntax error ..."): keep only what went wrong.
        std::string_view what = listener.What;
        if (auto colon = what.rfind(": "); colon != std::string_view::npos)
            what.remove_prefix(colon + 2);
        else if (auto bracket = what.find("] "); bracket != std::string_view::npos)
            what.remove_prefix(bracket + 2);
        *error = fmt::format("{}: {}", LineAndColumn(text, listener.Position ? listener.Position - 1 : 0), what);
    }
    return std::nullopt;
}

bool IntegerFromDouble(double d, int64_t min, uint64_t max, int64_t& out)
{
    // The comparison is made in doubles before any conversion: converting a double outside the 64-bit
    // range (or a NaN) to an integer is undefined, and on x86 turns 3e9 into INT_MIN without a word.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0) || d != std::trunc(d))
        return false;
    auto n = int64_t(d);
    if (n < min || (n > 0 && uint64_t(n) > max))
        return false;
    out = n;
    return true;
}

namespace {

constexpr uint64_t kEveryByte = 0x0101010101010101;
constexpr uint64_t kHighBits = 0x8080808080808080;

// Whether one of the eight bytes of `word` is a byte a JSON string must escape: a control character,
// a quotation mark or a backslash (bytes of UTF-8 above 0x7F are not, and are never counted as one).
bool NeedsEscape(uint64_t word)
{
    const uint64_t quote = word ^ (kEveryByte * '"');
    const uint64_t backslash = word ^ (kEveryByte * '\\');
    const uint64_t control = (word - kEveryByte * 0x20) & ~word;
    const uint64_t isQuote = (quote - kEveryByte) & ~quote;
    const uint64_t isBackslash = (backslash - kEveryByte) & ~backslash;
    return ((control | isQuote | isBackslash) & kHighBits) != 0;
}

void AppendEscaped(JsonTextOut& out, unsigned char c)
{
    static constexpr char kHex[] = "0123456789abcdef";
    switch (c) {
    case '"': AppendJsonText(out, "\\\""); break;
    case '\\': AppendJsonText(out, "\\\\"); break;
    case '\b': AppendJsonText(out, "\\b"); break;
    case '\t': AppendJsonText(out, "\\t"); break;
    case '\n': AppendJsonText(out, "\\n"); break;
    case '\f': AppendJsonText(out, "\\f"); break;
    case '\r': AppendJsonText(out, "\\r"); break;
    default: {
        const char code[] = { '\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF] };
        out.append(code, code + sizeof code);
    }
    }
}

}

void AppendJsonString(JsonTextOut& out, std::string_view text)
{
    // nlohmann's escapes: the two-character forms it knows, "\u00xx" (lower-case hex) for the other
    // control characters, everything else (DEL and all of UTF-8) as it is. Eight bytes are looked at
    // at a time; the player's record is mostly text that needs no escape.
    const char* bytes = text.data();
    const size_t size = text.size();
    out.push_back('"');
    size_t plain = 0; // start of the run of bytes copied as they are
    size_t i = 0;
    while (i < size) {
        if (i + 8 <= size) {
            uint64_t word;
            std::memcpy(&word, bytes + i, 8);
            if (!NeedsEscape(word)) {
                i += 8;
                continue;
            }
        }
        const size_t stop = std::min(i + 8, size);
        for (; i < stop; ++i) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            if (c >= 0x20 && c != '"' && c != '\\')
                continue;
            out.append(bytes + plain, bytes + i);
            plain = i + 1;
            AppendEscaped(out, c);
        }
    }
    out.append(bytes + plain, bytes + size);
    out.push_back('"');
}

void AppendJsonInteger(JsonTextOut& out, int64_t n)
{
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, end);
}

void AppendJsonInteger(JsonTextOut& out, uint64_t n)
{
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, end);
}

bool IsUtf8(std::string_view text) { return simdjson::validate_utf8(text.data(), text.size()); }

}
