#pragma once
// Recording story layers and a recording story manager for the script player's tests. Each layer logs
// every call it gets ("BG bg_a 1", "Char Finish") into one list, in order. A layer either reports its
// end at once (Instant, the default) or directs until the test calls End() or the player completes
// it, so a test decides when every stage is over.
#include "story_engine/VNScriptManager.h"
#include "tests/shell/ShellTestSupport.h"
#include <functional>
#include <string>
#include <vector>

namespace playertest {

/// Everything the layers and the manager were told, in order.
inline std::vector<std::string> g_Log;

/// What a recording layer shares: the held end callback and the choice to end at once or later.
template<class Base> class Recording : public Base {
public:
    bool m_Instant { true };
    std::function<void()> m_Held;

    /// Reports the end of the held work, as the layer's effect would when it is over.
    void End()
    {
        this->SetEnableDirection(false);
        if (auto cb = std::exchange(m_Held, nullptr))
            cb();
    }
    void FinishDirection() override
    {
        g_Log.push_back(std::string(Tag()) + " Finish");
        End();
    }

protected:
    virtual const char* Tag() const = 0;
    void Begin(std::function<void()> cb)
    {
        if (m_Instant) {
            if (cb)
                cb();
            return;
        }
        this->Show();
        this->SetEnableDirection(true);
        m_Held = std::move(cb);
    }
};

class RecBackground : public Recording<game::UIBaseBackground> {
    QUILL_CLASS(RecBackground, game::UIBaseBackground)
public:
    void UpdateUI(game::VNBackgroundData& d, std::function<void()> cb) override;
    const char* Tag() const override { return "BG"; }
};
class RecCharacter : public Recording<game::UIBaseCharacter> {
    QUILL_CLASS(RecCharacter, game::UIBaseCharacter)
public:
    void UpdateUI(game::VNCharacterList& d, int nameCode, std::function<void()> cb) override;
    const char* Tag() const override { return "Char"; }
};
class RecIllust : public Recording<game::UIBaseIllust> {
    QUILL_CLASS(RecIllust, game::UIBaseIllust)
public:
    void UpdateUI(game::VNIllustList& d, std::function<void()> cb) override;
    const char* Tag() const override { return "Illust"; }
};
class RecScreenEffect : public Recording<game::UIBaseScreenEffect> {
    QUILL_CLASS(RecScreenEffect, game::UIBaseScreenEffect)
public:
    void UpdateUI(game::VNScreenData& d) override;
    const char* Tag() const override { return "Screen"; }
};
/// The line layer: logs the line's text (current language) and ends like the others.
class RecScript : public Recording<game::UIBaseScript> {
    QUILL_CLASS(RecScript, game::UIBaseScript)
public:
    void UpdateUI(const game::VNScriptData& d, bool isSkip, std::function<void()> cb) override;
    const char* Tag() const override { return "Line"; }
};
class RecSelect : public Recording<game::UIBaseSelect> {
    QUILL_CLASS(RecSelect, game::UIBaseSelect)
public:
    void UpdateUI(const std::vector<game::VNSelectData>& list, float timeLimit) override;
    const char* Tag() const override { return "Select"; }
};

/// The story manager of the tests: sound, steps and the end of the episode go into the log.
class RecStoryManager : public game::VNScriptManager<RecStoryManager> {
    QUILL_CLASS(RecStoryManager, game::VNScriptManager<RecStoryManager>)
public:
    bool m_IgnoreTouch { false };
    void UpdateApplicationFocus(bool) override { }
    void FinishEpisode(game::VNStoryData::kESCAPE escapeType, bool giveUp) override;
    void PlayBGM(const game::VNSoundData& data) override;
    void PlayEffect(const game::VNSoundData& data) override;
    void UpdateToNext() override { }
    bool OnTouchIgnore() override { return m_IgnoreTouch; }
    std::string GetText(const game::VNScriptData& data) override { return data.Script(); }
    using VNScriptManager::FinishDirection;
    using VNScriptManager::m_EscapeType;
};

/// A scene with the layer stack, the recording layers opened through the player, and helpers to
/// touch, drag and run frames.
class PlayerTest : public shelltest::ShellTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Reads `json` as the episode (and `selectJson` as the choice table) and hands both over.
    void Load(const std::string& json, const std::string& selectJson = "[]");
    RecStoryManager& Player() { return *RecStoryManager::Instance(); }
    /// A whole touch: down at `from` in one frame, up at `to` in the next.
    void Tap(engine::Vec2 from = { 300, 600 }, engine::Vec2 to = { 300, 600 });
    /// The log entries that begin with `prefix`, in order.
    std::vector<std::string> Calls(const std::string& prefix) const;
    /// Forgets the log.
    void ClearLog() { g_Log.clear(); }

    RecBackground* m_BG { nullptr };
    RecCharacter* m_Char { nullptr };
    RecIllust* m_Illust { nullptr };
    RecScreenEffect* m_Screen { nullptr };
    RecScript* m_Line { nullptr };
    RecSelect* m_Select { nullptr };
    game::VNStoryList m_Steps;
    game::VNSelectList m_Table;
};

}
