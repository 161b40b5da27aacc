#include "text/Josa.h"
#include "text/LocalizationSettings.h"
#include "text/Nfc.h"
#include <iterator>
#include <unigbrk.h>

namespace game {

namespace {

constexpr char32_t kFirstSyllable = 0xAC00;
constexpr char32_t kLastSyllable = 0xD7A3;
constexpr int kFinalCount = 28;
constexpr int kFinalRieul = 8;
// The one pattern whose final ㄹ takes the form without a consonant: "서울로", not "서울으로".
constexpr std::string_view kRo = "(으)로";

// Precomposed syllables come in runs of 28 that differ only in the final consonant, with remainder
// 0 for none. For 민 (U+BBFC), 0xBBFC - 0xAC00 = 4092 and 4092 % 28 = 4, so it has one; 울 (U+C6B8)
// gives 6840 % 28 = 8, which is ㄹ.
int FinalIndex(char32_t c) { return c >= kFirstSyllable && c <= kLastSyllable ? int((c - kFirstSyllable) % kFinalCount) : 0; }

/// How the word before a pattern ends when read aloud; Unknown leaves the pattern as it is written.
enum class Ending { Vowel, Consonant, Rieul, Unknown };

Ending OfSyllable(char32_t c)
{
    if (c < kFirstSyllable || c > kLastSyllable)
        return Ending::Unknown;
    const int final = FinalIndex(c);
    return final == 0 ? Ending::Vowel : final == kFinalRieul ? Ending::Rieul : Ending::Consonant;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number of ASCII digits that ends at `end`, by the syllable its Sino-Korean reading ends with: the
// last non-zero digit, or the power of ten its trailing zeros make (십 백 천, then 만 억 조 경 every
// four zeros); a number of zeros only is 영.
Ending OfNumber(std::string_view text, size_t end)
{
    static constexpr char32_t kDigits[] = { U'영', U'일', U'이', U'삼', U'사', U'오', U'육', U'칠', U'팔', U'구' };
    static constexpr char32_t kPowers[] = { 0, U'십', U'백', U'천', U'만', U'만', U'만', U'만', U'억', U'억', U'억', U'억', U'조', U'조',
        U'조', U'조', U'경', U'경', U'경', U'경' };
    size_t lastNonZero = end;
    while (lastNonZero > 0 && text[lastNonZero - 1] == '0')
        --lastNonZero;
    if (lastNonZero == 0 || !IsDigit(text[lastNonZero - 1]))
        return OfSyllable(kDigits[0]);
    const size_t zeros = end - lastNonZero;
    if (zeros == 0)
        return OfSyllable(kDigits[text[lastNonZero - 1] - '0']);
    return zeros < std::size(kPowers) ? OfSyllable(kPowers[zeros]) : Ending::Unknown;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// A word in Latin letters, by the letters it ends with; only the endings read the same way in every
// language a player's name may come from.
Ending OfLatin(std::string_view text, size_t end)
{
    switch (Lower(text[end - 1])) {
    case 'a':
    case 'i':
    case 'o':
    case 'u':
        return Ending::Vowel;
    case 'n':
    case 'm':
        return Ending::Consonant;
    case 'l':
        return Ending::Rieul;
    case 'g':
        return end >= 2 && Lower(text[end - 2]) == 'n' ? Ending::Consonant : Ending::Unknown;
    default:
        return Ending::Unknown;
    }
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

struct Decoded {
    char32_t Code { 0 };
    size_t Length { 0 };    ///< bytes; 0 for a broken sequence
};

// The code point that ends at `end` in UTF-8 text.
Decoded CodePointBefore(std::string_view text, size_t end)
{
    size_t lead = end - 1;
    while (lead > 0 && end - lead < 4 && IsContinuation(static_cast<unsigned char>(text[lead])))
        --lead;
    auto first = static_cast<unsigned char>(text[lead]);
    size_t length = end - lead;
    size_t expected = first < 0x80 ? 1 : (first & 0xE0) == 0xC0 ? 2 : (first & 0xF0) == 0xE0 ? 3 : (first & 0xF8) == 0xF0 ? 4 : 0;
    if (expected != length)
        return {};
    if (length == 1)
        return { first, 1 };
    char32_t c = first & (0x7F >> length);
    for (size_t i = lead + 1; i < end; ++i)
        c = c << 6 | (static_cast<unsigned char>(text[i]) & 0x3F);
    return { c, length };
}

// The character a reader sees just before `end` (its grapheme cluster), by its NFC form: a Hangul
// syllable typed or stored as conjoining jamo ("준" as ᄌ ᅮ ᆫ) is read as the syllable it composes.
Ending OfCharacter(std::string_view text, size_t end)
{
    const Decoded last = CodePointBefore(text, end);
    if (last.Length == 0)
        return Ending::Unknown;
    size_t start = end - last.Length;
    for (char32_t next = last.Code; start > 0;) {
        const Decoded previous = CodePointBefore(text, start);
        if (previous.Length == 0 || uc_is_grapheme_break(previous.Code, next))
            break;
        start -= previous.Length;
        next = previous.Code;
    }
    if (start == end - last.Length)
        return OfSyllable(last.Code);
    const std::string composed = ToNfc(text.substr(start, end - start));
    const Decoded single = CodePointBefore(composed, composed.size());
    return single.Length == composed.size() ? OfSyllable(single.Code) : Ending::Unknown;
}

// How the text before `end` (not empty) ends.
Ending EndingBefore(std::string_view text, size_t end)
{
    const char last = text[end - 1];
    if (IsDigit(last))
        return OfNumber(text, end);
    if ((last >= 'a' && last <= 'z') || (last >= 'A' && last <= 'Z'))
        return OfLatin(text, end);
    if (static_cast<unsigned char>(last) < 0x80)
        return Ending::Unknown;
    return OfCharacter(text, end);
}

}

Josa::Josa()
{
    static const struct { const char* Pattern; const char* Josa1; const char* Josa2; } kTable[] = {
        { "(이)가", "이", "가" }, { "(와)과", "과", "와" }, { "(을)를", "을", "를" }, { "(은)는", "은", "는" },
        { "(아)야", "아", "야" }, { "(이)여", "이여", "여" }, { "(으)로", "으로", "로" }, { "(이)라", "이라", "라" },
        { "(이)에", "이에", "에" }, { "(이)랑", "이랑", "랑" }, { "(이가)가", "이가", "가" }, { "(이와)와", "이와", "와" },
    };
    for (auto& row : kTable) {
        m_JosaPatternPaird.emplace(row.Pattern, JosaPair { row.Josa1, row.Josa2 });
        m_Patterns.emplace_back(row.Pattern);
    }
}

const Josa& Josa::Instance()
{
    static const Josa instance;
    return instance;
}

std::string Josa::ReplaceJosa(std::string_view text)
{
    if (!LocalizationSettings::Instance().IsCurrentLanguage("Korean"))
        return std::string(text);
    return Instance().Replace(text);
}

bool Josa::HasJong(char32_t c) { return FinalIndex(c) > 0; }

bool Josa::HasJongExceptRieul(char32_t c) { return OfSyllable(c) == Ending::Consonant; }

std::string Josa::Replace(std::string_view text) const
{
    std::string result;
    result.reserve(text.size());
    size_t copied = 0;
    // Every pattern begins with '(', so one scan for that byte finds every candidate in a single pass.
    for (size_t at = text.find('('); at != std::string_view::npos; at = text.find('(', at)) {
        const std::string* match = nullptr;
        for (auto& pattern : m_Patterns)
            if (text.compare(at, pattern.size(), pattern) == 0) {
                match = &pattern;
                break;
            }
        if (!match) {
            ++at;
            continue;
        }
        const JosaPair& pair = m_JosaPatternPaird.at(*match);
        const Ending ending = at > 0 ? EndingBefore(text, at) : Ending::Consonant;
        result.append(text, copied, at - copied);
        if (ending == Ending::Unknown)
            result += *match;
        else if (*match == kRo)
            result += ending == Ending::Consonant ? pair.josa1 : pair.josa2;
        else
            result += ending == Ending::Vowel ? pair.josa2 : pair.josa1;
        at += match->size();
        copied = at;
    }
    result.append(text, copied);
    return result;
}

}
