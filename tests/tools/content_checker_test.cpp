// The content checker run as the build runs it: clean on a small, complete fixture of content, and
// failing with a message that names the file, the place and the fault on broken copies of it.
#include "engine/assets/TempFolder.h"
#include "support/Process.h"
#include "tools/content_checker/MusicCheck.h"
#include <SDL.h>
#include <SDL_image.h>
#include <cmath>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

/// A text in all nine languages (Korean, Thai and Chinese in their scripts), as the members of a record.
std::string Columns(const std::string& english)
{
    // Puts a greeting before the English text in the other eight columns, so none of them equals
    // the English one. The result has no braces, so callers can add members around it. The text is
    // inserted without escaping and must not contain quotes or backslashes.
    return "\"KOREAN\":\"안녕 " + english + "\",\"ENGLISH\":\"" + english + "\",\"GERMAN\":\"Hallo " + english
        + "\",\"FRENCH\":\"Bonjour " + english + "\",\"SPANISH\":\"Hola " + english + "\",\"PORTUGUESE\":\"Olá "
        + english + "\",\"INDONESIAN\":\"Halo " + english + "\",\"THAI\":\"สวัสดี " + english
        + "\",\"CHINESE\":\"你好 " + english + "\"";
}

// Builds the SCRIPT object of a story step. In the fixture, select type 0 marks steps outside a
// choice's branches, while 1 and 2 mark the branches of the first and second answer; a name of 0
// is used for steps without a speaker.
std::string Line(const std::string& english, int selectType = 0, int name = 0)
{
    return "{\"SELECT_TYPE\":" + std::to_string(selectType) + ",\"NAME_CODE\":" + std::to_string(name) + "," + Columns(english) + "}";
}

// The same nine columns as an object of their own, for the string tables, whose rows carry no
// branch or speaker.
std::string Texts(const std::string& english) { return "{" + Columns(english) + "}"; }

