#pragma once
// Tween: the common clock of TweenPosition and TweenAlpha. Runs from its start to its end over
// m_Duration seconds after m_Delay seconds (forward), or back (reverse), eased, then stops and calls
// its finished listeners and bindings. Unscaled time by default, so a paused game still animates.
#include "engine/core/Enum.h"
#include "engine/scene/Component.h"
#include "engine/templates/MethodBinding.h"
#include <functional>
#include <vector>

namespace engine {

QUILL_ENUM(Easing, Linear, EaseIn, EaseOut, EaseInOut)

/// The eased value of a linear progress t in [0, 1].
float Ease(Easing easing, float t);

class Tween : public Component {
    QUILL_CLASS(Tween, Component)
    QUILL_FIELDS(m_Duration, m_Delay, m_Easing, m_PlayOnStart, m_IgnoreTimeScale, m_OnFinished)
public:
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    /// Starts (after the delay) from where the tween is now towards the end of that direction.
    void Play(bool forward);
    /// Jumps to the start of a direction (progress 0 forward, 1 reverse) and applies it, not playing.
    void ResetToBeginning(bool forward = true);
    /// Applies a linear progress in [0, 1] at once.
    void Sample(float progress);
    bool IsPlaying() const { return m_Playing; }
    float Progress() const { return m_Progress; }
    void SetDuration(float seconds) { m_Duration = seconds; }
    void SetDelay(float seconds) { m_Delay = seconds; }
    void SetEasing(Easing easing) { m_Easing = easing; }
    void AddFinishedListener(std::function<void()> f) { m_FinishedListeners.push_back(std::move(f)); }

protected:
    /// Applies the eased value (0 at the start, 1 at the end; beyond for overshooting easings).
    virtual void Apply(float eased) = 0;
    void Start() override;
    void Update() override;

private:
    float m_Duration { 1 };
    float m_Delay { 0 };
    Easing m_Easing { Easing::Linear };
    bool m_PlayOnStart { false };
    bool m_IgnoreTimeScale { true };
    std::vector<MethodBinding> m_OnFinished;

    std::vector<std::function<void()>> m_FinishedListeners;
    float m_Progress { 0 };
    float m_DelayLeft { 0 };
    bool m_Forward { true };
    bool m_Playing { false };
};

}
