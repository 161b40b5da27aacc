#include "story/UISelect.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/GameCodes.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/GameManager.h"
#include "shell/PopupManager.h"
#include "story/StoryLinks.h"
#include "story/StoryManager.h"
#include "story/UISelectTimer.h"
#include "story_engine/UIBaseScript.h"
#include "text/TextManager.h"
#include <algorithm>

namespace game {

QUILL_REGISTER_COMPONENT(UISelect)

namespace {

// Gives null for an empty reference or another slot class, so callers test the result.
UISelectSlot* AsSlot(const engine::Ref<UIBaseSelectSlot>& slot) { return dynamic_cast<UISelectSlot*>(slot.Get()); }

// Only the quantity counts, so a row that asks for an advertisement with quantity 0 is free too.
bool IsFree(const VNSelectData& row) { return row.PAY.NEED_QTY == 0; }

/// The rows the episode can follow: an answer whose button or branch step is missing is logged and
/// left out, so the player is never offered a way that leads nowhere.
std::vector<VNSelectData> PlayableRows(const std::vector<VNSelectData>& list)
{
    std::vector<VNSelectData> rows;
    StoryManager* story = StoryManager::Instance();
    for (const VNSelectData& row : list) {
        // BUTTON_INDEX is the step whose text the button shows, and the branch starts one step
        // later: a row with 40 needs both 40 and 41.
        if (story->HasStep(row.BUTTON_INDEX) && story->HasStep(row.BUTTON_INDEX + 1))
            rows.push_back(row);
        else
            engine::Log::Error("UISelect::UpdateUI - answer {} of choice group {} points at step {} or {}, which the episode "
                               "lacks; the answer is left out",
                row.SELECT_INDEX, row.GROUP_CODE, row.BUTTON_INDEX, row.BUTTON_INDEX + 1);
    }
    return rows;
}

}

void UISelect::UpdateUI(const std::vector<VNSelectData>& list, float timeLimit)
{
    StoryManager* story = StoryManager::Instance();
    if (story->IsReplay()) {
        DataManager* data = DataManager::Instance();
        const DirectionData* playing = story->GetCurrentDirectionData();
        for (const VNSelectData& row : list) {
            if (!playing || !data->IsSelectedIndex(playing->INDEX, row.SELECT_INDEX))
                continue;
            Hide();
            story->MoveToSelect(story->GetCurrentIndex(), row.BUTTON_INDEX + 1);
            return;
        }
    }
    const std::vector<VNSelectData> rows = PlayableRows(list);
    UIBaseSelect::UpdateUI(rows, timeLimit);
    for (size_t i = 0; i < m_List.size(); ++i)
        m_List[i]->CacheGameObject()->SetName(std::string(kANSWER_NODE_NAME) + std::to_string(i + 1));
    LayOut();

    const bool allFree = std::all_of(rows.begin(), rows.end(), IsFree);
    const bool anyReward = std::any_of(rows.begin(), rows.end(), [](const VNSelectData& r) { return !r.REWARD.empty(); });
    if (engine::Node* hint = m_RootOfHint.Get())
        hint->SetActive(allFree && anyReward);
    if (allFree && anyReward)
        ShowTip();
    else
        StopTip();

    const bool illust = std::any_of(rows.begin(), rows.end(), [](const VNSelectData& r) {
        return std::any_of(r.REWARD.begin(), r.REWARD.end(), [](const VNRewardData& w) { return w.TYPE == kREWARD_ILLUST; });
    });
    if (engine::Node* tip = m_RootOfPayCutSceneTip.Get())
        tip->SetActive(illust);
    if (illust)
        if (engine::Label* label = m_LabelOfPayCutSceneTip.Get())
            label->SetText(TextManager::Instance().GetBundleText(kTEXT_CUTSCENE_TIP_MSG));

    for (const auto& slot : m_List)
        if (UISelectSlot* s = AsSlot(slot))
            s->UpdateButtonMotion();
    // The choice waits for the player, not for an effect.
    m_IsEnableDirection = false;
}

void UISelect::LayOut()
{
    // Each slot moves down by the extra height of those above it. With label heights 30, 60, 30
    // and a default of 30, the shifts are 0, 0 and 30. A shorter label makes the term negative and
    // pulls the later slots up. The shift is added to the present position, so a second call on
    // the same layout would add it again.
    float offset = 0;
    for (const auto& slot : m_List) {
        engine::Node* node = slot->CacheTransform();
        engine::Vec3 p = node->LocalPosition();
        node->SetLocalPosition({ p.x, p.y - offset, p.z });
        if (UISelectSlot* s = AsSlot(slot)) {
            const float height = s->LabelSizeY();
            if (height != kDEFAULT_LABEL_SIZE_Y)
                offset += height - kDEFAULT_LABEL_SIZE_Y;
        }
    }
    // Follows the dialogue screen's present height, and stays 0 when there is no UI root or no
    // dialogue screen under it.
    float y = 0;
    if (engine::Node* root = GameManager::Instance()->GetUIRoot())
        if (auto* talk = root->GetComponentInChildren<UIBaseScript>())
            y = talk->CacheTransform()->LocalPosition().y + m_DistanceToTalkBox;
    CacheTransform()->SetLocalPosition({ 0, y, 0 });
}

void UISelect::ShowTip()
{
    if (engine::Node* tip = m_TipObject.Get())
        tip->SetActive(true);
    // A value means the tip is counting and an empty optional means it is not, so zero is a valid
    // start. Calling again restarts the count.
    m_TipEnableRoutine = 0.f;
}

void UISelect::StopTip()
{
    m_TipEnableRoutine.reset();
    if (engine::Node* tip = m_TipObject.Get())
        tip->SetActive(false);
}

void UISelect::Update()
{
    UIBaseSelect::Update();
    if (!m_TipEnableRoutine)
        return;
    *m_TipEnableRoutine += engine::Time::DeltaTime();
    if (*m_TipEnableRoutine >= m_TipEnableTime)
        StopTip();
}

void UISelect::ShowTimeLimit(float timeLimit)
{
    // Zero marks a choice without a time limit.
    if (timeLimit == 0)
        return;
    GameManager::Instance()->Push<UISelectTimer>([timeLimit](UISelectTimer* timer) { timer->UpdateUI(timeLimit); },
        Constants::kPREFAB_UI_STORY_SELECT_TIMER);
}

void UISelect::Hide()
{
    StopTip();
    // The countdown is a screen of its own, so it has to be popped here or it would outlast the
    // choice.
    if (UISelectTimer* timer = UISelectTimer::Open())
        GameManager::Instance()->Pop(timer);
    UIBaseSelect::Hide();
}

void UISelect::Notify(const engine::EnumCode& code)
{
    // A code from another enum becomes -1, which matches no case and is ignored.
    switch (code.As<kNOTIFY>().value_or(kNOTIFY(-1))) {
    case kNOTIFY::TimeOut: {
        // The rows are gathered from the slots in order, so the index PickTimeOut returns also
        // fits m_List. Without slots nothing is taken.
        std::vector<VNSelectData> rows;
        for (const auto& slot : m_List)
            rows.push_back(slot->GetData());
        if (!rows.empty())
            OnSelect(AsSlot(m_List[PickTimeOut(rows)]));
        break;
    }
    case kNOTIFY::ShowHint:
        ShowHint();
        break;
    }
}

size_t UISelect::PickTimeOut(const std::vector<VNSelectData>& rows)
{
    std::optional<size_t> smallest;
    // The strict comparison keeps the first of equal quantities. First rewards of 5, none and 2
    // give index 2.
    for (size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].REWARD.empty() && (!smallest || rows[i].REWARD.front().QTY < rows[*smallest].REWARD.front().QTY))
            smallest = i;
    if (!smallest)
        return 0;
    const int32_t least = rows[*smallest].REWARD.front().QTY;
    // Rows without rewards do not break a tie: none, 3, 3 returns 0, the answer without a reward.
    const bool allShare = std::all_of(rows.begin(), rows.end(), [&](const VNSelectData& r) { return r.REWARD.empty() || r.REWARD.front().QTY == least; });
    return allShare ? 0 : *smallest;
}

void UISelect::OnSelect(UISelectSlot* slot)
{
    if (slot)
        slot->OnTouch();
}

void UISelect::OnTouchHint()
{
    PopupManager::PlayEffect(kSFX::CONFIRM);
    DataManager* data = DataManager::Instance();
    if (data->HasItemQty(Constants::kITEM_HINT, 1, false)) {
        engine::Ref<UISelect> self(this);
        data->ReqUseHint([self] {
            if (UISelect* s = self.Get())
                s->ShowHint();
        });
        return;
    }
    // No hint left: the installed links offer them (a warning says so while none is installed).
    if (StoryLinks* links = StoryLinks::Get("the hint offer"))
        links->OfferHints();
}

void UISelect::ShowHint()
{
    // ShowHintFace passes over answers without rewards, so it can be called on each slot.
    for (const auto& slot : m_List)
        if (UISelectSlot* s = AsSlot(slot))
            s->ShowHintFace();
    if (engine::Node* hint = m_RootOfHint.Get())
        hint->SetActive(false);
}

}
