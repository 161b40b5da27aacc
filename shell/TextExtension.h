#pragma once
// Small path helpers on texts.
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

private:
    static std::string After(std::string_view text, char separator)
    {
        size_t at = text.rfind(separator);
        return std::string(at == std::string_view::npos ? text : text.substr(at + 1));
    }
};

}
