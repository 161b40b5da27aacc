/*
 * Builds the episode and its choice table side by side in one loop over the steps, then turns both
 * into text. Random draws come from a single generator, so adding, removing or moving a draw
 * changes the values after it. Fixed intervals of the step number decide where music, backgrounds,
 * illustrations, choices, inferences and rewards appear. A choice ties the two texts together: its
 * group code is repeated in three table rows, whose button indexes point at later steps.
 */
#pragma once
// Generates a large, varied episode script and its choice table as JSON text, the way the content
// tools write them: lines in all nine languages, illustrations in both forms, a character on most
// steps, choices with answer blocks, rewards, inferences and an escape step at the end. Deterministic
// (its own fixed-seed source), so tests and benchmarks read the same text on every run.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

namespace game::testdata {

struct GeneratedScript {
    std::string Episode;
    std::string SelectTable;
};

namespace detail {

// Joins between minWords and maxWords randomly picked words, both bounds included, with single
// spaces. The same word may come up more than once.
inline std::string Repeat(std::mt19937& rng, const char* const* words, size_t count, size_t minWords, size_t maxWords)
{
    std::string text;
    size_t n = std::uniform_int_distribution<size_t>(minWords, maxWords)(rng);
    for (size_t i = 0; i < n; ++i) {
        if (i)
            text += ' ';
        // The distribution includes its upper bound, hence count - 1: 18 words give positions 0 to
        // 17.
        text += words[std::uniform_int_distribution<size_t>(0, count - 1)(rng)];
    }
    return text;
}

}

/// A script of `steps` steps (2,000 gives about 2 MB of text).
inline GeneratedScript GenerateScript(int32_t steps)
{
    using Json = nlohmann::ordered_json;
    // Markup opens and closes within one word, so a random pick cannot leave a tag open.
    static const char* const kLatin[] = { "the", "rain", "[ff8800]station[-]", "was", "quiet", "when", "she",
        "[b]finally[/b]", "turned", "around,", "smiling", "as", "if", "nothing", "had", "happened.", "Maybe", "tonight" };
    static const char* const kKorean[] = { "오늘", "밤은", "[b]조용했다[/b]", "그녀가", "돌아보며", "웃었다.", "비가", "그쳤어요" };
    static const char* const kThai[] = { "ฝนตก", "ที่สถานี", "เธอยิ้ม", "เงียบ", "คืนนี้", "น่ารักมาก" };
    static const char* const kChinese[] = { "今晚", "车站", "很安静", "她转过身", "笑了", "雨停了" };
    constexpr size_t kLatinCount = std::size(kLatin), kKoreanCount = std::size(kKorean),
                     kThaiCount = std::size(kThai), kChineseCount = std::size(kChinese);

    std::mt19937 rng(20240611u);
    // Draws 0 to 99, so chance(3) is true for 0, 1 and 2, three values in a hundred.
    auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(rng) < percent; };
    auto number = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto latin = [&] { return detail::Repeat(rng, kLatin, kLatinCount, 3, 8); };

