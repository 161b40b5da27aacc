/*
 * Reads a text script of user actions and plays it back as if a person were at the screen.
 * ParseInputScript checks the whole text up front, so a malformed line is reported before anything
 * runs. InputScriptPlayer then walks the resulting list: the frame loop calls Step once per frame,
 * and commands feed Input, wait or ask for a screenshot. Progress within a command lives in a few
 * counters that must be back at their idle values before m_Index moves on, since later commands
 * reuse them.
 */
#include "engine/platform/InputScript.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include <cstdlib>
#include <fmt/format.h>
#include <sstream>

namespace engine {

namespace {

// Splits a line into words; "quoted text" is one word (with \" and \\ escapes).
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error)
{
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        // A # starts a comment only where a word would start, so shot#1.png stays whole. Quotes
        // likewise open a quoted text only at the start of a word.
        if (line[i] == '#')
            break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                // A backslash takes the next character as it is, whichever it is, so an escaped
                // quote does not close the word.
                if (c == '\\' && i < line.size()) {
                    word += line[i++];
                    continue;
                }
                if (c == '"') {
                    closed = true;
                    break;
                }
                word += c;
            }
            if (!closed) {
                error = "unclosed quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                word += line[i++];
        }
        words.push_back(word);
    }
    return true;
}

bool ParseNumber(const std::string& word, float& out)
{
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    // Checking *end refuses half-read words such as 12px; an empty word would pass that check,
    // hence the first test. The out parameter is written even on failure.
    return !word.empty() && *end == 0;
}

// "0.5s" → seconds; "12" → frames.
bool ParseDuration(const std::string& word, InputCommand& c)
{
    if (!word.empty() && word.back() == 's') {
        float s;
        if (!ParseNumber(word.substr(0, word.size() - 1), s) || s < 0)
            return false;
        c.CommandKind = InputCommand::Kind::WaitSeconds;
        c.Seconds = s;
        return true;
    }
    char* end = nullptr;
    long n = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end || n < 0 || n > 100000000)
        return false;
    c.CommandKind = InputCommand::Kind::WaitFrames;
    c.Frames = int(n);
    return true;
}

bool ParsePoint(const std::vector<std::string>& w, size_t at, Vec2& out)
{
    return w.size() > at + 1 && ParseNumber(w[at], out.x) && ParseNumber(w[at + 1], out.y);
}

}

