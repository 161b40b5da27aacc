#pragma once
// Input of the current frame: pointer, touches, the back key, focus and text. Fed once a frame by the
// platform (SDL events) or by an input script, read by the UI event system and the game.
// Positions are screen pixels of the device screen, origin top-left.
#include "engine/core/Math.h"
#include <string>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int FingerId { 0 };
    Vec2 Position;
    Vec2 DeltaPosition;
    TouchPhase Phase { TouchPhase::Began };
};

struct InputState {
    bool Down { false }, Held { false }, Up { false };
    Vec2 Position;
    std::vector<Touch> Touches;
    bool BackDown { false };
    std::string Text;
    bool Backspace { false }, Return { false };
    int Focus { 0 };
    bool HasFocus { true };
    bool Activity { false };
    Vec2 LastPosition;
};

class Input {
public:
    // ---- reading ---------------------------------------------------------------------------------
    static bool PointerDown() { return s.Down; }        ///< went down this frame
    static bool PointerHeld() { return s.Held; }        ///< is down (including the frame it went down)
    static bool PointerUp() { return s.Up; }            ///< was released this frame
    static Vec2 PointerPosition() { return s.Position; }
    static const std::vector<Touch>& Touches() { return s.Touches; }
    static int TouchCount() { return int(s.Touches.size()); }
    static bool BackKeyDown() { return s.BackDown; }    ///< the device back key (Escape) this frame
    /// Text typed this frame (UTF-8), and whether Backspace / Return were pressed.
    static const std::string& TextTyped() { return s.Text; }
    static bool BackspacePressed() { return s.Backspace; }
    static bool ReturnPressed() { return s.Return; }
    /// Focus changes this frame: +1 gained, −1 lost, 0 none.
    static int FocusChange() { return s.Focus; }
    static bool HasFocus() { return s.HasFocus; }
    /// Whether any input arrived this frame (the loop redraws or keeps waiting on it).
    static bool AnyActivity() { return s.Activity; }

    // ---- feeding (platform, input scripts, tests) ------------------------------------------------
    /// Starts a new frame: clears the one-frame flags, keeps what is held.
    static void BeginFrame();
    static void FeedPointerDown(Vec2 position);
    static void FeedPointerMove(Vec2 position);
    static void FeedPointerUp(Vec2 position);
    static void FeedBackKey();
    static void FeedText(const std::string& utf8);
    static void FeedBackspace();
    static void FeedReturn();
    static void FeedFocus(bool gained);
    /// Forgets everything held (the engine's input reset, e.g. when a screen swallows a gesture).
    static void Reset();

private:
    static inline InputState s;
};

}
