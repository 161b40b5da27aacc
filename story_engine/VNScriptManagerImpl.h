#pragma once
// The operations of VNScriptManager<TClass> (a template, so they live in a header). Included by
// VNScriptManager.h only.
#include "engine/input/Input.h"
#include "shell/EnumExtension.h"
#include "shell/UtilManager.h"
#include <algorithm>
#include <cmath>

namespace game {

// ---- setting up ------------------------------------------------------------------------------------

template<class TClass> template<class T, class F> void VNScriptManager<TClass>::OpenLayer(std::string_view path, engine::Ref<F>& field)
{
    auto* gm = GameManager::Instance();
    if (!gm)
        return;
    gm->template Push<T>(path);
    T* layer = gm->template GetObject<T>();
    field = layer;
    if (!layer)
        return;
    layer->Hide();
    layer->SetEnableDirection(false);
}

template<class TClass> template<class L> void VNScriptManager<TClass>::HoldList(std::shared_ptr<L>& held, std::shared_ptr<L> list)
{
    // The table held before is emptied for whoever else holds it; the same table handed in again is
    // kept, not emptied.
    if (held && held != list)
        held->clear();
    held = std::move(list);
}

template<class TClass> void VNScriptManager<TClass>::Notify(const engine::EnumCode& code)
{
    auto notify = EnumExtension::Parse<kNOTIFY>(code);
    if (!notify)
        return;
    VNTools::ResourcePath = *notify == kNOTIFY::UseAssetBundle ? VNTools::kRESOURCE_PATH::AseetBundle : VNTools::kRESOURCE_PATH::ResourcesFolder;
}

template<class TClass> void VNScriptManager<TClass>::SetAuto(kAUTO value)
{
    m_Auto = value;
    if (value != kAUTO::None)
        m_IsTouch = false;
    OnChangedAuto();
}

// ---- touches and auto-play -------------------------------------------------------------------------

template<class TClass> void VNScriptManager<TClass>::Update()
{
    if (m_State != kSTATE::Talk && m_State != kSTATE::SelectTalk)
        return;
    if (!IsAutoOn() && engine::Input::PointerDown() && !OnTouchIgnore()) {
        m_IsTouch = true;
        auto p = engine::Input::PointerPosition();
        m_PrevTouchPos = { p.x, p.y, 0 };
    }
}

template<class TClass> void VNScriptManager<TClass>::LateUpdate()
{
    if (m_State != kSTATE::Talk && m_State != kSTATE::SelectTalk)
        return;
    if (IsAutoOn()) {
        if (OnTouchIgnore() || IsEnableDirection() || MoveToNext(false))
            return;
        // An escape the subclass passes over is no stop: auto-play reads on past it.
        if (OnEscape() && IgnoresEscape(m_EscapeType)) {
            m_EscapeType = VNStoryData::kESCAPE::None;
            if (MoveToNext(false))
                return;
        }
        SetAuto(kAUTO::None);
        return;
    }
    if (!m_IsTouch)
        return;
    // Only sideways movement cancels: players scroll their thumb up and down while reading.
    if (engine::Input::PointerHeld() && std::fabs(engine::Input::PointerPosition().x - m_PrevTouchPos.x) >= kDRAG_DISTANCE)
        m_IsTouch = false;
    if (!m_IsTouch || !engine::Input::PointerUp())
        return;
    m_IsTouch = false;
    if (OnTouchIgnore())
        return;
    if (IsEnableDirection())
        FinishDirection();
    else if (!MoveToNext(false))
        FinishEpisode(m_EscapeType, false);
}

// ---- playing ---------------------------------------------------------------------------------------

template<class TClass> void VNScriptManager<TClass>::Play(kSCRIPT_TYPE type)
{
    // A touch in progress must not reach the episode.
    engine::Input::Reset();
    m_EscapeType = VNStoryData::kESCAPE::None;
    m_Index = 0;
    m_State = kSTATE::Talk;
    m_ScriptType = type;
    MoveToNext(false);
    OnPlay();
}

template<class TClass> bool VNScriptManager<TClass>::MoveToNext(int nextIndex, bool isSkip)
{
    if (OnEscape())
        return false;
    int prevIndex = m_Index;
    m_Index = nextIndex;
    VNStoryData* step = FindStep(m_Index);
    if (!step)
        return false;
    if (m_State == kSTATE::SelectTalk) {
        const VNStoryData* prev = FindStep(prevIndex);
        m_SelectType = prev ? prev->SCRIPT.SELECT_TYPE : 0;
        if (m_SelectType == 0) {
            m_SelectType = step->SCRIPT.SELECT_TYPE;
        } else if (m_SelectType != step->SCRIPT.SELECT_TYPE) {
            // The branch has ended: jump over the lines of every other branch to the common path.
            step = FindCommonLine(m_Index);
            if (!step)
                return false;
            m_SelectType = 0;
            m_State = kSTATE::Talk;
        }
    }
    m_EscapeType = step->ESCAPE;
    UpdateData(*step, isSkip);
    return true;
}

template<class TClass> bool VNScriptManager<TClass>::MoveToSelect(int currentIndex, int nextIndex)
{
    m_State = kSTATE::SelectTalk;
    const VNStoryData* current = FindStep(currentIndex);
    const VNStoryData* next = FindStep(nextIndex);
    if (!current || !next)
        return false;
    int branch = current->SCRIPT.SELECT_TYPE;
    if (branch != 0 && branch != next->SCRIPT.SELECT_TYPE) {
        // A choice inside a branch whose answer belongs to another branch number: on to the common path.
        if (!FindCommonLine(nextIndex))
            return false;
        m_SelectType = 0;
        m_State = kSTATE::Talk;
    }
    return MoveToNext(nextIndex, false);
}

template<class TClass> VNStoryData* VNScriptManager<TClass>::FindCommonLine(int& index)
{
    for (VNStoryData* step = FindStep(index); step; step = FindStep(++index))
        if (step->SCRIPT.SELECT_TYPE == 0)
            return step;
    return nullptr;
}

// ---- showing a step --------------------------------------------------------------------------------

template<class TClass> std::function<void()> VNScriptManager<TClass>::Then(void (VNScriptManager::*stage)(VNStoryData&, bool), VNStoryData& data, bool isSkip)
{
    engine::Ref<VNScriptManager> self(this);
    uint64_t chain = m_Chain;
    VNStoryData* step = &data;
    return [self, chain, stage, step, isSkip] {
        if (self && self->m_Chain == chain)
            (self.Get()->*stage)(*step, isSkip);
    };
}

template<class TClass> void VNScriptManager<TClass>::UpdateData(VNStoryData& data, bool isSkip)
{
    ++m_Chain;
    UpdateToNext();
    PlayBGM(data.SOUND);
    if (!isSkip) {
        PlayEffect(data.SOUND);
        if (data.VIB != 0 && m_Vibration)
            UtilManager::Vibrator();
    }
    for (auto* layer : StepLayers())
        layer->Hide();
    if (data.SELECT.GROUP_CODE != 0)
        m_State = kSTATE::Select;
    if (!m_Background) {
        StageCharacter(data, isSkip);
        return;
    }
    if (IsAutoOn() && data.BG.DURATION == kLIMITED_DURATION)
        data.BG.DURATION = kDEFAULT_DURATION;
    m_Background->UpdateUI(data.BG, Then(&VNScriptManager::StageCharacter, data, isSkip));
}

template<class TClass> void VNScriptManager<TClass>::StageCharacter(VNStoryData& data, bool isSkip)
{
    if (m_ScreenEffect) {
        if (IsAutoOn() && data.SCREEN_EFFECT.DURATION == kLIMITED_DURATION)
            data.SCREEN_EFFECT.DURATION = kDEFAULT_DURATION;
        m_ScreenEffect->UpdateUI(data.SCREEN_EFFECT);
    }
    if (m_Character)
        m_Character->UpdateUI(data.CHARACTER, data.SCRIPT.NAME_CODE, Then(&VNScriptManager::StageIllust, data, isSkip));
    else
        StageIllust(data, isSkip);
}

template<class TClass> void VNScriptManager<TClass>::StageIllust(VNStoryData& data, bool isSkip)
{
    if (!m_Illust) {
        StageLine(data, isSkip);
        return;
    }
    if (IsAutoOn())
        for (auto& illust : data.ILLUST)
            if (illust.DURATION == kLIMITED_DURATION)
                illust.DURATION = kDEFAULT_DURATION;
    m_Illust->UpdateUI(data.ILLUST, Then(&VNScriptManager::StageLine, data, isSkip));
}

template<class TClass> void VNScriptManager<TClass>::StageLine(VNStoryData& data, bool isSkip)
{
    if (m_ScriptType == kSCRIPT_TYPE::Script) {
        if (m_Script)
            m_Script->UpdateUI(data.SCRIPT, isSkip, Then(&VNScriptManager::StageAfterLine, data, isSkip));
        else
            StageAfterLine(data, isSkip);
    } else if (m_ScriptType == kSCRIPT_TYPE::Chatting) {
        if (m_Chatting)
            m_Chatting->UpdateUI(data.SCRIPT, Then(&VNScriptManager::StageAfterLine, data, isSkip));
        else
            StageAfterLine(data, isSkip);
    }
    if (m_Debug)
        m_Debug->UpdateUI(data, VNLookup::LastIndex(*m_ListOfStoryData));
}

template<class TClass> void VNScriptManager<TClass>::StageAfterLine(VNStoryData& data, bool isSkip)
{
    if (m_Select && data.SELECT.GROUP_CODE != 0 && m_ListOfSelectData) {
        std::vector<VNSelectData> rows;
        for (const VNSelectData* row : VNLookup::FindSelectGroup(*m_ListOfSelectData, data.SELECT.GROUP_CODE))
            rows.push_back(*row);
        m_Select->UpdateUI(rows, data.SELECT.TIME_LIMIT);
    }
    if (m_Inference && data.INFERENCE.GROUP_CODE != 0 && m_ListOfInferenceData) {
        std::vector<VNInferenceData> areas;
        for (const VNInferenceData* area : VNLookup::FindInferenceGroup(*m_ListOfInferenceData, data.INFERENCE.GROUP_CODE))
            areas.push_back(*area);
        m_Inference->UpdateUI(data.INFERENCE.IMAGE_NAME, areas);
    }
    if (m_Reward && data.REWARD.ITEM_CODE != 0)
        m_Reward->UpdateUI(data.REWARD);
}

// ---- folding, resuming and skipping ----------------------------------------------------------------

template<class TClass> bool VNScriptManager<TClass>::CheckFollowingData(const VNStoryData& src, VNStoryData& dst, bool isSkip)
{
    if (!src.SOUND.BGM.empty())
        dst.SOUND.BGM = src.SOUND.BGM;
    if (!src.SOUND.SFX.empty())
        dst.SOUND.SFX = src.SOUND.SFX;
    if (!src.BG.IMAGE_NAME.empty())
        dst.BG = src.BG;
    dst.ILLUST = src.ILLUST;
    dst.SCRIPT = src.SCRIPT;
    dst.SCREEN_EFFECT = src.SCREEN_EFFECT;
    dst.SELECT = src.SELECT;
    dst.CHARACTER = src.CHARACTER;
    dst.INFERENCE = src.INFERENCE;
    dst.REWARD = src.REWARD;
    return true;
}

template<class TClass> void VNScriptManager<TClass>::PlayFollowing(int index, const std::vector<int32_t>* selectedGroups, kSCRIPT_TYPE type)
{
    m_EscapeType = VNStoryData::kESCAPE::None;
    m_Index = index;
    m_ScriptType = type;
    const VNStoryData* target = FindStep(index);
    if (!target) {
        m_Index = 0;
        OnPlay();
        return;
    }
    m_State = target->SCRIPT.SELECT_TYPE != 0 ? kSTATE::SelectTalk : kSTATE::Talk;
    VNStoryData scene;
    auto fold = [&](const VNStoryData& step) {
        m_EscapeType = step.ESCAPE;
        CheckFollowingData(step, scene, false);
    };
    for (int i = 1; i <= index; ++i) {
        const VNStoryData* step = FindStep(i);
        if (!step)
            continue;
        fold(*step);
        if (!selectedGroups || step->SELECT.GROUP_CODE == 0 || !m_ListOfSelectData)
            continue;
        for (const VNSelectData* row : VNLookup::FindSelectGroup(*m_ListOfSelectData, step->SELECT.GROUP_CODE)) {
            if (std::find(selectedGroups->begin(), selectedGroups->end(), row->SELECT_INDEX) == selectedGroups->end())
                continue;
            // The taken answer's branch: its lines are folded, the other branches' passed over, up to
            // the common line that follows.
            i = row->BUTTON_INDEX;
            const VNStoryData* button = FindStep(i);
            int branch = button ? button->SCRIPT.SELECT_TYPE : 0;
            while (++i <= index && m_EscapeType == VNStoryData::kESCAPE::None) {
                const VNStoryData* line = FindStep(i);
                if (!line)
                    continue;
                if (line->SCRIPT.SELECT_TYPE == branch) {
                    fold(*line);
                } else if (line->SCRIPT.SELECT_TYPE == 0) {
                    fold(*line);
                    break;
                }
            }
        }
    }
    m_FoldedScene = std::move(scene);
    UpdateData(m_FoldedScene, false);
    OnPlay();
}

template<class TClass> void VNScriptManager<TClass>::Skip()
{
    const int last = VNLookup::LastIndex(*m_ListOfStoryData);
    const VNStoryData* current = FindStep(m_Index);
    if (m_State == kSTATE::Select || m_Index >= last || !current || current->ESCAPE != VNStoryData::kESCAPE::None)
        return;
    const int branch = current->SCRIPT.SELECT_TYPE;
    bool inBranch = m_State == kSTATE::SelectTalk;
    VNStoryData scene;
    int lastFolded = 0;
    for (int index = m_Index + 1; m_EscapeType == VNStoryData::kESCAPE::None; ++index) {
        const VNStoryData* src = FindStep(index);
        if (!src)
            break;
        if (inBranch) {
            int type = src->SCRIPT.SELECT_TYPE;
            // Lines of the other answers are never shown: pass over them to the common path.
            if (type != 0 && type != branch)
                continue;
            if (type == 0)
                inBranch = false;
        }
        m_EscapeType = src->ESCAPE;
        lastFolded = index;
        bool carryOn = CheckFollowingData(*src, scene, true);
        // Steps after a choice are never skipped before the choice is answered.
        if (src->SELECT.GROUP_CODE != 0 || !carryOn)
            break;
    }
    if (lastFolded == 0)
        return;
    m_Index = lastFolded;
    if (!inBranch) {
        m_State = kSTATE::Talk;
        m_SelectType = 0;
    }
    PlayEffect(scene.SOUND);
    if (scene.VIB != 0 && m_Vibration)
        UtilManager::Vibrator();
    m_FoldedScene = std::move(scene);
    UpdateData(m_FoldedScene, true);
}

// ---- completing, queries, disposal -----------------------------------------------------------------

template<class TClass> bool VNScriptManager<TClass>::FinishDirection()
{
    if (m_Background && m_Background->IsEnableDirection()) {
        m_Background->FinishDirection();
        return false;
    }
    if (m_ScreenEffect && m_ScreenEffect->IsEnableDirection())
        m_ScreenEffect->FinishDirection();
    if (m_Character && m_Character->IsEnableDirection()) {
        m_Character->FinishDirection();
        return false;
    }
    if (m_Illust && m_Illust->IsEnableDirection()) {
        m_Illust->FinishDirection();
        return false;
    }
    if (m_Script && m_Script->IsEnableDirection())
        m_Script->FinishDirection();
    if (m_Chatting && m_Chatting->IsEnableDirection())
        m_Chatting->FinishDirection();
    return true;
}

template<class TClass> bool VNScriptManager<TClass>::IsEnableDirection() const
{
    const UIBaseVNLayer* order[] = { m_Background.Get(), m_ScreenEffect.Get(), m_Character.Get(), m_Illust.Get(), m_Select.Get(),
        m_Script.Get(), m_Chatting.Get(), m_Inference.Get(), m_Reward.Get() };
    return std::any_of(std::begin(order), std::end(order), [](const UIBaseVNLayer* l) { return l && l->IsEnableDirection(); });
}

template<class TClass> std::string VNScriptManager<TClass>::GetText(int index)
{
    const VNStoryData* step = FindStep(index);
    return step ? GetText(step->SCRIPT) : std::string();
}

template<class TClass> int VNScriptManager<TClass>::GetLastSelectIndex(int selectIndex) const
{
    const VNSelectData* answer = m_ListOfSelectData ? VNLookup::FindSelect(*m_ListOfSelectData, selectIndex) : nullptr;
    if (!answer)
        return 0;
    for (const VNStoryData& step : *m_ListOfStoryData)
        if (step.SELECT.GROUP_CODE == answer->GROUP_CODE)
            return step.INDEX;
    return 0;
}

template<class TClass> std::vector<UIBaseVNLayer*> VNScriptManager<TClass>::StepLayers() const
{
    std::vector<UIBaseVNLayer*> out;
    for (UIBaseVNLayer* l : { (UIBaseVNLayer*)m_Character.Get(), (UIBaseVNLayer*)m_Illust.Get(), (UIBaseVNLayer*)m_Script.Get(), (UIBaseVNLayer*)m_Chatting.Get() })
        if (l)
            out.push_back(l);
    return out;
}

template<class TClass> std::vector<UIBaseVNLayer*> VNScriptManager<TClass>::AllLayers() const
{
    std::vector<UIBaseVNLayer*> out;
    for (UIBaseVNLayer* l : { (UIBaseVNLayer*)m_Background.Get(), (UIBaseVNLayer*)m_Character.Get(), (UIBaseVNLayer*)m_ScreenEffect.Get(),
             (UIBaseVNLayer*)m_Illust.Get(), (UIBaseVNLayer*)m_Debug.Get(), (UIBaseVNLayer*)m_Select.Get(), (UIBaseVNLayer*)m_Script.Get(),
             (UIBaseVNLayer*)m_Chatting.Get(), (UIBaseVNLayer*)m_Inference.Get(), (UIBaseVNLayer*)m_Reward.Get() })
        if (l)
            out.push_back(l);
    return out;
}

template<class TClass> void VNScriptManager<TClass>::DisposeState()
{
    SetAuto(kAUTO::None);
    m_Index = 0;
    m_State = kSTATE::None;
    m_SelectType = 0;
}

template<class TClass> void VNScriptManager<TClass>::Hide()
{
    for (auto* layer : AllLayers())
        layer->Hide();
}

template<class TClass> void VNScriptManager<TClass>::DisposeObject()
{
    DisposeState();
    // Closed by the very layer, not by its class: a layer opened under a base class (a derived
    // character layer opened as UIBaseCharacter) is closed too.
    if (auto* gm = GameManager::Instance())
        for (auto* layer : AllLayers())
            gm->Pop(layer);
    if (m_ListOfStoryData)
        m_ListOfStoryData->clear();
    if (m_ListOfSelectData)
        m_ListOfSelectData->clear();
    if (m_ListOfInferenceData)
        m_ListOfInferenceData->clear();
    SingletonSceneObject<TClass>::DisposeObject();
}

}
