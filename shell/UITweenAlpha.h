#pragma once
// UITweenAlpha: fades a widget's alpha between two values, once, in a loop or back and forth, after an
// optional start delay. Enabling it (or ResetToPlay) starts it from the beginning.
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Widget.h"
#include "shell/SObject.h"

namespace game {

class UITweenAlpha : public SObject {
    QUILL_CLASS(UITweenAlpha, SObject)
    QUILL_FIELDS(m_To, m_From, m_Type, m_During, m_StartDelay, m_Widget)
public:
    QUILL_NESTED_ENUM(kTYPE, Once, Loop, PingPong)

    float m_To { 1 };
    float m_From { 0 };
    kTYPE m_Type { kTYPE::Once };
    /// Seconds of one pass.
    float m_During { 1 };
    /// Seconds to wait before the first pass.
    float m_StartDelay { 0 };
    /// The faded widget; the one on this node when unset.
    engine::Ref<engine::Widget> m_Widget;
    float m_PlayTime { 0 };
    /// The current pass runs from To back to From (PingPong).
    bool m_IsReverse { false };
    /// True while the start delay is pending.
    bool m_IsEndStartDelay { false };

    /// Restarts: play time 0, forward, the start delay pending; enables the component.
    void ResetToPlay();
    float From() const { return m_From; }
    void SetFrom(float v) { m_From = v; }
    float To() const { return m_To; }
    void SetTo(float v) { m_To = v; }
    float During() const { return m_During; }
    void SetDuring(float v) { m_During = v; }
    float StartDelay() const { return m_StartDelay; }
    void SetStartDelay(float v) { m_StartDelay = v; }

    /// Stops the fade where it is.
    void DisposeObject() override { SetEnabled(false); }

protected:
    void Awake() override;
    void OnEnable() override { Restart(); }
    void Update() override;

private:
    void Restart();
};

}
