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
        // Anything but a precomposed syllable has no final consonant.
        { "Alex(을)를", "Alex를" },
        { "3(은)는", "3는" },
        { "ㄱ(이)가", "ㄱ가" },
        { "😀(이)가", "😀가" },
        { "「민준」(이)가", "「민준」가" },
        { "<b>민준</b>(은)는", "<b>민준</b>는" },
        // A pattern at the very start takes the first form.
        { "(은)는 시작", "은 시작" },
        // The character before counts in the input, also when it ends an earlier pattern.
        { "민준(이)가(이)가", "민준이가" },
        { "((이)가", "(가" },
        { "민준(이", "민준(이" },
        { "괄호(설명)는 그대로", "괄호(설명)는 그대로" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Josa::Instance().Replace(c.Input), c.Expected) << c.Input;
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
