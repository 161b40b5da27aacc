#include "engine/core/Record.h"
#include <cmath>
#include <fmt/format.h>

namespace engine {

void JsonReadContext::Fail(std::string_view what)
{
    std::string path = PathText();
    Errors.push_back(path.empty() ? std::string(what) : fmt::format("{}: {}", path, what));
}

std::string JsonReadContext::PathText() const
{
    std::string text;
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

}
