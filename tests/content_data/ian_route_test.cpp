// The Ian route as a player meets it: its four scripts and its choice rows read with the game's own
// readers, every path played through the real script player, every name checked against the story
// bible's catalogue, and every line present in all nine languages in their own scripts.
#include "story_engine/VNScriptReader.h"
#include "tests/story_engine/support/PlayerTestSupport.h"
#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

using namespace game;

namespace {

const std::string kRoot = std::string(QUILLORY_TEST_DIR) + "/..";
const std::string kScripts = kRoot + "/assets/bundles/scripts/Scripts/";

struct EpisodeSpec {
    const char* Name;
    int MinSteps;
    int MaxSteps;
};
constexpr EpisodeSpec kEpisodes[] = {
    { "EP_IAN_01", 30, 50 }, { "EP_IAN_02", 30, 50 }, { "EP_IAN_END", 30, 50 }, { "EP_SPECIAL_IAN", 25, 30 }
};
constexpr int kFirstGroup = 3001;
constexpr int kLastGroup = 3099;

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<VNStoryData> Episode(const std::string& name)
{
    auto steps = VNScriptReader::ReadEpisode(ReadText(kScripts + "Story/" + name + ".json"), name);
    EXPECT_TRUE(steps.has_value()) << name;
    return steps.value_or(std::vector<VNStoryData> {});
}

/// The route's rows of the shared choice table (other routes' rows lie outside its groups).
std::vector<VNSelectData> RouteRows()
{
    auto table = VNScriptReader::ReadSelectTable(ReadText(kScripts + "SELECT.json"), "Scripts/SELECT");
    EXPECT_TRUE(table.has_value());
    std::vector<VNSelectData> rows;
    for (auto& row : table.value_or(std::vector<VNSelectData> {}))
        if (row.GROUP_CODE >= kFirstGroup && row.GROUP_CODE <= kLastGroup)
            rows.push_back(row);
    return rows;
}

const VNStoryData* FindStep(const std::vector<VNStoryData>& steps, int index)
{
    auto it = std::find_if(steps.begin(), steps.end(), [&](const VNStoryData& s) { return s.INDEX == index; });
    return it == steps.end() ? nullptr : &*it;
}

/// The names of the bible's catalogue by kind ("bg", "illust", "fx", "bgm", "sfx", "particles"): the
/// backticked words of each paragraph of its catalogue section.
std::map<std::string, std::set<std::string>> Catalogue()
{
    std::string bible = ReadText(kRoot + "/assets/bundles/STORY_BIBLE.md");
    std::map<std::string, std::set<std::string>> names;
    auto start = bible.find("## Catalogue");
    EXPECT_NE(start, std::string::npos) << "the bible has a catalogue section";
    if (start == std::string::npos)
        return names;
    const std::pair<const char*, const char*> kinds[] = { { "Backgrounds", "bg" }, { "Illustrations", "illust" },
        { "Screen overlays", "fx" }, { "Story music", "bgm" }, { "Story effects", "sfx" }, { "Particles over", "particles" } };
    std::istringstream lines(bible.substr(start));
    std::string line, kind;
    const std::regex tick("`([^`]+)`");
    while (std::getline(lines, line)) {
        if (line.empty()) {
            kind.clear();
            continue;
        }
        for (auto& [prefix, key] : kinds)
            if (line.starts_with(prefix))
                kind = key;
        if (kind.empty())
            continue;
        for (std::sregex_iterator m(line.begin(), line.end(), tick), end; m != end; ++m)
            names[kind].insert((*m)[1]);
    }
    return names;
}

/// Code points of a UTF-8 text (the texts are our own and well-formed; a stray byte reads as itself).
std::vector<char32_t> CodePoints(const std::string& s)
{
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n && i + k < s.size(); ++k)
            cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

bool HasRange(const std::string& s, char32_t lo, char32_t hi)
{
    auto cps = CodePoints(s);
    return std::any_of(cps.begin(), cps.end(), [&](char32_t c) { return c >= lo && c <= hi; });
}

}

