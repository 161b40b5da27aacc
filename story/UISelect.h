#pragma once
// UISelect: the game's choice screen. Offers the answers of a choice step below the dialogue, pushes
// multi-line answers apart, offers the hint when every answer is free and some raise favour, tells of
// answers that open an illustration, runs the time limit of a timed choice and answers by itself when
// it runs out. In a replay it passes the choice at once along the answer of the recorded clear.
// Lifetime: opened once per episode by the story manager (hidden), shown for each choice step.
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Label.h"
#include "story/UISelectSlot.h"
#include "story_engine/UIBaseSelect.h"
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

class UISelect : public UIBaseSelect {
    QUILL_CLASS(UISelect, UIBaseSelect)
    QUILL_FIELDS(m_RootOfHint, m_TipObject, m_TipEnableTime, m_DistanceToTalkBox, m_RootOfPayCutSceneTip,
        m_LabelOfPayCutSceneTip, kDEFAULT_LABEL_SIZE_Y)
    QUILL_METHODS(OnTouchHint)
public:
    QUILL_NESTED_ENUM_VALUES(kNOTIFY, (TimeOut, 0), (ShowHint, 1))
    /// Reward types of a choice row.
    static constexpr int32_t kREWARD_FAVOR = 1;
    static constexpr int32_t kREWARD_ILLUST = 2;
    static constexpr int32_t kTEXT_CUTSCENE_TIP_MSG = 1517;
    /// Each shown answer's node is named this plus its place from the top ("Answer1"), so an input
    /// script reaches it by node path.
    static constexpr std::string_view kANSWER_NODE_NAME = "Answer";

    /// The hint button.
    engine::Ref<engine::Node> m_RootOfHint;
    /// The tip beside the hint button, shown for m_TipEnableTime seconds.
    engine::Ref<engine::Node> m_TipObject;
    float m_TipEnableTime { 3 };
    /// Vertical offset of the choice from the dialogue screen.
    float m_DistanceToTalkBox { 0 };
    engine::Ref<engine::Node> m_RootOfPayCutSceneTip;
    engine::Ref<engine::Label> m_LabelOfPayCutSceneTip;
    /// The height of a one-line answer label.
    float kDEFAULT_LABEL_SIZE_Y { 30 };

    void UpdateUI(const std::vector<VNSelectData>& list, float timeLimit) override;
    /// Stops the tip, closes the countdown, returns the answers and hides.
    void Hide() override;
    void Notify(const engine::EnumCode& code) override;
    /// The hint button: spends a hint and shows which answers raise favour, or offers hints.
    void OnTouchHint();
    /// Every answer that raises favour shows whose; the hint button goes.
    void ShowHint();
    /// Takes the answer of `slot` as if the player had touched it.
    void OnSelect(UISelectSlot* slot);
    /// The answer a time-out takes among `rows`: the first with the smallest first reward, or the
    /// first answer when none has rewards or all with rewards tie.
    static size_t PickTimeOut(const std::vector<VNSelectData>& rows);

protected:
    void ShowTimeLimit(float timeLimit) override;
    void Update() override;

private:
    void LayOut();
    void ShowTip();
    void StopTip();

    std::optional<float> m_TipEnableRoutine;
};

}
