#pragma once
// The rules every text of the content keeps in its nine languages: present in all of them, not the
// English text left in another column, and Korean, Thai and Chinese written in their own scripts.
// Texts made only of names, numbers, the player's name and punctuation may stand unchanged, and so may
// a text written identically in all nine columns (a name kept in every language, such as a
// language's own name in the language list).
#include "Problems.h"
#include <array>
#include <string>
#include <vector>

namespace checker {

/// The language columns, in the order of the records.
inline constexpr std::array<const char*, 9> kLanguageColumns { "KOREAN", "ENGLISH", "GERMAN", "FRENCH", "SPANISH",
    "PORTUGUESE", "INDONESIAN", "THAI", "CHINESE" };

using LanguageTexts = std::array<std::string, 9>;

class LanguageRules {
public:
    /// `names`: words that may appear unchanged in every language (the characters' names).
    void AddNames(const LanguageTexts& names);

    /// Checks one text; a text empty in all nine columns is reported only when `required`.
    void Check(const LanguageTexts& texts, bool required, const std::string& file, const std::string& where,
        Problems& problems) const;

    /// Whether `text` holds nothing to translate: once style tags, the player's name "{0}", names,
    /// digits and punctuation are taken out, no letter is left.
    bool IsNeutral(const std::string& text) const;

private:
    std::vector<std::string> m_Names;
};

/// Code points of a UTF-8 text (invalid bytes are skipped).
std::vector<char32_t> CodePoints(const std::string& text);

}
