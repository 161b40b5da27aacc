#pragma once
// UIAdStandIn: the screen that stands where a rewarded advertisement would play, so a tester sees when
// one runs. It shows for m_Duration seconds of real time (a video closed early: for m_CloseAt of it),
// then closes itself and reports how it ended. The back key does nothing while it shows, as with a
// real advertisement.
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "shell/SLayer.h"
#include <functional>

namespace game {

class UIAdStandIn : public SLayer {
    QUILL_CLASS(UIAdStandIn, SLayer)
    QUILL_FIELDS(m_Duration, m_CloseAt, m_LabelOfTitle, m_WidgetOfProgress, m_ProgressWidth)
public:
    static constexpr std::string_view kPREFAB_PATH = "Prefabs/UI/Common/UIAdStandIn";
    /// Local text of the title ("Advertisement").
    static constexpr int32_t kTEXT_TITLE = 10091;

    float m_Duration { 2.0f };
    /// Part of the duration after which a video closed early closes.
    float m_CloseAt { 0.4f };
    engine::Ref<engine::Label> m_LabelOfTitle;
    /// The bar that fills while the stand-in plays.
    engine::Ref<engine::Widget> m_WidgetOfProgress;
    float m_ProgressWidth { 480 };

    void Initialization() override;
    /// Plays to the end (`watched`) or closes early, then runs `ended` once, after the screen is gone.
    void Play(bool watched, std::function<void()> ended);

protected:
    void Update() override;

private:
    bool m_IsPlaying { false };
    bool m_IsWatched { true };
    float m_Time { 0 };
    std::function<void()> m_Ended;
};

}
