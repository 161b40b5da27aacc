#pragma once
// UIMissionChange: the popup that rerolls the mission before it starts, by an advertisement (after the
// shared advertisement cool-down) or for gems. Its advertisement label counts the cool-down down once per
// whole second of frame time.
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Label.h"
#include "shell/ListenerList.h"
#include "shell/SLayer.h"
#include <optional>

namespace game {

class UIMissionChange : public SLayer {
    QUILL_CLASS(UIMissionChange, SLayer)
    QUILL_FIELDS(m_LabelOfAd, m_LabelOfCash)
    QUILL_METHODS(OnTouchAd, OnTouchCash, OnTouchClose)
public:
    static constexpr int32_t kTEXT_RELOAD_WITH_AD = 1214;

    engine::Ref<engine::Label> m_LabelOfAd;
    engine::Ref<engine::Label> m_LabelOfCash;
    /// Seconds of advertisement cool-down left (negative when none).
    double m_RemainTime { 0 };
    float m_Tick { 0 };
    double m_PauseTime { 0 };

    void Initialization() override;
    void OnTouchAd();
    void OnTouchCash();
    void OnTouchClose() { OnEscapeEvent(); }
    void OnEscapeEvent() override;
    void DisposeObject() override;

protected:
    /// Counts after every Update of the frame, so the game clock has already taken this frame's time.
    void LateUpdate() override;

private:
    void UpdateAdLabel();
    void RequestChange(bool isShowAd);

    std::optional<ListenerList<bool>::Id> m_FocusListener;
};

}