class ContentCheckerTest : public TempFolderTest {
public:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        WriteFixture();
    }
    // The cases of a table break the fixture through these.

    fs::path Bundle(const std::string& path) const { return m_Folder / "bundles" / path; }
    // Bundles and resources are separate trees, handed to the checker under separate options.
    fs::path Resource(const std::string& path) const { return m_Folder / "resources" / path; }

    static void Write(const fs::path& file, const std::string& text)
    {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    static void Picture(const fs::path& file, uint32_t rgba, int width = 8)
    {
        fs::create_directories(file.parent_path());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, 8, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, rgba);
        IMG_SavePNG(surface, file.string().c_str());
        SDL_FreeSurface(surface);
    }
    static void Edit(const fs::path& file, const std::string& from, const std::string& to)
    {
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " not in " << file;
        text.replace(at, from.size(), to);
        Write(file, text);
    }

    /// Two episodes: a prologue with a choice whose first answer wins character 2's favour and whose
    /// branches rejoin, ending with a look to the right, and an ending that opens with that favour.
    void WriteFixture()
    {
        Write(Bundle("scripts/Scripts/Story/EP_A.json"), "[\n"
            "{\"INDEX\":1,\"BG\":{\"IMAGE_NAME\":\"room\"},\"SOUND\":{\"BGM\":\"bgm_daily\"},\"CHARACTER\":{\"CODE\":2,\"BODY\":1,\"FACE\":1},\"SCRIPT\":" + Line("Welcome", 0, 2) + "},\n"
            "{\"INDEX\":2,\"SELECT\":{\"GROUP_CODE\":1},\"SCRIPT\":" + Line("Tea or coffee?") + "},\n"
            "{\"INDEX\":3,\"SCRIPT\":" + Line("Coffee", 1) + "},\n"
            "{\"INDEX\":4,\"SCRIPT\":" + Line("Good choice", 1) + "},\n"
            "{\"INDEX\":5,\"SCRIPT\":" + Line("Tea", 2) + "},\n"
            "{\"INDEX\":6,\"SCRIPT\":" + Line("Fine", 2) + "},\n"
            "{\"INDEX\":7,\"BG\":{\"IMAGE_NAME\":\"street\",\"EFFECT\":18},\"SCRIPT\":" + Line("See you") + "}\n]");
        Write(Bundle("scripts/Scripts/Story/EP_END.json"), "[{\"INDEX\":1,\"BG\":{\"IMAGE_NAME\":\"room\"},\"SCRIPT\":" + Line("The end") + "}]");
        Write(Bundle("scripts/Scripts/SELECT.json"), R"([
{"GROUP_CODE":1,"SELECT_INDEX":11,"BUTTON_INDEX":3,"REWARD":[{"TYPE":1,"ITEM_CODE":2,"QTY":10}]},
{"GROUP_CODE":1,"SELECT_INDEX":12,"BUTTON_INDEX":5}])");
        // The first episode leads to scene 2, where the ending asks for 5. The reward of 10 from
        // answer 11 covers that, so the ending can be reached.
        Write(Bundle("scripts/Scripts/DIRECTION_SEQ.json"), R"([
{"INDEX":1,"DIRECTION_FILE":"EP_A","SCENE_NUMBER":{"CURRENT":1,"NEXT":2},"TYPE":0},
{"INDEX":2,"DIRECTION_FILE":"EP_END","SCENE_NUMBER":{"CURRENT":2,"NEXT":0},"TYPE":4,"IF":[{"NEED_TYPE":1,"NEED_INDEX":2,"NEED_QTY":5}]}])");
        Write(Bundle("scripts/Scripts/CHARACTER.json"), R"([{"INDEX":1},{"INDEX":2,"MAX_FAVOR":100}])");
        Write(Bundle("scripts/Scripts/ITEM.json"), R"([{"ITEM_TYPE":1,"ITEM_CODE":200}])");
        std::string values = "[";
        for (int key = 30000; key <= 30015; ++key)
            values += (key > 30000 ? "," : "") + std::string("{\"INDEX\":") + std::to_string(key) + ",\"VALUE\":1}";
        Write(Bundle("scripts/Scripts/VALUE.json"), values + "]");
        Write(Bundle("scripts/Scripts/STRING_SERVER.json"), "[{\"INDEX\":2,\"SCRIPT\":" + Texts("Jiho") + "}]");
        Write(Resource("Scripts/STRING_LOCAL.json"), "[{\"INDEX\":2,\"SCRIPT\":" + Texts("Jiho") + "}]");
        Picture(Bundle("bg/Textures/BG/room.png"), 0xff336699);
        // Looked around in (LookRight): twice the screen's width.
        Picture(Bundle("bg/Textures/BG/street.png"), 0xff669933, 1440);
        const std::string folder = "character/Textures/Character/Char_2/";
        Picture(Bundle(folder + "body_1.png"), 0xff202020);
        Picture(Bundle(folder + "face_1.png"), 0xff404040);
        for (uint32_t k = 1; k <= 3; ++k) {
            Picture(Bundle(folder + "eyes_" + std::to_string(k) + ".png"), 0xff000000 + k);
            Picture(Bundle(folder + "mouth_" + std::to_string(k) + ".png"), 0xff000100 * k + 0xff000000);
        }
        Write(Resource("Prefabs/UI/Story/UIBackground.json"),
            R"({"m_Particles":[{"IMAGE_NAME":"room","PREFAB":"Prefabs/Story/Particle/Rain"}]})");
        Write(Resource("Prefabs/Story/Particle/Rain.json"), "{}");
        // Real music, as the synthesiser writes it.
        fs::create_directories(Bundle("bgm/Sounds/BGM"));
        fs::copy_file(QUILLORY_BUILD_DIR "/bundles/bgm/Sounds/BGM/bgm_daily.ogg", Bundle("bgm/Sounds/BGM/bgm_daily.ogg"));
        fs::create_directories(Resource("Sounds/BGM"));
        for (const char* name : { "TITLE", "LOBBY" })
            fs::copy_file(std::string(QUILLORY_BUILD_DIR "/resources/Sounds/BGM/") + name + ".ogg",
                Resource(std::string("Sounds/BGM/") + name + ".ogg"));
    }

    testsupport::ProcessResult Check()
    {
        return testsupport::RunProcess({ QUILLORY_BUILD_DIR "/tools/content_checker/content_checker", "--bundles",
            (m_Folder / "bundles").string(), "--resources", (m_Folder / "resources").string() });
    }
};

}

TEST(ContentCheckerOnTheGame, TheShippedContentHasNoProblem)
{
    // Each option takes several folders, because the game's content is partly in the source tree
    // and partly generated by the build.
    auto run = testsupport::RunProcess({ QUILLORY_BUILD_DIR "/tools/content_checker/content_checker", "--bundles",
        QUILLORY_SOURCE_DIR "/assets/bundles", QUILLORY_BUILD_DIR "/bundles", "--resources", QUILLORY_BUILD_DIR "/resources",
        QUILLORY_SOURCE_DIR "/assets/resources" });
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
}

TEST_F(ContentCheckerTest, ACompleteFixturePasses)
{
    // This is the baseline for the broken copies: as the untouched fixture passes, a failure there
    // comes from the one change made.
    auto run = Check();
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
}

