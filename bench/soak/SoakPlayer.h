#pragma once
// SoakPlayer: plays the game the way a patient tester would, from what is on screen. Each decision
// looks at the layer on top and answers it with a tap on a node's path (the same taps an input script
// makes), typed text or the back key: the download question yes, touch-to-start, a name, story lines
// and choices, the tutorial, the first open ending at the route's end and its illustration, and in
// the lobby a round of its pages and popups (missions, rooms, gallery, mail, settings) between episodes. Questions are answered yes, except the quit question.
#include "engine/platform/InputScript.h"
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class App;
class Node;
}
namespace game {
class SLayer;
}

namespace soak {

class SoakPlayer {
public:
    explicit SoakPlayer(engine::App& app) : m_App(app) { }

    /// Feeds this frame's input (after Input::BeginFrame); `dt` is the frame's time.
    void Step(float dt);

    /// What was done so far, by kind ("episodes", "lobby pages", "popups", …).
    const std::map<std::string, int>& Counts() const { return m_Counts; }
    /// Decisions that found a node to tap off screen, or a screen that did not change for a long time.
    int Stalls() const { return m_Stalls; }

    /// Seconds between two decisions: about a reader's pace.
    static constexpr float kDecisionSeconds = 0.35f;
    /// A screen unchanged this long is nudged with the back key.
    static constexpr float kStallSeconds = 90.f;

private:
    void Decide();
    void DecideInLobby();
    /// Taps the first shown button of `layer` named like a closing one (Confirm, Close, …).
    bool TapClosingButton(game::SLayer* layer);
    /// Queues a tap on `node` (by its path); false when it is not on screen.
    bool Tap(const engine::Node* node);
    void TapAt(float x, float y);
    void Back();
    void Type(const std::string& text);
    void Play(std::vector<engine::InputCommand> commands);
    void Count(const std::string& what) { ++m_Counts[what]; }

    engine::App& m_App;
    std::unique_ptr<engine::InputScriptPlayer> m_Input;
    /// Commands of this decision, played once the current ones end.
    std::vector<engine::InputCommand> m_Queue;
    float m_UntilDecision { 1.f };
    float m_SameScreenSeconds { 0 };
    std::string m_Screen;
    int m_LobbyStep { 0 };
    bool m_WasInEpisode { false };
    std::map<std::string, int> m_Counts;
    int m_Stalls { 0 };
};

}