std::optional<std::vector<InputCommand>> ParseInputScript(const std::string& text, const std::string& fileName, std::string& error)
{
    std::vector<InputCommand> commands;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    auto fail = [&](const std::string& what) {
        error = fmt::format("input script {} line {}: {}", fileName, lineNumber, what);
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        // getline leaves the carriage return of a Windows line ending, which would stick to the
        // last word and spoil its number.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> w;
        std::string splitError;
        if (!SplitWords(line, w, splitError))
            return fail(splitError);
        if (w.empty())
            continue;
        InputCommand c;
        c.Line = lineNumber;
        const std::string& verb = w[0];
        using K = InputCommand::Kind;
        // A node path may contain spaces: the rest of the line after '@'.
        auto readNodePath = [&] {
            // Cut from the raw line because SplitWords has already broken the path at its spaces:
            // tap @Menu/Play Button gives Menu/Play Button. Surrounding quotes are dropped
            // afterwards.
            c.NodePath = line.substr(line.find('@') + 1);
            while (!c.NodePath.empty() && (c.NodePath.back() == ' ' || c.NodePath.back() == '\t'))
                c.NodePath.pop_back();
            if (c.NodePath.size() >= 2 && c.NodePath.front() == '"' && c.NodePath.back() == '"')
                c.NodePath = c.NodePath.substr(1, c.NodePath.size() - 2);
            return !c.NodePath.empty();
        };
        const bool atNode = w.size() >= 2 && w[1].rfind('@', 0) == 0;
        if (verb == "wait" && atNode) {
            c.CommandKind = K::WaitNode;
            if (!readNodePath())
                return fail("wait @ needs a node path");
        } else if (verb == "wait") {
            if (w.size() != 2 || !ParseDuration(w[1], c))
                return fail("wait takes a frame count, seconds such as 0.5s or @node/path");
        } else if (verb == "tap") {
            c.CommandKind = K::Tap;
            if (atNode) {
                if (!readNodePath())
                    return fail("tap @ needs a node path");
            } else if (w.size() != 3 || !ParsePoint(w, 1, c.From))
                return fail("tap takes x y in pixels or @node/path");
        } else if (verb == "press" || verb == "move" || verb == "release") {
            c.CommandKind = verb == "press" ? K::Press : verb == "move" ? K::Move : K::Release;
            if (w.size() != 3 || !ParsePoint(w, 1, c.From))
                return fail(verb + " takes x y in pixels");
        } else if (verb == "drag") {
            c.CommandKind = K::Drag;
            // The duration goes into a scratch command: ParseDuration sets CommandKind, which
            // would overwrite Drag, and the kind it reports lets a plain frame count be refused.
            InputCommand d;
            if (w.size() != 6 || !ParsePoint(w, 1, c.From) || !ParsePoint(w, 3, c.To) || !ParseDuration(w[5], d) || d.CommandKind != K::WaitSeconds)
                return fail("drag takes x0 y0 x1 y1 and a duration such as 0.3s");
            c.Seconds = d.Seconds;
        } else if (verb == "back" || verb == "quit") {
            if (w.size() != 1)
                return fail(verb + " takes nothing");
            c.CommandKind = verb == "back" ? K::Back : K::Quit;
        } else if (verb == "text") {
            if (w.size() != 2)
                return fail("text takes one \"quoted\" text");
            c.CommandKind = K::Text;
            c.Text = w[1];
        } else if (verb == "key") {
            if (w.size() != 2 || (w[1] != "backspace" && w[1] != "return"))
                return fail("key takes backspace or return");
            c.CommandKind = K::Key;
            c.Text = w[1];
        } else if (verb == "focus") {
            if (w.size() != 2 || (w[1] != "lost" && w[1] != "gained"))
                return fail("focus takes lost or gained");
            c.CommandKind = K::Focus;
            c.Text = w[1];
        } else if (verb == "screenshot") {
            if (w.size() != 2)
                return fail("screenshot takes a file name");
            c.CommandKind = K::Screenshot;
            c.Text = w[1];
        } else
            return fail("unknown command " + verb);
        commands.push_back(std::move(c));
    }
    return commands;
}

// Either callback may be empty: without a locator, node waits time out and node taps are errors;
// without a screenshot taker, screenshots are errors.
InputScriptPlayer::InputScriptPlayer(std::vector<InputCommand> commands, NodeLocator locator, ScreenshotTaker screenshots)
    : m_Commands(std::move(commands))
    , m_Locator(std::move(locator))
    , m_Screenshots(std::move(screenshots))
{
}

// Handles the commands that are a single Input call. False means a kind that Step carries out
// itself.
bool InputScriptPlayer::RunInstant(const InputCommand& c)
{
    using K = InputCommand::Kind;
    switch (c.CommandKind) {
    case K::Press: Input::FeedPointerDown(c.From); return true;
    case K::Move: Input::FeedPointerMove(c.From); return true;
    case K::Release: Input::FeedPointerUp(c.From); return true;
    case K::Back: Input::FeedBackKey(); return true;
    case K::Text: Input::FeedText(c.Text); return true;
    case K::Key:
        c.Text == "backspace" ? Input::FeedBackspace() : Input::FeedReturn();
        return true;
    case K::Focus: Input::FeedFocus(c.Text == "gained"); return true;
    default: return false;
    }
}