// Numbering, length and the choice rows: what the player and the choice screen look up by number.
TEST(IanRoute, StepsAreNumberedAndEveryChoiceRowLeadsIntoItsBranch)
{
    auto rows = RouteRows();
    std::set<int> selectIndexes, groupsUsed;
    for (auto& row : rows)
        EXPECT_TRUE(selectIndexes.insert(row.SELECT_INDEX).second) << "answer " << row.SELECT_INDEX << " twice";

    for (auto& ep : kEpisodes) {
        SCOPED_TRACE(ep.Name);
        auto steps = Episode(ep.Name);
        ASSERT_GE(int(steps.size()), ep.MinSteps);
        EXPECT_LE(int(steps.size()), ep.MaxSteps);
        for (size_t i = 0; i < steps.size(); ++i)
            EXPECT_EQ(steps[i].INDEX, int(i) + 1) << "steps run 1, 2, 3 ... without gaps";

        for (auto& step : steps) {
            int group = step.SELECT.GROUP_CODE;
            if (group == 0)
                continue;
            EXPECT_TRUE(group >= kFirstGroup && group <= kLastGroup) << "step " << step.INDEX;
            EXPECT_TRUE(groupsUsed.insert(group).second) << "group " << group << " opened twice";
            std::set<int> branchNumbers;
            int answers = 0;
            for (auto& row : rows) {
                if (row.GROUP_CODE != group)
                    continue;
                ++answers;
                const VNStoryData* button = FindStep(steps, row.BUTTON_INDEX);
                const VNStoryData* first = FindStep(steps, row.BUTTON_INDEX + 1);
                ASSERT_TRUE(button && first) << "answer " << row.SELECT_INDEX;
                EXPECT_GT(row.BUTTON_INDEX, step.INDEX) << "answer " << row.SELECT_INDEX << " follows its choice";
                int branch = button->SCRIPT.SELECT_TYPE;
                EXPECT_NE(branch, 0) << "answer " << row.SELECT_INDEX << ": its button is not on the common path";
                EXPECT_TRUE(branchNumbers.insert(branch).second) << "answer " << row.SELECT_INDEX << " shares its branch";
                EXPECT_EQ(first->SCRIPT.SELECT_TYPE, branch) << "answer " << row.SELECT_INDEX << " has lines of its own";
            }
            EXPECT_GE(answers, 2) << "group " << group << " offers a choice";
        }
    }
    for (auto& row : rows)
        EXPECT_TRUE(groupsUsed.count(row.GROUP_CODE)) << "answer " << row.SELECT_INDEX << " of a group no step opens";
}

class IanRoutePlay : public playertest::PlayerTest { };

