#pragma once
// UIEpisodeRewardPopup: the offer to collect a main episode's gem reward, plainly or multiplied by
// watching an advertisement. The plain button appears only after a short delay, so the offer of the
// advertisement is seen first. Opened by a caller while the record has a collectable episode reward.
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Label.h"
#include "shell/SLayer.h"
#include <optional>

namespace game {

class UIEpisodeRewardPopup : public SLayer {
    QUILL_CLASS(UIEpisodeRewardPopup, SLayer)
    QUILL_FIELDS(m_DelayForConfirmBtn, m_LabelOfTitle, m_LabelOfAdButton, m_RootOfConfirmButton, m_LabelOfConfirm)
    QUILL_METHODS(OnTouchConfirm, OnTouchAd)
public:
    static constexpr int32_t kTITLE_FORMAT = 1080;
    static constexpr int32_t kAD_REWARD_FORMAT = 1028;
    static constexpr int32_t kCONFIRM_FORMAT = 1083;

    float m_DelayForConfirmBtn { 2 };
    engine::Ref<engine::Label> m_LabelOfTitle;
    engine::Ref<engine::Label> m_LabelOfAdButton;
    engine::Ref<engine::Node> m_RootOfConfirmButton;
    engine::Ref<engine::Label> m_LabelOfConfirm;

    /// Texts from the record's reward scene and the VALUE table; the plain button waits.
    void Initialization() override;
    /// Collects the plain reward, then closes.
    void OnTouchConfirm();
    /// Collects the multiplied reward after a watched advertisement, then closes; otherwise stays.
    void OnTouchAd();
    void DisposeObject() override;

protected:
    void Update() override;

private:
    /// Seconds since opening while the plain button still waits.
    std::optional<float> m_Routine;
};

}
