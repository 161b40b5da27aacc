#pragma once
// Korean postpositional particles chosen after a word known only at run time (the player's name).
// Lines are written once with a neutral pattern such as "(이)가"; Replace puts in the form that fits
// the syllable just before it: "민준(이)가" → "민준이", "지아(이)가" → "지아가". Texts are UTF-8.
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

    /// Replaces every pattern, left to right and without overlap, whatever the language. Only the one
    /// character before a pattern counts, so markup or a quote between word and pattern gives josa2;
    /// a pattern at the very start takes josa1.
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