// Every combination of answers played through the real script player: every step but the buttons is
// shown on some path, and every path ends on the last step or on an escape step.
TEST_F(IanRoutePlay, EveryPathReachesAnEndAndTogetherTheyShowEveryStep)
{
    std::string table = ReadText(kScripts + "SELECT.json");
    auto rows = RouteRows();
    for (auto& ep : kEpisodes) {
        SCOPED_TRACE(ep.Name);
        std::string text = ReadText(kScripts + "Story/" + ep.Name + ".json");
        Load(text, table);
        auto& steps = *m_Steps;
        std::set<int> groups, buttons, shown;
        for (auto& step : steps)
            groups.insert(step.SELECT.GROUP_CODE);
        for (auto& row : rows)
            if (groups.count(row.GROUP_CODE))
                buttons.insert(row.BUTTON_INDEX);

        // Paths are answer lists; each run takes the listed answers, then the first answer of every
        // further choice, and queues the other answers of those choices as new paths.
        std::vector<std::vector<int>> pending { {} };
        int paths = 0;
        while (!pending.empty()) {
            std::vector<int> path = pending.back();
            pending.pop_back();
            ++paths;
            ASSERT_LT(paths, 500) << "a loop between choices";
            Player().Play(playertest::RecStoryManager::kSCRIPT_TYPE::Script);
            int last = Player().GetCurrentIndex();
            shown.insert(last);
            for (size_t taken = 0, guard = 0; guard < 1000; ++guard) {
                if (Player().State() == playertest::RecStoryManager::kSTATE::Select) {
                    const VNStoryData* choice = FindStep(steps, last);
                    ASSERT_TRUE(choice);
                    std::vector<const VNSelectData*> answers;
                    for (auto& row : rows)
                        if (row.GROUP_CODE == choice->SELECT.GROUP_CODE)
                            answers.push_back(&row);
                    ASSERT_FALSE(answers.empty()) << "step " << last << " opens a choice without rows";
                    if (taken == path.size())
                        for (int other = int(answers.size()) - 1; other > 0; --other) {
                            auto next = path;
                            next.push_back(other);
                            pending.push_back(next);
                        }
                    int pick = taken < path.size() ? path[taken] : 0;
                    if (taken == path.size())
                        path.push_back(0);
                    ++taken;
                    ASSERT_TRUE(Player().MoveToSelect(last, answers[pick]->BUTTON_INDEX + 1))
                        << "answer " << answers[pick]->SELECT_INDEX;
                } else if (!Player().MoveToNext(false)) {
                    break;
                }
                last = Player().GetCurrentIndex();
                EXPECT_FALSE(buttons.count(last)) << "button step " << last << " played as a line";
                shown.insert(last);
            }
            const VNStoryData* end = FindStep(steps, last);
            ASSERT_TRUE(end);
            EXPECT_TRUE(end->INDEX == steps.back().INDEX || end->ESCAPE != VNStoryData::kESCAPE::None)
                << "a path stops at step " << last;
            EXPECT_EQ(Player().m_EscapeType, end->ESCAPE);
        }
        for (auto& step : steps) {
            if (!buttons.count(step.INDEX)) {
                EXPECT_TRUE(shown.count(step.INDEX)) << "step " << step.INDEX << " is never shown";
            }
        }
    }
}

// Pictures and sounds by the names of the bible; characters by their codes, bodies and faces.
TEST(IanRoute, EveryPictureAndSoundIsInTheBibleCatalogue)
{
    auto catalogue = Catalogue();
    auto expectIn = [&](const std::string& kind, const std::string& name, const char* episode, int index) {
        if (name.empty() || name == "1")
            return;
        EXPECT_TRUE(catalogue[kind].count(name)) << episode << " step " << index << ": " << kind << " '" << name << "'";
    };
    for (auto& ep : kEpisodes)
        for (auto& step : Episode(ep.Name)) {
            expectIn("bg", step.BG.IMAGE_NAME, ep.Name, step.INDEX);
            expectIn("fx", step.SCREEN_EFFECT.IMAGE_NAME, ep.Name, step.INDEX);
            expectIn("bgm", step.SOUND.BGM, ep.Name, step.INDEX);
            expectIn("sfx", step.SOUND.SFX, ep.Name, step.INDEX);
            for (auto& illust : step.ILLUST)
                expectIn("illust", illust.IMAGE_NAME, ep.Name, step.INDEX);
            for (auto& c : step.CHARACTER) {
                EXPECT_TRUE(c.CODE >= 2 && c.CODE <= 6) << ep.Name << " step " << step.INDEX;
                EXPECT_TRUE(c.BODY == 1 || c.BODY == 2) << ep.Name << " step " << step.INDEX;
                EXPECT_TRUE(c.FACE >= 1 && c.FACE <= 5) << ep.Name << " step " << step.INDEX;
            }
            EXPECT_TRUE(step.SCRIPT.NAME_CODE >= 0 && step.SCRIPT.NAME_CODE <= 6) << ep.Name << " step " << step.INDEX;
        }
}