TEST_F(ContentCheckerTest, EachBrokenCopyFailsWithAMessageNamingTheFault)
{
    struct Case {
        const char* Name;
        std::function<void(ContentCheckerTest&)> Break;
        std::string Expected;
    };
    const std::string episode = "scripts/Scripts/Story/EP_A.json";
    const std::vector<Case> cases {
        { "a dangling branch", [](ContentCheckerTest& t) { t.Edit(t.Bundle("scripts/Scripts/SELECT.json"), "\"BUTTON_INDEX\":5", "\"BUTTON_INDEX\":50"); },
            "EP_A.json: choice 1 answer 12: BUTTON_INDEX: the answer's button step 50 is not a step after the choice (step 2)" },
        { "a branch that never rejoins", [&](ContentCheckerTest& t) { t.Edit(t.Bundle(episode), Line("See you"), Line("See you", 2)); },
            "EP_A.json: choice 1 answer 11: SCRIPT.SELECT_TYPE: the branch of button step 3 never rejoins" },
        { "a missing picture", [](ContentCheckerTest& t) { fs::remove(t.Bundle("bg/Textures/BG/room.png")); },
            "EP_A.json: step 1: BG.IMAGE_NAME: Textures/BG/room.png is missing from bundle bg" },
        { "a look over a picture narrower than twice the screen", [](ContentCheckerTest& t) { Picture(t.Bundle("bg/Textures/BG/street.png"), 0xff669933, 1439); },
            "EP_A.json: step 7: BG.EFFECT: LookRight pans over Textures/BG/street.png, 1439 px wide: a background for a look is at least 1440 px wide" },
        { "a missing Thai line", [&](ContentCheckerTest& t) { t.Edit(t.Bundle(episode), "\"THAI\":\"สวัสดี See you\"", "\"THAI\":\"\""); },
            "EP_A.json: step 7 SCRIPT: THAI: no text in this language" },
        { "an English line copied into the German column", [&](ContentCheckerTest& t) { t.Edit(t.Bundle(episode), "\"GERMAN\":\"Hallo See you\"", "\"GERMAN\":\"See you\""); },
            "EP_A.json: step 7 SCRIPT: GERMAN: the English text was left in this column: \"See you\"" },
        { "Latin letters in the Korean column", [&](ContentCheckerTest& t) { t.Edit(t.Bundle(episode), "\"KOREAN\":\"안녕 See you\"", "\"KOREAN\":\"Annyeong\""); },
            "step 7 SCRIPT: KOREAN: not written in Hangul" },
        { "an unreachable ending", [](ContentCheckerTest& t) { t.Edit(t.Bundle("scripts/Scripts/DIRECTION_SEQ.json"), "\"NEED_QTY\":5", "\"NEED_QTY\":500"); },
            "episode 2: SCENE_NUMBER: the ending 2 (EP_END) is never reached from the first episode" },
        { "identical mouth frames", [](ContentCheckerTest& t) {
              fs::copy_file(t.Bundle("character/Textures/Character/Char_2/mouth_1.png"), t.Bundle("character/Textures/Character/Char_2/mouth_2.png"),
                  fs::copy_options::overwrite_existing); },
            "Char_2/: mouth_2: the mouth frames mouth_1 and mouth_2 are the same picture" },
        { "a speaker without a name in the local table", [](ContentCheckerTest& t) { t.Write(t.Resource("Scripts/STRING_LOCAL.json"), "[]"); },
            "EP_A.json: step 1: SCRIPT.NAME_CODE: speaker name 2 is not in STRING_LOCAL" },
        { "a script no episode plays", [](ContentCheckerTest& t) { t.Write(t.Bundle("scripts/Scripts/Story/EP_LOST.json"), "[{\"INDEX\":1}]"); },
            "EP_LOST.json: no row of the episode table plays this script" },
        { "a script that is not JSON", [&](ContentCheckerTest& t) { t.Edit(t.Bundle(episode), "[\n", "[\n{"); },
            "EP_A.json" },
        { "a silent loop", [](ContentCheckerTest& t) {
              // An ogg of silence, made by the same encoder the build uses.
              fs::remove(t.Bundle("bgm/Sounds/BGM/bgm_daily.ogg"));
              auto run = testsupport::RunProcess({ "ffmpeg", "-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
                  "anullsrc=r=44100:cl=mono", "-t", "31", "-c:a", "libvorbis", t.Bundle("bgm/Sounds/BGM/bgm_daily.ogg").string() });
              ASSERT_EQ(run.ExitCode, 0) << run.Output; },
            "bgm_daily.ogg: the music is silent" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(m_Folder / "bundles");
        fs::remove_all(m_Folder / "resources");
        WriteFixture();
        c.Break(*this);
        auto run = Check();
        EXPECT_EQ(run.ExitCode, 1) << run.Output;
        EXPECT_NE(run.Output.find(c.Expected), std::string::npos) << "expected: " << c.Expected << "\nin:\n" << run.Output;
    }
}

TEST(ContentCheckerPitches, AMelodyHasManyPitchesAndADroneOne)
{
    const int rate = 44100;
    // Turns note numbers into half-second sine tones of 22050 samples each. Note 69 is 440 Hz and
    // twelve notes are an octave, so 57 gives 440 * 2^(-12/12) = 220 Hz.
    auto tone = [&](const std::vector<double>& midiNotes) {
        std::vector<float> samples;
        for (double note : midiNotes) {
            const double hz = 440.0 * std::pow(2.0, (note - 69) / 12);
            for (int i = 0; i < rate / 2; ++i)
                samples.push_back(float(0.5 * std::sin(6.283185307 * hz * i / rate)));
        }
        return samples;
    };
    // Eight different notes are played and seven are enough, which leaves room for one that is
    // missed or merged with its neighbour.
    EXPECT_GE(checker::CountPitches(tone({ 60, 62, 64, 65, 67, 69, 71, 72 }), rate), 7);
    // Six tones of the same note must count once: pitches are counted, not notes played.
    EXPECT_EQ(checker::CountPitches(tone({ 57, 57, 57, 57, 57, 57 }), rate), 1);
}
