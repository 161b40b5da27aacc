#include "engine/ui/text/Clusters.h"
#include "engine/core/Log.h"
#include <mutex>
#include <thai/thbrk.h>
#include <thai/thwbrk.h>
#include <unigbrk.h>
#include <unictype.h>
#include <unilbrk.h>
#include <unistr.h>

namespace engine {

namespace {

const uint8_t* Bytes(std::string_view s) { return reinterpret_cast<const uint8_t*>(s.data()); }

bool IsSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0x00A0 || uc_is_property_space(cp); }

bool IsHangul(char32_t cp)
{
    return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) || (cp >= 0xA960 && cp <= 0xA97F)
        || (cp >= 0xAC00 && cp <= 0xD7FF);
}

/// Thai consonants, vowels and marks (with ฯ and ๆ), not the Thai digits or section signs.
bool IsThaiLetter(char32_t cp) { return cp >= 0x0E01 && cp <= 0x0E4E; }

/// Korean is set word by word: no break inside a run of letters that holds Hangul, only at spaces
/// (a word wider than the line is still broken between syllables by the layout).
void KeepKoreanWords(std::vector<TextCluster>& clusters)
{
    for (size_t i = 1; i < clusters.size(); ++i) {
        const TextCluster& before = clusters[i - 1];
        TextCluster& c = clusters[i];
        if (c.BreakBefore && !before.Space && !before.Newline && (IsHangul(c.First) || IsHangul(before.First)))
            c.BreakBefore = false;
    }
}

/// The Thai word breaker with its dictionary, loaded once; null (logged once) when it cannot load.
ThBrk* ThaiBreaker()
{
    static ThBrk* breaker = [] {
        ThBrk* b = th_brk_new(nullptr);
        if (!b)
            Log::Error("Text: libthai's word dictionary did not load; Thai lines break only at spaces");
        return b;
    }();
    return breaker;
}

/// Break opportunities between the words of each run of Thai letters [first, end) of clusters, from
/// libthai's dictionary, kept where a cluster starts.
void BreakThaiWords(std::string_view utf8, std::vector<TextCluster>& clusters, size_t first, size_t end)
{
    static std::mutex mutex;   // one breaker for every thread
    ThBrk* breaker = ThaiBreaker();
    if (!breaker)
        return;
    std::vector<thwchar_t> text;
    std::vector<uint32_t> offsets;   // byte offset of each code point
    for (uint32_t i = clusters[first].Begin; i < clusters[end - 1].End;) {
        ucs4_t cp = 0xFFFD;
        int len = u8_mbtouc(&cp, Bytes(utf8) + i, utf8.size() - i);
        text.push_back(thwchar_t(cp));
        offsets.push_back(i);
        i += uint32_t(len > 0 ? len : 1);
    }
    text.push_back(0);
    std::vector<int> positions(text.size());
    int count = 0;
    {
        std::lock_guard<std::mutex> lock(mutex);
        count = th_brk_wc_find_breaks(breaker, text.data(), positions.data(), positions.size());
    }
    size_t c = first;
    for (int k = 0; k < count; ++k) {
        if (positions[size_t(k)] <= 0 || size_t(positions[size_t(k)]) >= offsets.size())
            continue;
        uint32_t at = offsets[size_t(positions[size_t(k)])];
        while (c < end && clusters[c].Begin < at)
            ++c;
        if (c < end && clusters[c].Begin == at)
            clusters[c].BreakBefore = true;
    }
}

void BreakThaiWords(std::string_view utf8, std::vector<TextCluster>& clusters)
{
    for (size_t i = 0; i < clusters.size();) {
        if (!IsThaiLetter(clusters[i].First)) {
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < clusters.size() && IsThaiLetter(clusters[end].First))
            ++end;
        if (end - i > 1)
            BreakThaiWords(utf8, clusters, i, end);
        i = end;
    }
}

}

std::vector<TextCluster> SplitClusters(std::string_view utf8)
{
    std::vector<TextCluster> clusters;
    size_t n = utf8.size();
    if (n == 0)
        return clusters;
    std::vector<char> graphemes(n), lines(n);
    u8_grapheme_breaks(Bytes(utf8), n, graphemes.data());
    u8_possible_linebreaks(Bytes(utf8), n, "UTF-8", lines.data());
    for (size_t i = 0; i < n;) {
        size_t end = i + 1;
        while (end < n && !graphemes[end])
            ++end;
        ucs4_t cp = 0xFFFD;
        u8_mbtouc(&cp, Bytes(utf8) + i, n - i);
        TextCluster c;
        c.Begin = uint32_t(i);
        c.End = uint32_t(end);
        c.First = cp;
        c.Newline = lines[i] == UC_BREAK_MANDATORY || cp == '\n' || cp == '\r';
        c.Space = !c.Newline && IsSpace(cp);
        c.BreakBefore = lines[i] == UC_BREAK_POSSIBLE || lines[i] == UC_BREAK_HYPHENATION;
        clusters.push_back(c);
        i = end;
    }
    KeepKoreanWords(clusters);
    BreakThaiWords(utf8, clusters);
    return clusters;
}

std::string SanitizeUtf8(std::string_view text, bool& hadErrors)
{
    hadErrors = false;
    if (!u8_check(Bytes(text), text.size()))
        return std::string(text);
    hadErrors = true;
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size();) {
        ucs4_t cp;
        int len = u8_mbtoucr(&cp, Bytes(text) + i, text.size() - i);
        if (len > 0) {
            out.append(text.substr(i, size_t(len)));
            i += size_t(len);
        } else {
            // One U+FFFD goes out for each byte skipped, and decoding resumes at the very next
            // byte.
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

const char* ScriptTag(std::string_view utf8)
{
    struct Known {
        const char* Name;
        const char* Tag;
    };
    static const Known kKnown[] = { { "Latin", "Latn" }, { "Thai", "Thai" }, { "Hangul", "Hang" }, { "Han", "Hani" },
        { "Hiragana", "Hira" }, { "Katakana", "Kana" }, { "Greek", "Grek" }, { "Cyrillic", "Cyrl" } };
    for (size_t i = 0; i < utf8.size();) {
        ucs4_t cp = 0;
        int len = u8_mbtouc(&cp, Bytes(utf8) + i, utf8.size() - i);
        i += size_t(len > 0 ? len : 1);
        const uc_script_t* script = uc_script(cp);
        if (!script)
            continue;
        std::string_view name = script->name;
        // Digits, spaces and shared marks do not decide: "12 가" passes over "12 " and settles on
        // Hangul.
        if (name == "Common" || name == "Inherited")
            continue;
        for (const Known& k : kKnown)
            if (name == k.Name)
                return k.Tag;
        // The first letter of a script outside the table ends the search, whatever follows it.
        return "Latn";
    }
    return "Latn";
}

}