// What the route was written to show: each screen effect and overlay, the video and the cut scene,
// both of Ian's outfits, Moru in its own box, the timed, advertised and failing choices, and the rest.
TEST(IanRoute, UsesEveryFeatureItWasWrittenFor)
{
    using Fx = VNScreenData::kEFFECT;
    std::set<Fx> effects;
    std::set<std::string> overlays, backgrounds, illusts;
    std::set<std::pair<int, int>> bodies; // (character, body)
    bool video = false, cutScene = false, autoLine = false, speed = false, timed = false, failure = false;
    bool moruBox = false, ending = false, namedParticle = false;
    const std::regex particle(R"(\{0\}\((이|와|을|은|아|으|이가|이와)\))");
    for (auto& ep : kEpisodes)
        for (auto& step : Episode(ep.Name)) {
            effects.insert(step.SCREEN_EFFECT.EFFECT);
            if (!step.SCREEN_EFFECT.IMAGE_NAME.empty())
                overlays.insert(step.SCREEN_EFFECT.IMAGE_NAME);
            if (!step.BG.IMAGE_NAME.empty())
                backgrounds.insert(step.BG.IMAGE_NAME);
            for (auto& i : step.ILLUST) {
                illusts.insert(i.IMAGE_NAME);
                video |= i.TYPE == VNIllustData::kTYPE::Video && i.IMAGE_NAME == "clip_lanterns";
                cutScene |= i.TYPE == VNIllustData::kTYPE::CutScene;
                ending |= i.IMAGE_NAME == "cg_ian_ending" && std::string(ep.Name) == "EP_IAN_END";
            }
            for (auto& c : step.CHARACTER)
                bodies.insert({ c.CODE, c.BODY });
            moruBox |= step.SCRIPT.NAME_CODE == 6 && !step.CHARACTER.empty() && step.CHARACTER[0].CODE == 6;
            autoLine |= step.SCRIPT.AUTO;
            speed |= step.SCRIPT.SPEED != 0.f && step.SCRIPT.SPEED != 1.f;
            timed |= step.SELECT.GROUP_CODE != 0 && step.SELECT.TIME_LIMIT > 0.f;
            failure |= step.ESCAPE == VNStoryData::kESCAPE::Failure;
            namedParticle |= std::regex_search(step.SCRIPT.KOREAN, particle);
        }
    for (Fx fx : { Fx::None, Fx::FadeOut, Fx::FadeIn, Fx::FadeInOut, Fx::FadeOutIn, Fx::Flicker, Fx::FlashOut, Fx::Bounce, Fx::Shaking })
        EXPECT_TRUE(effects.count(fx)) << "screen effect " << int(fx);
    for (auto* name : { "fx_vignette", "fx_rain_glass", "fx_memory", "fx_heart_glow", "fx_snow_frame" })
        EXPECT_TRUE(overlays.count(name)) << name;
    for (auto* name : { "cg_ian_rooftop", "cg_ian_snow", "cg_ian_ending", "item_photo", "item_key", "item_phone", "clip_lanterns" })
        EXPECT_TRUE(illusts.count(name)) << name;
    for (auto [code, body] : { std::pair { 3, 1 }, { 3, 2 }, { 5, 1 }, { 5, 2 }, { 6, 1 }, { 6, 2 } })
        EXPECT_TRUE(bodies.count({ code, body })) << "character " << code << " body " << body;
    auto particles = Catalogue()["particles"];
    int withParticles = 0;
    for (auto& bg : backgrounds)
        withParticles += particles.count(bg);
    EXPECT_GE(withParticles, 2) << "backgrounds with particles";
    EXPECT_TRUE(video && cutScene && ending && moruBox);
    EXPECT_TRUE(autoLine && speed && timed && failure && namedParticle);

    auto rows = RouteRows();
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](auto& r) { return r.AD; })) << "an answer unlocked by an advertisement";
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](auto& r) { return !r.REWARD.empty(); })) << "answers with favour";
}

