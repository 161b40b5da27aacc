/*
 * Cuts UTF-8 text into the clusters that layout works on, replaces undecodable bytes and picks a
 * script tag for shaping. libunistring marks grapheme starts and line breaks byte by byte;
 * SplitClusters reads the break marks at cluster starts, so one inside a cluster is dropped. It
 * expects valid UTF-8, which SanitizeUtf8 provides.
 */
#include "engine/ui/text/Clusters.h"
#include <unigbrk.h>
#include <unictype.h>
#include <unilbrk.h>
#include <unistr.h>

namespace engine {

namespace {

const uint8_t* Bytes(std::string_view s) { return reinterpret_cast<const uint8_t*>(s.data()); }

bool IsSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0x00A0 || uc_is_property_space(cp); }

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
        // A non-zero mark means a cluster starts at that byte; zeros belong to the current one.
        while (end < n && !graphemes[end])
            ++end;
        ucs4_t cp = 0xFFFD;
        u8_mbtouc(&cp, Bytes(utf8) + i, n - i);
        TextCluster c;
        c.Begin = uint32_t(i);
        c.End = uint32_t(end);
        c.First = cp;
        // "\r\n" is one cluster whose first code point is '\r', so testing that explicitly makes
        // the pair a single newline.
        c.Newline = lines[i] == UC_BREAK_MANDATORY || cp == '\n' || cp == '\r';
        c.Space = !c.Newline && IsSpace(cp);
        c.BreakBefore = lines[i] == UC_BREAK_POSSIBLE || lines[i] == UC_BREAK_HYPHENATION;
        clusters.push_back(c);
        i = end;
    }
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
