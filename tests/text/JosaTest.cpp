#include "TextFixture.h"
#include "text/Josa.h"

using game::Josa;

namespace {

class JosaTest : public TextFixture { };

TEST_F(JosaTest, EachPatternTakesTheFormThatFitsTheCharacterBeforeIt)
{
    const struct {
        const char* Input;
        const char* Expected;
    } cases[] = {
        { "민준(이)가 왔다", "민준이 왔다" },
        { "지아(이)가 왔다", "지아가 왔다" },
        // "(으)로": the final ㄹ takes the form without a consonant; other patterns count ㄹ as a final.
        { "서울(으)로", "서울로" },
        { "집(으)로", "집으로" },
        { "바다(으)로", "바다로" },
        { "물(을)를 마셨다", "물을 마셨다" },
        { "길(이)랑 숲", "길이랑 숲" },
        // "(와)과" brackets the form without a final consonant.
        { "사과(와)과 배", "사과와 배" },
        { "책(와)과 펜", "책과 펜" },
        { "민준(은)는 민준(을)를 민준(아)야 민준(이)여 민준(이)라 민준(이)에 민준(이와)와",
            "민준은 민준을 민준아 민준이여 민준이라 민준이에 민준이와" },
        { "지아(은)는 지아(을)를 지아(아)야 지아(이)여 지아(이)라 지아(이)에 지아(이와)와",
            "지아는 지아를 지아야 지아여 지아라 지아에 지아와" },
        { "민준(이가)가", "민준이가" },
        { "지아(이가)가", "지아가" },
        // The first and last precomposed syllables: 가 has no final, 힣 the last one.
        { "가(이)가", "가가" },
        { "힣(이)가", "힣이" },
        // A digit is read aloud (3 is 삼); a word that cannot be read with certainty keeps the pattern as
        // it is written.
        { "3(은)는", "3은" },
        { "Alex(을)를", "Alex(을)를" },
        { "ㄱ(이)가", "ㄱ(이)가" },
        { "😀(이)가", "😀(이)가" },
        { "「민준」(이)가", "「민준」(이)가" },
        { "<b>민준</b>(은)는", "<b>민준</b>(은)는" },
        { "Bob(와)과 Ian(와)과 Mia(와)과", "Bob(와)과 Ian과 Mia와" },
        // A pattern at the very start takes the first form.
        { "(은)는 시작", "은 시작" },
        // The character before counts in the input, also when it ends an earlier pattern.
        { "민준(이)가(이)가", "민준이가" },
        { "((이)가", "((이)가" },
        { "민준(이", "민준(이" },
        { "괄호(설명)는 그대로", "괄호(설명)는 그대로" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Josa::Instance().Replace(c.Input), c.Expected) << c.Input;
}

// Each word before "(이)가" and "(으)로", with the form each takes; a form in brackets is the pattern left
// as it is written.
TEST_F(JosaTest, WordsAreReadAsTheyEndAloud)
{
    const struct {
        const char* Word;
        const char* Ga;
        const char* Ro;
    } cases[] = {
        // Digits by their Sino-Korean reading: 영 일 이 삼 사 오 육 칠 팔 구; 일 칠 팔 end in ㄹ.
        { "0", "이", "으로" }, { "1", "이", "로" }, { "2", "가", "로" }, { "3", "이", "으로" }, { "4", "가", "로" },
        { "5", "가", "로" }, { "6", "이", "으로" }, { "7", "이", "로" }, { "8", "이", "로" }, { "9", "가", "로" },
        // Trailing zeros: 십 백 천 만, 십만 억 조 경; the last non-zero digit otherwise (삼십이 → 이).
        { "10", "이", "으로" }, { "100", "이", "으로" }, { "1000", "이", "으로" }, { "10000", "이", "으로" }, { "20", "이", "으로" },
        { "300", "이", "으로" }, { "32", "가", "로" }, { "100000", "이", "으로" }, { "100000000", "이", "으로" },
        { "1000000000000", "가", "로" }, { "10000000000000000", "이", "으로" }, { "100000000000000000000", "(이)가", "(으)로" },
        { "007", "이", "로" }, { "Bob0", "이", "으로" }, { "Bob3", "이", "으로" },
        // Latin endings: n, m, ng with a final consonant, l as ㄹ, a i o u without; in either case.
        { "Ian", "이", "으로" }, { "IAN", "이", "으로" }, { "Sam", "이", "으로" }, { "Tom", "이", "으로" }, { "Jung", "이", "으로" },
        { "Bill", "이", "로" }, { "Mia", "가", "로" }, { "Leo", "가", "로" }, { "Lulu", "가", "로" }, { "Bob", "(이)가", "(으)로" },
        { "Alex", "(이)가", "(으)로" }, { "Greg", "(이)가", "(으)로" }, { "Mike", "(이)가", "(으)로" },
        // Hangul, precomposed and as conjoining jamo (민준, 지아, 서울, and 미 with a final ㄴ jamo).
        { "민준", "이", "으로" }, { "지아", "가", "로" }, { "서울", "이", "로" },
        { "\u1106\u1175\u11AB\u110C\u116E\u11AB", "이", "으로" }, { "\u110C\u1175\u110B\u1161", "가", "로" },
        { "\u1109\u1165\u110B\u116E\u11AF", "이", "로" }, { "미\u11AB", "이", "으로" },
        // Other scripts and letters outside a b c … z: no certain reading.
        { "夏洛特", "(이)가", "(으)로" }, { "สมชาย", "(이)가", "(으)로" }, { "Zoë", "(이)가", "(으)로" }, { "Zoe\u0308", "(이)가", "(으)로" },
        { "José", "(이)가", "(으)로" }, { "Иван", "(이)가", "(으)로" },
    };
    for (const auto& c : cases) {
        const std::string word = c.Word;
        EXPECT_EQ(Josa::Instance().Replace(word + "(이)가 왔다"), word + c.Ga + " 왔다") << word;
        EXPECT_EQ(Josa::Instance().Replace(word + "(으)로"), word + c.Ro) << word;
    }
}

TEST_F(JosaTest, ReplaceJosaChangesOnlyKoreanRuns)
{
    SetRunLanguage("Korean");
    EXPECT_EQ(Josa::ReplaceJosa("민준(이)가 웃었다"), "민준이 웃었다");
    SetRunLanguage("English");
    EXPECT_EQ(Josa::ReplaceJosa("민준(이)가 웃었다"), "민준(이)가 웃었다");
}

TEST_F(JosaTest, FinalConsonantTestsFollowTheSyllableArithmetic)
{
    EXPECT_FALSE(Josa::HasJong(U'가'));
    EXPECT_TRUE(Josa::HasJong(U'각'));
    EXPECT_TRUE(Josa::HasJong(U'갈'));
    EXPECT_FALSE(Josa::HasJongExceptRieul(U'갈'));
    EXPECT_TRUE(Josa::HasJongExceptRieul(U'갉'));
    EXPECT_FALSE(Josa::HasJong(U'ㄱ'));
    EXPECT_FALSE(Josa::HasJong(0xD7A4));
}

}
