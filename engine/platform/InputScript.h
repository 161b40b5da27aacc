#pragma once
// Input scripts: a replayable list of touches, keys, text, waits and screenshots, one command a line.
//
//   # a comment
//   wait 30                 frames
//   wait 0.5s               seconds of frame time
//   wait @UI Root/Lobby     until the node is on screen (an error after kNodeWaitSeconds of frame time)
//   tap 360 640             a press and release at screen pixels
//   tap @UI Root/Lobby/Story    the centre of a node's widget or collider on screen
//   press 100 200 / move 120 220 / release 120 220
//   drag 360 900 360 300 0.25s  press, move in a straight line over the time, release
//   back                    the device back key (Escape)
//   text "안녕"              typed text;  key backspace | key return
//   focus lost | focus gained
//   screenshot shots/a.png  write the current frame
//   quit                    end the run here
#include "engine/core/Math.h"
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct InputCommand {
    enum class Kind { WaitFrames, WaitSeconds, WaitNode, Tap, Press, Move, Release, Drag, Back, Text, Key, Focus, Screenshot, Quit };
    Kind CommandKind { Kind::WaitFrames };
    int Line { 0 };
    Vec2 From, To;
    std::string NodePath;   ///< for a tap on a node or a wait for one ("@path")
    float Seconds { 0 };
    int Frames { 0 };
    std::string Text;       ///< text, key name, focus state or screenshot file
};

/// Parses a script; on a malformed line returns none and `error` names the file and line.
std::optional<std::vector<InputCommand>> ParseInputScript(const std::string& text, const std::string& fileName, std::string& error);

/// Plays a script into engine::Input, one step per frame.
class InputScriptPlayer {
public:
    /// Where a node is on screen (its widget's or collider's centre), or none.
    using NodeLocator = std::function<std::optional<Vec2>(const std::string& path)>;
    using ScreenshotTaker = std::function<bool(const std::string& file)>;

    InputScriptPlayer(std::vector<InputCommand> commands, NodeLocator locator, ScreenshotTaker screenshots);
    /// How long "wait @path" waits for its node, in seconds of frame time.
    static constexpr float kNodeWaitSeconds = 60;

    /// Feeds this frame's input (after Input::BeginFrame). Returns false once the script has ended.
    bool Step(float frameSeconds);
    bool Finished() const { return m_Index >= m_Commands.size(); }
    /// Errors while playing (a node that is not on screen, a screenshot that failed).
    int Errors() const { return m_Errors; }

private:
    bool RunInstant(const InputCommand& c);

    std::vector<InputCommand> m_Commands;
    NodeLocator m_Locator;
    ScreenshotTaker m_Screenshots;
    size_t m_Index { 0 };
    int m_FramesLeft { -1 };
    float m_SecondsLeft { -1 };
    float m_DragElapsed { 0 };
    bool m_TapRelease { false };
    Vec2 m_TapAt;
    bool m_Quit { false };
    int m_Errors { 0 };
};

}
