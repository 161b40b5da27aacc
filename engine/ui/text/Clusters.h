#pragma once
// The units text is laid out in: grapheme clusters (what a reader sees as one character: a Thai
// consonant with its marks, a Hangul syllable from jamo, an emoji ZWJ sequence, a letter with combining
// accents), each knowing whether a line may break before it.
//
// Break opportunities are those of the Unicode line breaking algorithm (libunistring), kept only at
// cluster boundaries: after spaces; between any two Chinese or Japanese characters (except before
// closing or after opening punctuation such as "。" "」" "「"); after hyphens. Korean keeps its words
// whole (breaks only at spaces, as a Korean reader expects), and Thai, written without spaces between
// words, also breaks between the words libthai's dictionary finds in a run of Thai letters. A word
// wider than the line (a long Korean word, any) is broken between clusters by the layout, never inside one.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextCluster {
    uint32_t Begin { 0 };          ///< byte offsets in the text
    uint32_t End { 0 };
    char32_t First { 0 };          ///< its first code point (the base character)
    bool BreakBefore { false };    ///< a line may start with this cluster
    bool Newline { false };        ///< a hard line break ("\n", "\r\n", U+2028); ends the line, not drawn
    bool Space { false };          ///< white space: not drawn at the end of a line
};

/// The clusters of valid UTF-8 text, in order, covering every byte.
std::vector<TextCluster> SplitClusters(std::string_view utf8);

/// The text with every invalid UTF-8 sequence replaced by U+FFFD; `hadErrors` tells whether any was.
std::string SanitizeUtf8(std::string_view text, bool& hadErrors);

/// The ISO 15924 tag HarfBuzz should shape this text as ("Thai", "Hang", "Hani", "Latn", ...): the
/// script of its first letter of a specific script; "Latn" when it has none.
const char* ScriptTag(std::string_view utf8);

}
