#pragma once
// Small helpers on texts: paths, and the spaces around what a player typed.
#include <string>
#include <string_view>

namespace game {

class TextExtension {
public:
    /// The part after the last "/"; the whole text when it has none.
    static std::string LastOfSlashString(std::string_view text) { return After(text, '/'); }
    /// The part after the last "\"; the whole text when it has none.
    static std::string LastOfBackSlashString(std::string_view text) { return After(text, '\\'); }
    /// The text with a "/" appended unless it already ends with one; an empty text stays empty.
    static std::string AppendLastSlash(std::string_view text)
    {
        std::string out(text);
        if (!out.empty() && out.back() != '/')
            out += '/';
        return out;
    }

    /// The text without the ASCII white space (space, tab, line breaks, form feed, vertical tab) at
    /// either end.
    static std::string_view Trim(std::string_view text)
    {
        constexpr std::string_view kSpaces = " \t\n\v\f\r";
        const size_t first = text.find_first_not_of(kSpaces);
        if (first == std::string_view::npos)
            return {};
        return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
    }

private:
    static std::string After(std::string_view text, char separator)
    {
        size_t at = text.rfind(separator);
        return std::string(at == std::string_view::npos ? text : text.substr(at + 1));
    }
};

}
