/*
 * Folds pointer, key, text and focus events into one shared state that the class's static readers
 * return. BeginFrame has to run before a frame's Feed calls, because it clears what lasts one
 * frame: press, release, keys and text. Held, the position and HasFocus carry over to the next
 * frame. The pointer drives at most one touch, with finger id 0.
 */
#include "engine/input/Input.h"
#include <algorithm>

namespace engine {

void Input::BeginFrame()
{
    s.Down = s.Up = false;
    s.BackDown = false;
    s.Text.clear();
    s.Backspace = s.Return = false;
    s.Focus = 0;
    s.Activity = false;
    // Ended touches live for one frame; the rest become stationary until they move again.
    std::erase_if(s.Touches, [](const Touch& t) { return t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled; });
    for (auto& t : s.Touches) {
        t.Phase = TouchPhase::Stationary;
        t.DeltaPosition = {};
    }
}

void Input::FeedPointerDown(Vec2 p)
{
    // A press and release within one frame still counts as both (a quick tap).
    s.Down = true;
    s.Held = true;
    s.Position = s.LastPosition = p;
    s.Activity = true;
    s.Touches.clear();
    s.Touches.push_back({ 0, p, {}, TouchPhase::Began });
}

void Input::FeedPointerMove(Vec2 p)
{
    // A move to the same position counts as activity only while the pointer is held.
    s.Activity = s.Activity || s.Held || !(p == s.Position);
    Vec2 delta = p - s.Position;
    s.Position = p;
    for (auto& t : s.Touches) {
        if (t.Phase == TouchPhase::Ended)
            continue;
        t.DeltaPosition = t.DeltaPosition + delta;
        t.Position = p;
        // A touch that began this frame stays Began, so a move right after the press doesn't hide
        // its start.
        if (t.Phase != TouchPhase::Began)
            t.Phase = TouchPhase::Moved;
    }
}

void Input::FeedPointerUp(Vec2 p)
{
    // Moves first, while the touch can still take the release point and delta; the move skips
    // ended touches.
    FeedPointerMove(p);
    s.Up = s.Held || s.Down;
    s.Held = false;
    s.Activity = true;
    for (auto& t : s.Touches)
        t.Phase = TouchPhase::Ended;
}

void Input::FeedBackKey()
{
    s.BackDown = true;
    s.Activity = true;
}

void Input::FeedText(const std::string& utf8)
{
    s.Text += utf8;
    s.Activity = true;
}

void Input::FeedBackspace()
{
    s.Backspace = true;
    s.Activity = true;
}

void Input::FeedReturn()
{
    s.Return = true;
    s.Activity = true;
}

void Input::FeedFocus(bool gained)
{
    if (gained == s.HasFocus)
        return;
    s.HasFocus = gained;
    s.Focus = gained ? 1 : -1;
    s.Activity = true;
}

void Input::Reset()
{
    // A default state has HasFocus true, so the current value is carried over the wipe.
    bool focus = s.HasFocus;
    s = {};
    s.HasFocus = focus;
}

}
