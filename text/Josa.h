#pragma once
// Korean postpositional particles chosen after a word known only at run time (the player's name).
// Lines are written once with a neutral pattern such as "(이)가"; Replace puts in the form that fits
// how the word before it ends when read aloud: "민준(이)가" → "민준이", "지아(이)가" → "지아가".
// Texts are UTF-8.
//
// How an ending is read (the character or characters just before the pattern):
// - a Hangul syllable, precomposed or as conjoining jamo: by its final consonant; a final ㄹ takes "로";
// - ASCII digits: as the number is read in Sino-Korean, by its last non-zero digit (일 이 삼 사 오 육
//   칠 팔 구) or, after trailing zeros, by 십 백 천, 만 (4–7 zeros), 억 (8–11), 조 (12–15) or 경 (16–19);
//   zero is 영: "3(으)로" → "3으로", "10(이)가" → "10이", "20000(은)는" → "20000은";
// - ASCII letters: "n", "m" and "ng" are read with a final consonant, "l" as ㄹ, and "a", "i", "o",
//   "u" without one: "Ian(이)가" → "Ian이", "Bill(으)로" → "Bill로", "Mia(을)를" → "Mia를";
// - anything else (other Latin endings such as "Bob" or "Alex", other scripts, punctuation, markup,
//   more zeros than 경 has) cannot be read with certainty, and the pattern is left as it is written,
//   which Korean readers accept: "Bob(이)가".
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

class Josa {
public:
    /// The two forms of a particle: after a final consonant, and otherwise.
    struct JosaPair {
        std::string josa1;
        std::string josa2;
    };

    /// The shared instance: the twelve patterns and their forms, built once per run.
    static const Josa& Instance();

    /// Replace(text) when the current language is Korean; the text unchanged otherwise.
    static std::string ReplaceJosa(std::string_view text);

    /// Replaces every pattern, left to right and without overlap, whatever the language, by reading the
    /// input just before it (see above); a pattern at the very start takes josa1.
    std::string Replace(std::string_view text) const;

    /// A precomposed Hangul syllable with a final consonant.
    static bool HasJong(char32_t c);
    /// A precomposed Hangul syllable whose final consonant is not ㄹ (which takes "로", not "으로").
    static bool HasJongExceptRieul(char32_t c);

private:
    Josa();

    /// The patterns in the order they are tried; each is a literal text, parentheses included.
    std::vector<std::string> m_Patterns;
    std::unordered_map<std::string, JosaPair> m_JosaPatternPaird;
};

}
