/*
 * Supplies the error side of reading JSON. ParseJson deals with broken syntax and turns a byte
 * position into line and column. Errors found later come through Fail, which joins the Path
 * entries that the codecs push before reading a member and pop after it, so Fail must run while
 * the entry is still there.
 */
#include "engine/core/Record.h"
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

std::optional<Json> ParseJson(std::string_view text, std::string* error)
{
    // Position in lines and columns: authors find "line 12, column 4" faster than a byte offset.
    Json result = Json::parse(text.begin(), text.end(), nullptr, false);
    if (!result.is_discarded())
        return result;
    if (error) {
        // Re-parse with exceptions only on the failure path to learn where it broke.
        try {
            Json discarded = Json::parse(text.begin(), text.end());
            (void)discarded;
        } catch (const Json::parse_error& e) {
            // Byte positions count from 1, so byte 4 gives offset 3; the clamp keeps the loop
            // below inside the text.
            size_t offset = std::min(e.byte ? e.byte - 1 : 0, text.size());
            int line = 1, column = 1;
            for (size_t i = 0; i < offset; ++i) {
                if (text[i] == '\n') {
                    ++line;
                    column = 1;
                } else
                    ++column;
            }
            std::string what = e.what();
            auto colon = what.rfind(": ");
            *error = fmt::format("line {}, column {}: {}", line, column, colon == std::string::npos ? what : what.substr(colon + 2));
        }
    }
    return std::nullopt;
}

}