// Every line, answers included, in the nine languages, each in its own script; the player's name goes
// into every language of a line or none, and the Korean particle after it is one the resolver knows.
TEST(IanRoute, EveryLineIsWrittenInAllNineLanguages)
{
    const std::set<std::string> kNames { "Ian", "Rei", "Moru", "{0}" };
    const std::set<std::string> kPatterns { "(이)가", "(와)과", "(을)를", "(은)는", "(아)야", "(이)여", "(으)로", "(이)라", "(이)에",
        "(이)랑", "(이가)가", "(이와)와" };
    for (auto& ep : kEpisodes)
        for (auto& step : Episode(ep.Name)) {
            const VNScriptData& s = step.SCRIPT;
            std::string where = std::string(ep.Name) + " step " + std::to_string(step.INDEX);
            // The English line may stand in another column only when it holds nothing but names.
            std::string rest = s.ENGLISH;
            for (auto& n : kNames)
                for (size_t at; (at = rest.find(n)) != std::string::npos;)
                    rest.erase(at, n.size());
            bool onlyNames = std::none_of(rest.begin(), rest.end(), [](unsigned char c) { return std::isalpha(c); });
            const std::pair<const char*, const std::string*> columns[] = { { "KOREAN", &s.KOREAN }, { "GERMAN", &s.GERMAN },
                { "FRENCH", &s.FRENCH }, { "SPANISH", &s.SPANISH }, { "PORTUGUESE", &s.PORTUGUESE },
                { "INDONESIAN", &s.INDONESIAN }, { "THAI", &s.THAI }, { "CHINESE", &s.CHINESE } };
            EXPECT_FALSE(s.ENGLISH.empty()) << where;
            for (auto& [column, text] : columns) {
                EXPECT_FALSE(text->empty()) << where << " " << column;
                EXPECT_TRUE(onlyNames || *text != s.ENGLISH) << where << " " << column << " is the English line";
            }
            // The player's name is the only placeholder a line may hold; any other brace would be
            // shown as it stands or break the formatting of the name.
            for (auto* text : { &s.ENGLISH, &s.KOREAN, &s.GERMAN, &s.FRENCH, &s.SPANISH, &s.PORTUGUESE, &s.INDONESIAN, &s.THAI, &s.CHINESE }) {
                for (size_t at = text->find_first_of("{}"); at != std::string::npos; at = text->find_first_of("{}", at + 3)) {
                    EXPECT_EQ(text->substr(at, 3), "{0}") << where << ": " << *text;
                }
            }
            EXPECT_TRUE(HasRange(s.KOREAN, 0xAC00, 0xD7A3)) << where << " KOREAN in Hangul";
            EXPECT_TRUE(HasRange(s.THAI, 0x0E00, 0x0E7F)) << where << " THAI in Thai script";
            EXPECT_TRUE(HasRange(s.CHINESE, 0x4E00, 0x9FFF) && !HasRange(s.CHINESE, 0xAC00, 0xD7A3)) << where << " CHINESE in Han characters";
            // A particle pattern stands right after the name, where it is resolved against the name at
            // run time; anywhere else it would be shown with its brackets.
            for (auto& p : kPatterns) {
                for (size_t at = s.KOREAN.find(p); at != std::string::npos; at = s.KOREAN.find(p, at + 1)) {
                    EXPECT_TRUE(at >= 3 && s.KOREAN.compare(at - 3, 3, "{0}") == 0) << where << ": " << p << " without the name";
                }
            }
            for (size_t at = s.KOREAN.find("{0}("); at != std::string::npos; at = s.KOREAN.find("{0}(", at + 1)) {
                std::string_view rest = std::string_view(s.KOREAN).substr(at + 3);
                bool known = std::any_of(kPatterns.begin(), kPatterns.end(), [&](const std::string& p) { return rest.starts_with(p); });
                EXPECT_TRUE(known) << where << ": particle at " << rest.substr(0, 12);
            }
        }
}
