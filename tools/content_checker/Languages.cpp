/*
 * Judges whether the language columns of a text look translated. Check compares each column with
 * the English one and tests Korean, Thai and Chinese for their script; texts that IsNeutral finds
 * to have no letters of their own pass these tests. IsNeutral ignores markup and the names
 * collected by AddNames, so the names have to be added before the checks run.
 */
#include "Languages.h"
#include <algorithm>
#include <regex>

namespace checker {

namespace {

bool IsHangul(char32_t c) { return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F); }
bool IsThai(char32_t c) { return c >= 0x0E00 && c <= 0x0E7F; }
bool IsHan(char32_t c) { return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF); }
bool IsLetter(char32_t c)
{
    // 0xD7 and 0xF7 are the multiplication and division signs, which lie among the accented Latin
    // letters.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7)
        || IsHangul(c) || IsThai(c) || IsHan(c);
}

std::string WithoutMarkup(const std::string& text)
{
    // Style tags ("[ff8800]", "[-]", "[b]", "[/b]", ...) and the player's name.
    static const std::regex tags(R"(\[(?:[0-9a-fA-F]{6}|-|/?[biusc])\]|\{0\})");
    // A space is put in so the words on both sides do not join; left in place, the b of [b] would
    // count as a letter.
    return std::regex_replace(text, tags, " ");
}

}

std::vector<char32_t> CodePoints(const std::string& text)
{
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A stray, invalid or cut-off sequence costs one byte, and decoding starts again at the
        // next.
        if (length == 0 || i + size_t(length) > text.size()) {
            ++i;
            continue;
        }
        // The bytes EA B0 80 have length 3: EA keeps its low 4 bits, 0A, then 30 and 00 are
        // shifted in, giving 2B0 and finally AC00.
        char32_t point = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + size_t(k)]) & 0x3F);
        out.push_back(point);
        i += size_t(length);
    }
    return out;
}

void LanguageRules::AddNames(const LanguageTexts& names)
{
    for (const std::string& name : names)
        if (!name.empty() && std::ranges::find(m_Names, name) == m_Names.end())
            m_Names.push_back(name);
    // Longer names first, so a name that contains another is taken out whole.
    std::ranges::sort(m_Names, [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

bool LanguageRules::IsNeutral(const std::string& text) const
{
    std::string rest = WithoutMarkup(text);
    // Relies on AddNames leaving out empty names: an empty one would be found at 0 again and
    // again, and the inner loop would not end.
    for (const std::string& name : m_Names)
        for (size_t at; (at = rest.find(name)) != std::string::npos;)
            rest.replace(at, name.size(), " ");
    return std::ranges::none_of(CodePoints(rest), IsLetter);
}

void LanguageRules::Check(const LanguageTexts& texts, bool required, const std::string& file, const std::string& where,
    Problems& problems) const
{
    const bool allEmpty = std::ranges::all_of(texts, &std::string::empty);
    if (allEmpty) {
        if (required)
            problems.Add(file, where, "", "the text is empty in every language");
        return;
    }
    // A text written the same in every language on purpose: a name such as a language's own name.
    if (std::ranges::all_of(texts, [&](const std::string& text) { return text == texts[0]; }))
        return;
    const std::string& english = texts[1];
    // Neutral English, such as "100%", frees the whole row from the language tests, but an empty
    // column is still reported.
    const bool neutral = !english.empty() && IsNeutral(english);
    for (size_t k = 0; k < texts.size(); ++k) {
        const std::string column = kLanguageColumns[k];
        const std::string& text = texts[k];
        if (text.empty()) {
            problems.Add(file, where, column, "no text in this language");
            continue;
        }
        if (neutral || IsNeutral(text))
            continue;
        if (k != 1 && text == english)
            problems.Add(file, where, column, "the English text was left in this column: \"" + text + "\"");
        auto points = CodePoints(WithoutMarkup(text));
        // One character of the script is enough, so a Korean text with English words in it passes.
        auto inScript = [&](bool (*script)(char32_t), const char* name) {
            if (std::ranges::none_of(points, script))
                problems.Add(file, where, column, std::string("not written in ") + name + ": \"" + text + "\"");
        };
        if (column == std::string("KOREAN"))
            inScript(IsHangul, "Hangul");
        else if (column == std::string("THAI"))
            inScript(IsThai, "Thai script");
        else if (column == std::string("CHINESE"))
            inScript(IsHan, "Chinese characters");
    }
}

}
