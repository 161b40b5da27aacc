#pragma once
// The shipped text tables, read straight from their files for the tests that check their content,
// UTF-8 decoding for the tests that look at single characters, and the script and format-marker
// checks of a translated text.
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Record.h"
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <unistr.h>
#include <vector>

/// Code → (column → text) of a text table file of the repository (a path under its root); none when
/// it is not an array of {"INDEX": int, "SCRIPT": {column: string}} objects with unique codes.
inline std::optional<std::map<int, std::map<std::string, std::string>>> ReadTextTable(const std::filesystem::path& relative)
{
    auto text = engine::ReadWholeFile(std::filesystem::path(QUILLORY_SOURCE_DIR) / relative);
    if (!text)
        return std::nullopt;
    auto json = engine::ParseJson(*text);
    if (!json || !json->is_array())
        return std::nullopt;
    std::map<int, std::map<std::string, std::string>> table;
    for (auto& element : *json) {
        if (!element.is_object() || !element.contains("INDEX") || !element["INDEX"].is_number_integer()
            || !element.contains("SCRIPT") || !element["SCRIPT"].is_object())
            return std::nullopt;
        auto& columns = table[element["INDEX"].get<int>()];
        if (!columns.empty())
            return std::nullopt;
        for (auto& [key, value] : element["SCRIPT"].items()) {
            if (!value.is_string())
                return std::nullopt;
            columns[key] = value.get<std::string>();
        }
    }
    return table;
}

/// The app's local text table, assets/resources/Scripts/STRING_LOCAL.json.
inline std::optional<std::map<int, std::map<std::string, std::string>>> ReadStringLocal()
{
    return ReadTextTable("assets/resources/Scripts/STRING_LOCAL.json");
}

/// The code points of UTF-8 text (U+FFFD for a broken sequence).
inline std::vector<char32_t> CodePoints(const std::string& text)
{
    std::vector<char32_t> points;
    auto* s = reinterpret_cast<const uint8_t*>(text.data());
    size_t left = text.size();
    while (left > 0) {
        ucs4_t c = 0;
        int length = u8_mbtouc(&c, s, left);
        points.push_back(char32_t(c));
        s += length;
        left -= size_t(length);
    }
    return points;
}

/// Whether `text` holds a code point in [first, last] (a script's block).
inline bool HasCharacterIn(const std::string& text, char32_t first, char32_t last)
{
    for (char32_t c : CodePoints(text))
        if (c >= first && c <= last)
            return true;
    return false;
}

/// The "{n}" format markers of a text, with repeats.
inline std::multiset<std::string> Placeholders(const std::string& text)
{
    static const std::regex kPlaceholder(R"(\{\d+\})");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kPlaceholder); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}
