#pragma once
// UIRewardedAd: the daily free-gems button of the lobby's navigation bar. Watching an advertisement
// grants the day's gems, then the button counts the cool-down down once per whole second of the game
// clock until it offers the advertisement again. The cool-down lives in the record (AD.SHOP_AD_EDDT).
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Label.h"
#include "shell/SObject.h"
#include <cstdint>
#include <string_view>

namespace game {

class UIRewardedAd : public SObject {
    QUILL_CLASS(UIRewardedAd, SObject)
    QUILL_FIELDS(m_LabelOfAds, m_LabelOfTag, m_RootOfAdRedDot, m_RootOfAdTag, m_ColorOfWaiting, m_ColorOfDefault)
    QUILL_METHODS(OnTouch)
public:
    static constexpr int32_t kTEXT_WATCH_AD = 1002;
    static constexpr int32_t kTEXT_GET_GEM = 1028;
    static constexpr int32_t kTEXT_WAIT = 5020;

    engine::Ref<engine::Label> m_LabelOfAds;
    engine::Ref<engine::Label> m_LabelOfTag;
    engine::Ref<engine::Node> m_RootOfAdRedDot;
    engine::Ref<engine::Node> m_RootOfAdTag;
    engine::Color m_ColorOfWaiting { 0.55f, 0.55f, 0.6f, 1 };
    engine::Color m_ColorOfDefault { 1, 1, 1, 1 };

    /// The reward tag and the cool-down read again from the record and the game clock.
    void UpdateRewardedAd();
    /// Offers the advertisement, or says to wait while the cool-down runs.
    void OnTouch();
    static int32_t GetAdReward();
    static int32_t GetAdDelay();

    /// Seconds left of the cool-down as shown; whether the countdown runs.
    int64_t RemainSeconds() const { return m_RemainAdDT; }
    bool IsCounting() const { return m_IsCheckAdDT; }
    void DisposeObject() override { }

protected:
    void Awake() override { UpdateRewardedAd(); }
    /// While counting, the seconds left are read from the game clock; the display changes once per
    /// whole second (also right after the app comes back to the front).
    void Update() override;

private:
    void UpdateDisplay();
    int64_t SecondsLeft() const;

    int64_t m_RemainAdDT { 0 };
    bool m_IsCheckAdDT { false };
};

}