// Returns true when a command has used up this frame, false when the script is over. Inside the
// loop, continue means the command cost no time and the next starts in the same frame. False comes
// one call after the last command that took a frame, so the input it fed still gets its scene
// frame in App::Run.
bool InputScriptPlayer::Step(float frameSeconds)
{
    using K = InputCommand::Kind;
    while (!m_Quit && m_Index < m_Commands.size()) {
        const InputCommand& c = m_Commands[m_Index];
        switch (c.CommandKind) {
        case K::WaitFrames:
            // A negative count means the wait has not begun. With wait 2, this frame leaves 1, the
            // next leaves 0 and moves on, so two frames pass; wait 0 passes none.
            if (m_FramesLeft < 0)
                m_FramesLeft = c.Frames;
            if (m_FramesLeft == 0) {
                m_FramesLeft = -1;
                ++m_Index;
                continue;
            }
            if (--m_FramesLeft == 0) {
                m_FramesLeft = -1;
                ++m_Index;
            }
            return true;
        case K::WaitSeconds:
            if (m_SecondsLeft < 0)
                m_SecondsLeft = c.Seconds;
            if (m_SecondsLeft <= 0) {
                m_SecondsLeft = -1;
                ++m_Index;
                continue;
            }
            m_SecondsLeft -= frameSeconds;
            // The margin absorbs float rounding: 0.5 s in steps of 0.1 must end after five frames,
            // not spend a sixth on a tiny remainder.
            if (m_SecondsLeft <= 1e-6f) {
                m_SecondsLeft = -1;
                ++m_Index;
            }
            return true;
        case K::WaitNode:
            if (m_SecondsLeft < 0)
                m_SecondsLeft = kNodeWaitSeconds;
            // Looked up before time is taken off, so a node already on screen costs no frame.
            // m_SecondsLeft is shared with timed waits and goes back to -1 for the next one.
            if (m_Locator && m_Locator(c.NodePath)) {
                m_SecondsLeft = -1;
                ++m_Index;
                continue;
            }
            m_SecondsLeft -= frameSeconds;
            if (m_SecondsLeft <= 0) {
                // A timeout is counted and the script goes on; App::Run turns a non-zero count
                // into exit status 1.
                Log::Error("input script line {}: node \"{}\" did not come on screen within {} s", c.Line, c.NodePath, kNodeWaitSeconds);
                ++m_Errors;
                m_SecondsLeft = -1;
                ++m_Index;
            }
            return true;
        case K::Tap:
            // Down in one frame and up in the next, as a finger does: the UI sees a press, then a click.
            if (!m_TapRelease) {
                if (!c.NodePath.empty()) {
                    auto at = m_Locator ? m_Locator(c.NodePath) : std::nullopt;
                    if (!at) {
                        Log::Error("input script line {}: node \"{}\" is not on screen", c.Line, c.NodePath);
                        ++m_Errors;
                        ++m_Index;
                        continue;
                    }
                    // The point is kept so that the release lands where the press did, even if the
                    // node moves in between.
                    m_TapAt = *at;
                } else
                    m_TapAt = c.From;
                Input::FeedPointerDown(m_TapAt);
                m_TapRelease = true;
                return true;
            }
            Input::FeedPointerUp(m_TapAt);
            m_TapRelease = false;
            ++m_Index;
            return true;
        case K::Drag: {
            // The first frame only presses. m_TapRelease, shared with Tap, says the pointer is
            // down. For drag 0 0 100 0 0.5s at 0.25 s a frame: press at x 0, move to 50, release
            // at 100.
            if (m_DragElapsed == 0 && !m_TapRelease) {
                Input::FeedPointerDown(c.From);
                m_TapRelease = true;
                m_DragElapsed = 1e-9f;
                return true;
            }
            m_DragElapsed += frameSeconds;
            // A zero duration would divide by zero; it goes straight to the end, giving a press
            // and then a release.
            float t = c.Seconds > 0 ? std::min(1.f, m_DragElapsed / c.Seconds) : 1.f;
            Vec2 p = c.From + (c.To - c.From) * t;
            if (t < 1) {
                Input::FeedPointerMove(p);
                return true;
            }
            Input::FeedPointerUp(c.To);
            m_TapRelease = false;
            m_DragElapsed = 0;
            ++m_Index;
            return true;
        }
        case K::Screenshot:
            // Costs no frame: the picture shows the scene as the frames run so far left it.
            if (!m_Screenshots || !m_Screenshots(c.Text)) {
                Log::Error("input script line {}: could not write screenshot {}", c.Line, c.Text);
                ++m_Errors;
            }
            ++m_Index;
            continue;
        case K::Quit:
            m_Quit = true;
            return false;
        default:
            // One event per frame, so a press and a release on adjacent lines fall in separate
            // frames.
            RunInstant(c);
            ++m_Index;
            return true;
        }
    }
    return false;
}

}
