#pragma once
// UIMission: the mission page of the lobby strip (also pushed alone from the lobby's mission button).
// The player starts the current mission, waits its fixed time (shortened by an advertisement with a
// cool-down or by gems), then claims one drawn reward; before starting, the mission can be rerolled
// (UIMissionChange). The countdowns step once per whole second of frame time, from the game clock's
// remaining seconds at each state check.
#include "data/MissionData.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "screens/UIMailRewardSlot.h"
#include "shell/ListenerList.h"
#include "shell/SLayer.h"
#include <functional>
#include <optional>
#include <queue>
#include <vector>

namespace game {

class UIMission : public SLayer {
    QUILL_CLASS(UIMission, SLayer)
    QUILL_FIELDS(m_TextureOfLocation, m_RootOfPlace, m_LabelOfPlace, m_RootOfMissionProgress, m_LabelOfMissionState,
        m_LabelOfMissionTimer, m_RootOfLocationProgress, m_SpriteOfGuage, m_LabelOfProgressPlace, m_RootOfConfirmButton,
        m_RootOfChangeButton, m_RootOfReductionButtons, m_LabelOfReductionWithCashButton, m_LabelOfReductionWithAdButton,
        m_LabelOfConfirm, m_RootOfMissionDetails, m_LabelOfNeedTime, m_RootOfRewards)
    QUILL_METHODS(OnTouchChange, OnTouchReductionWithAd, OnTouchReductionWithCash, OnTouchConfirm)
public:
    QUILL_NESTED_ENUM_VALUES(kNOTIFY, (Change, 0), (Refresh, 1))
    static constexpr float kTIME_TICK = 1;
    /// Bundle texts.
    static constexpr int32_t kTEXT_START = 1204;
    static constexpr int32_t kTEXT_CONFIRM = 1000;
    static constexpr int32_t kTEXT_REDUCTION_AD = 1206;
    static constexpr int32_t kTEXT_RUNNING = 1211;
    static constexpr int32_t kTEXT_FINISHED = 1212;
    static constexpr int32_t kTEXT_AD_FAILED = 7507;
    /// Local text: how long the mission takes, {0} = the time text.
    static constexpr int32_t kTEXT_NEED_TIME = 10300;
    /// Layout units between the centres of two reward cells.
    static constexpr float kREWARD_SPACING = 120;

    engine::Ref<engine::Texture> m_TextureOfLocation;
    engine::Ref<engine::Node> m_RootOfPlace;
    engine::Ref<engine::Label> m_LabelOfPlace;
    engine::Ref<engine::Node> m_RootOfMissionProgress;
    engine::Ref<engine::Label> m_LabelOfMissionState;
    engine::Ref<engine::Label> m_LabelOfMissionTimer;
    engine::Ref<engine::Node> m_RootOfLocationProgress;
    engine::Ref<engine::Sprite> m_SpriteOfGuage;
    engine::Ref<engine::Label> m_LabelOfProgressPlace;
    engine::Ref<engine::Node> m_RootOfConfirmButton;
    engine::Ref<engine::Node> m_RootOfChangeButton;
    engine::Ref<engine::Node> m_RootOfReductionButtons;
    engine::Ref<engine::Label> m_LabelOfReductionWithCashButton;
    engine::Ref<engine::Label> m_LabelOfReductionWithAdButton;
    engine::Ref<engine::Label> m_LabelOfConfirm;
    /// What the mission gives before it is set off: its duration and one cell per possible reward.
    engine::Ref<engine::Node> m_RootOfMissionDetails;
    engine::Ref<engine::Label> m_LabelOfNeedTime;
    engine::Ref<engine::Node> m_RootOfRewards;
    std::vector<engine::Ref<UIMailRewardSlot>> m_ListOfReward;

    float m_Tick { 0 };
    float m_AdTick { 0 };
    double m_RemainTime { 0 };
    float m_RemainAdTime { 0 };
    double m_NeedTime { 0 };
    const MissionData* m_MissionData { nullptr };
    /// 0 not started, 1 running, 2 finished.
    int32_t m_State { 0 };
    double m_PauseTime { 0 };

    void Initialization() override;
    void Show() override;
    void Notify(const engine::EnumCode& code) override;
    void CheckState();
    void OnTouchChange();
    void OnTouchReductionWithAd();
    void OnTouchReductionWithCash();
    void OnTouchConfirm();
    void DisposeObject() override;

protected:
    /// Counts after every Update of the frame, so the game clock has already taken this frame's time.
    void LateUpdate() override;

private:
    void UpdateState();
    void UpdateTimer();
    void UpdateAdButton();
    /// The duration and the possible rewards of the current mission (shown while it is not started).
    void UpdateDetails();
    void ReturnRewardCells();
    void OnFocus(bool hasFocus);

    std::optional<ListenerList<bool>::Id> m_FocusListener;
};

}