    Json episode = Json::array();
    Json table = Json::array();
    int32_t group = 0;
    int32_t selectIndex = 0;
    // Far enough back that the first steps do not count as answers: step 1 is 101 steps away, well
    // over the 6 tested below.
    int32_t lastChoice = -100;
    for (int32_t index = 1; index <= steps; ++index) {
        Json step = Json::object();
        step["INDEX"] = index;
        // Step 1 starts "bgm_0" and step 41 "bgm_1"; the steps between carry an empty name.
        // Backgrounds follow the same pattern every 25 steps.
        step["SOUND"] = { { "BGM", index % 40 == 1 ? "bgm_" + std::to_string(index / 40) : "" }, { "SFX", chance(10) ? "sfx_door" : "" } };
        step["VIB"] = chance(3) ? 1 : 0;
        step["BG"] = { { "IMAGE_NAME", index % 25 == 1 ? "bg_street_" + std::to_string(index / 25) : "" },
            { "EFFECT", chance(20) ? number(0, 19) : 0 }, { "DURATION", chance(5) ? -1.0 : 0.5 }, { "VALUE", 1.5 } };
        auto illust = [&] {
            return Json { { "TYPE", chance(5) ? 2 : 0 }, { "IMAGE_NAME", "illust_" + std::to_string(number(1, 80)) },
                { "EFFECT", number(0, 18) }, { "DURATION", 0.8 }, { "POS_X", number(-200, 200) }, { "POS_Y", number(-300, 300) },
                { "VALUE", 0.0 } };
        };
        // Multiples of 3 get a single object, other multiples of 5 an array of two, so both forms
        // occur. Step 15 takes the first branch, step 10 the second, and step 7 has no ILLUST key.
        if (index % 3 == 0)
            step["ILLUST"] = illust();
        else if (index % 5 == 0)
            step["ILLUST"] = Json::array({ illust(), illust() });
        // SELECT_TYPE numbers the answer a step belongs to, two steps per answer. After a choice
        // at step 20, steps 21 and 22 get 1, 23 and 24 get 2, 25 and 26 get 3, and step 27 is back
        // to 0.
        Json script = { { "SPEED", chance(10) ? 2.0 : 0.0 }, { "SELECT_TYPE", index - lastChoice <= 6 ? (index - lastChoice + 1) / 2 : 0 }, { "NAME_CODE", number(0, 6) },
            { "FACE_CHIP", number(0, 3) }, { "KOREAN", detail::Repeat(rng, kKorean, kKoreanCount, 4, 9) },
            { "ENGLISH", latin() }, { "GERMAN", latin() }, { "FRENCH", latin() }, { "SPANISH", latin() },
            { "PORTUGUESE", latin() }, { "INDONESIAN", latin() }, { "THAI", detail::Repeat(rng, kThai, kThaiCount, 3, 8) },
            { "CHINESE", detail::Repeat(rng, kChinese, kChineseCount, 3, 8) }, { "AUTO", chance(5) }, { "TYPE", number(0, 2) } };
        step["SCRIPT"] = script;
        if (chance(15))
            step["SCREEN_EFFECT"] = { { "IMAGE_NAME", chance(50) ? "flash" : "" }, { "EFFECT", number(0, 21) },
                { "DURATION", 0.3 }, { "VALUE", 4.0 } };
        // The six answer steps must fit with at least one common step after them: a choice at step
        // 20 needs 27 steps or more.
        if (index % 20 == 0 && index + 6 < steps) {
            // A choice: three answers, each a button step and a one-line branch after this step.
            lastChoice = index;
            step["SELECT"] = { { "GROUP_CODE", ++group }, { "TIME_LIMIT", chance(30) ? 10.0 : 0.0 } };
            // For a choice at step 20 the buttons are steps 21, 23 and 25, in line with
            // SELECT_TYPE above. SELECT_INDEX runs on through the whole table, so the second
            // choice has rows 4 to 6. The answers differ on purpose: the second has a price, the
            // third has AD set.
            for (int32_t answer = 0; answer < 3; ++answer)
                table.push_back({ { "GROUP_CODE", group }, { "SELECT_INDEX", ++selectIndex }, { "BUTTON_INDEX", index + 1 + answer * 2 },
                    { "AD", answer == 2 }, { "OR", false }, { "IF", Json::array({ { { "NEED_TYPE", 1 }, { "NEED_INDEX", 2 }, { "NEED_QTY", 10 } } }) },
                    { "PAY", { { "NEED_INDEX", answer == 1 ? 200 : 0 }, { "NEED_QTY", answer == 1 ? 5 : 0 } } },
                    { "REWARD", Json::array({ { { "TYPE", 1 }, { "ITEM_CODE", number(2, 6) }, { "QTY", 3 } } }) } });
        }
        if (chance(70))
            step["CHARACTER"] = { { "CODE", number(2, 6) }, { "BODY", number(1, 4) }, { "FACE", number(0, 12) },
                { "MOUTH", chance(20) }, { "EMOTION", number(0, 5) }, { "EFFECT", chance(10) ? 2 : 0 },
                { "POSITION", number(0, 3) }, { "DURATION", 0.0 } };
        // Steps 50, 150 and 250 get groups 1, 2 and 3.
        if (index % 100 == 50)
            step["INFERENCE"] = { { "GROUP_CODE", index / 100 + 1 }, { "IMAGE_NAME", "inference_room" }, { "TIME_LIMIT", 0.0 } };
        if (index % 50 == 25)
            step["REWARD"] = { { "TYPE", 2 }, { "ITEM_CODE", 1000 + index }, { "QTY", 1 } };
        // Just the last step escapes; with zero steps the loop does not run and both texts are
        // empty arrays.
        step["ESCAPE"] = index == steps ? 1 : 0;
        episode.push_back(std::move(step));
    }
    return { episode.dump(1, '\t'), table.dump(1, '\t') };
}

}
