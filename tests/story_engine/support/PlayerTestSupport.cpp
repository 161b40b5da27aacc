/*
 * Fills the shared log that the script player's tests read and wires the recording layers to the
 * player. SetUp writes the layer templates, registers them by path and fetches the opened layers;
 * Load later adds the episode and the select layer, which needs the choice table. From then on the
 * player calls UpdateUI on the layers, and each call leaves one log entry. Where a callback is
 * passed, Begin runs it at once or holds it.
 */
#include "tests/story_engine/support/PlayerTestSupport.h"
#include "engine/templates/ComponentRegistry.h"
#include "story_engine/VNScriptReader.h"
#include <cmath>

namespace playertest {

namespace {

/// Durations as the log shows them: whole numbers without decimals ("-1", "1", "0.5").
std::string Num(float v)
{
    if (v == std::floor(v))
        return std::to_string(int(v));
    // std::to_string gives six decimals: 0.5 becomes "0.500000", its last character other than '0'
    // is at position 2, and the first three characters, "0.5", are kept.
    std::string s = std::to_string(v);
    return s.substr(0, s.find_last_not_of('0') + 1);
}

}

QUILL_REGISTER_COMPONENT(RecBackground)
QUILL_REGISTER_COMPONENT(RecCharacter)
QUILL_REGISTER_COMPONENT(RecIllust)
QUILL_REGISTER_COMPONENT(RecScreenEffect)
QUILL_REGISTER_COMPONENT(RecScript)
QUILL_REGISTER_COMPONENT(RecSelect)

void RecBackground::UpdateUI(game::VNBackgroundData& d, std::function<void()> cb)
{
    // Log before Begin: an instant layer runs the callback inside Begin, and whatever that logs
    // has to come after this entry.
    g_Log.push_back("BG " + d.IMAGE_NAME + " " + Num(d.DURATION));
    Begin(std::move(cb));
}

void RecCharacter::UpdateUI(game::VNCharacterList& d, int nameCode, std::function<void()> cb)
{
    // An empty list is logged as code 0; from a longer one just the first character's code is
    // logged.
    g_Log.push_back("Char " + std::to_string(d.empty() ? 0 : d.front().CODE));
    Begin(std::move(cb));
}

void RecIllust::UpdateUI(game::VNIllustList& d, std::function<void()> cb)
{
    // Two pictures a and b lasting 0.8 and 1 give "Illust a:0.8 b:1"; an empty list gives
    // "Illust".
    std::string names;
    for (auto& i : d)
        names += " " + i.IMAGE_NAME + ":" + Num(i.DURATION);
    g_Log.push_back("Illust" + names);
    Begin(std::move(cb));
}

// No callback arrives here, so Begin is not used and the layer holds nothing to end.
void RecScreenEffect::UpdateUI(game::VNScreenData& d) { g_Log.push_back("Screen " + d.IMAGE_NAME + " " + Num(d.DURATION)); }

void RecScript::UpdateUI(const game::VNScriptData& d, bool isSkip, std::function<void()> cb)
{
    // The base class's UpdateUI is not called, so the inherited m_Data is filled here.
    m_Data = d;
    g_Log.push_back("Line " + d.Script());
    Begin(std::move(cb));
}

void RecSelect::UpdateUI(const std::vector<game::VNSelectData>& list, float timeLimit)
{
    std::string answers;
    for (auto& row : list)
        answers += " " + std::to_string(row.SELECT_INDEX);
    g_Log.push_back("Select" + answers);
    this->Show();
}

void RecStoryManager::FinishEpisode(game::VNStoryData::kESCAPE escapeType, bool giveUp)
{
    // The escape type is logged as its number; giveUp is left out of the entry.
    g_Log.push_back("End " + std::to_string(int(escapeType)));
}

void RecStoryManager::PlayBGM(const game::VNSoundData& data) { g_Log.push_back("BGM " + data.BGM); }

void RecStoryManager::PlayEffect(const game::VNSoundData& data) { g_Log.push_back("SFX " + data.SFX); }

void PlayerTest::SetUp()
{
    ShellTest::SetUp();
    // The log is a global that outlives the fixture, so entries of an earlier test would otherwise
    // still be in it.
    g_Log.clear();
    game::VNScriptData::SetScriptLanguage("ENGLISH");
    for (const char* name : { "RecBackground", "RecCharacter", "RecIllust", "RecScreenEffect", "RecScript", "RecSelect" })
        WriteLayer(std::string("Prefabs/Test/") + name, name, 10);
    auto& p = Player();
    p.OnBackgroundEvent<RecBackground>("Prefabs/Test/RecBackground");
    p.OnScreenEffectEvent<RecScreenEffect>("Prefabs/Test/RecScreenEffect");
    p.OnCharacterEvent<RecCharacter>("Prefabs/Test/RecCharacter");
    p.OnIllustEvent<RecIllust>("Prefabs/Test/RecIllust");
    p.OnScriptEvent<RecScript>("Prefabs/Test/RecScript");
    m_BG = GM().GetObject<RecBackground>();
    m_Char = GM().GetObject<RecCharacter>();
    m_Illust = GM().GetObject<RecIllust>();
    m_Screen = GM().GetObject<RecScreenEffect>();
    m_Line = GM().GetObject<RecScript>();
    ASSERT_TRUE(m_BG && m_Char && m_Illust && m_Screen && m_Line);
}

void PlayerTest::TearDown()
{
    // The event is static, so handlers left in it would carry over into the next test.
    game::UIBaseVNLayer::OnFinishDirectionEvent.Clear();
    ShellTest::TearDown();
}

void PlayerTest::Load(const std::string& json, const std::string& selectJson)
{
    auto steps = game::VNScriptReader::ReadEpisode(json, "test episode");
    auto table = game::VNScriptReader::ReadSelectTable(selectJson, "test table");
    // Both results are dereferenced below. A failed assertion leaves Load but not the test that
    // called it.
    ASSERT_TRUE(steps && table);
    m_Steps = std::make_shared<std::vector<game::VNStoryData>>(std::move(*steps));
    m_Table = std::make_shared<std::vector<game::VNSelectData>>(std::move(*table));
    Player().SetEpisodeData(m_Steps);
    WriteLayer("Prefabs/Test/RecSelect", "RecSelect", 10);
    Player().OnSelectEvent<RecSelect>("Prefabs/Test/RecSelect", m_Table);
    m_Select = GM().GetObject<RecSelect>();
}

void PlayerTest::Tap(engine::Vec2 from, engine::Vec2 to)
{
    Step(1.f / 60.f, [&] { engine::Input::FeedPointerDown(from); });
    Step(1.f / 60.f, [&] {
        // Move before release, so a drag has reached `to` when the pointer goes up.
        engine::Input::FeedPointerMove(to);
        engine::Input::FeedPointerUp(to);
    });
}

std::vector<std::string> PlayerTest::Calls(const std::string& prefix) const
{
    // This is a plain prefix match: "BG" also finds the "BGM ..." entries, while "BG " with its
    // space does not.
    std::vector<std::string> out;
    for (auto& entry : g_Log)
        if (entry.starts_with(prefix))
            out.push_back(entry);
    return out;
}

}
