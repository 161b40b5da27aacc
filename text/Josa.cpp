/*
 * Swaps neutral Korean particle patterns in UTF-8 text for the form that suits the character
 * before them. The constructor fills a list of patterns to try and a map from each pattern to its
 * two forms. Replace looks for a pattern at each '(', decodes the code point in front of it and
 * picks a form from that syllable's final consonant.
 */
#include "text/Josa.h"
#include "text/LocalizationSettings.h"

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

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The code point that ends at `end` in UTF-8 text; 0 (no final consonant) for a broken sequence.
char32_t CodePointBefore(std::string_view text, size_t end)
{
    // Needs end > 0, or the subtraction wraps; Replace calls this only when at > 0.
    size_t lead = end - 1;
    while (lead > 0 && end - lead < 4 && IsContinuation(static_cast<unsigned char>(text[lead])))
        --lead;
    auto first = static_cast<unsigned char>(text[lead]);
    size_t length = end - lead;
    size_t expected = first < 0x80 ? 1 : (first & 0xE0) == 0xC0 ? 2 : (first & 0xF0) == 0xE0 ? 3 : (first & 0xF8) == 0xF0 ? 4 : 0;
    // The length the lead byte announces must equal the bytes walked back, which rejects stray
    // continuation bytes and cut-off sequences.
    if (expected != length)
        return 0;
    if (length == 1)
        return first;
    // Keeps the lead byte's payload bits: for length 3 the mask is 0x0F, so EA B0 80 gives 0xA,
    // then 0x2B0, then 0xAC00 (가).
    char32_t c = first & (0x7F >> length);
    for (size_t i = lead + 1; i < end; ++i)
        c = c << 6 | (static_cast<unsigned char>(text[i]) & 0x3F);
    return c;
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

bool Josa::HasJongExceptRieul(char32_t c)
{
    int final = FinalIndex(c);
    return final != 0 && final != kFinalRieul;
}

std::string Josa::Replace(std::string_view text) const
{
    std::string result;
    result.reserve(text.size());
    size_t copied = 0;
    // Every pattern begins with '(', so one scan for that byte finds every candidate in a single pass.
    for (size_t at = text.find('('); at != std::string_view::npos; at = text.find('(', at)) {
        const std::string* match = nullptr;
        // No pattern is a prefix of another, so at most one can match at a given position.
        for (auto& pattern : m_Patterns)
            if (text.compare(at, pattern.size(), pattern) == 0) {
                match = &pattern;
                break;
            }
        if (!match) {
            // Without this step the next find would return the same parenthesis forever.
            ++at;
            continue;
        }
        const JosaPair& pair = m_JosaPatternPaird.at(*match);
        bool useJosa1 = true;
        if (at > 0) {
            char32_t before = CodePointBefore(text, at);
            // Looks at the source text, not at the result, so a pattern directly after another one
            // sees that pattern's last character.
            useJosa1 = *match == kRo ? HasJongExceptRieul(before) : HasJong(before);
        }
        result.append(text, copied, at - copied);
        result += useJosa1 ? pair.josa1 : pair.josa2;
        at += match->size();
        copied = at;
    }
    result.append(text, copied);
    return result;
}

}
