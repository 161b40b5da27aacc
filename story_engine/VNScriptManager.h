#pragma once
// VNScriptManager<TClass>: the script player. Plays an episode's steps one at a time: each step becomes
// calls on the story layers in a fixed order (background, screen effect, character, illustrations,
// the line, then what follows the line), each layer reporting its end through a callback. A touch
// completes what runs, the next touch advances; auto-play advances as soon as no layer directs; a
// choice continues through MoveToSelect; Skip jumps to the next choice or the end with the scene kept
// right. It never decides what an episode means: the subclass (the game's story manager) plays the
// sound, ends the episode and filters touches.
// Lifetime: a scene singleton; DisposeObject closes the layers it opened and destroys its node.
#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "shell/GameManager.h"
#include "shell/SingletonSceneObject.h"
#include "story_engine/UIBaseBackground.h"
#include "story_engine/UIBaseCharacter.h"
#include "story_engine/UIBaseChatting.h"
#include "story_engine/UIBaseIllust.h"
#include "story_engine/UIBaseInference.h"
#include "story_engine/UIBaseReward.h"
#include "story_engine/UIBaseScreenEffect.h"
#include "story_engine/UIBaseScript.h"
#include "story_engine/UIBaseSelect.h"
#include "story_engine/UIBaseVNDebug.h"
#include "story_engine/VNLookup.h"
#include "story_engine/VNSelectData.h"
#include "story_engine/VNStoryData.h"
#include "story_engine/VNTools.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// Step lists are shared with the caller, as the story manager hands them over: DisposeObject empties
/// the very lists it was given.
using VNStoryList = std::shared_ptr<std::vector<VNStoryData>>;
using VNSelectList = std::shared_ptr<std::vector<VNSelectData>>;
using VNInferenceList = std::shared_ptr<std::vector<VNInferenceData>>;

template<class TClass> class VNScriptManager : public SingletonSceneObject<TClass> {
    QUILL_CLASS(VNScriptManager, SingletonSceneObject<TClass>)
public:
    QUILL_NESTED_ENUM_VALUES(kSTATE, (None, 0), (Talk, 1), (Select, 2), (SelectTalk, 3))
    QUILL_NESTED_ENUM_VALUES(kSCRIPT_TYPE, (None, 0), (Script, 1), (Chatting, 2))
    QUILL_NESTED_ENUM_VALUES(kNOTIFY, (UseAssetBundle, 0), (UseResourcesFolder, 1))

    /// DURATION of an effect that lasts until the player touches, and what it becomes in auto-play.
    static constexpr float kLIMITED_DURATION = -1;
    static constexpr float kDEFAULT_DURATION = 1;
    /// A touch that moves this many pixels sideways before it is released is a drag, not a touch.
    static constexpr float kDRAG_DISTANCE = 10;

    // ---- the subclass's part -------------------------------------------------------------------
    virtual void UpdateApplicationFocus(bool active) = 0;
    /// A touch found no next step (or the episode escaped).
    virtual void FinishEpisode(VNStoryData::kESCAPE escapeType, bool giveUp) = 0;
    /// For every step shown, also when skipping.
    virtual void PlayBGM(const VNSoundData& data) = 0;
    /// For every step shown normally, and once at the end of a skip.
    virtual void PlayEffect(const VNSoundData& data) = 0;
    /// First thing whenever a step is about to be shown.
    virtual void UpdateToNext() = 0;
    /// Folds step src into the accumulated scene dst; a subclass adds side effects and calls this.
    virtual bool CheckFollowingData(const VNStoryData& src, VNStoryData& dst, bool isSkip);
    /// True: touches are ignored and auto-play pauses.
    virtual bool OnTouchIgnore() { return false; }
    /// True stops every advance; by default once an escape step was shown.
    virtual bool OnEscape() { return m_EscapeType != VNStoryData::kESCAPE::None; }
    /// True for an escape the subclass passes over instead of ending the episode there; auto-play then
    /// goes on past it instead of stopping. By default every escape ends the episode.
    virtual bool IgnoresEscape(VNStoryData::kESCAPE escapeType) const { return false; }
    /// Continues after a choice at nextIndex (the answer's BUTTON_INDEX + 1).
    virtual bool MoveToSelect(int currentIndex, int nextIndex);
    /// At the end of Play and PlayFollowing.
    virtual void OnPlay() { m_SelectType = 0; }
    /// After every change of Auto.
    virtual void OnChangedAuto() { }
    /// The line in the current language; the base has none.
    virtual std::string GetText(const VNScriptData& data) { return {}; }
    /// Jumps to the next choice step, escape step or the last step, keeping the scene right.
    virtual void Skip();

    // ---- setting up ----------------------------------------------------------------------------
    template<class T> void OnBackgroundEvent(std::string_view path) { OpenLayer<T>(path, m_Background); }
    template<class T> void OnCharacterEvent(std::string_view path) { OpenLayer<T>(path, m_Character); }
    template<class T> void OnScreenEffectEvent(std::string_view path) { OpenLayer<T>(path, m_ScreenEffect); }
    template<class T> void OnIllustEvent(std::string_view path) { OpenLayer<T>(path, m_Illust); }
    template<class T> void OnScriptEvent(std::string_view path) { OpenLayer<T>(path, m_Script); }
    template<class T> void OnChattingEvent(std::string_view path) { OpenLayer<T>(path, m_Chatting); }
    template<class T> void OnRewardEvent(std::string_view path) { OpenLayer<T>(path, m_Reward); }
    /// Opens the choice layer and holds `list` as the choice table (the previous table is emptied).
    template<class T> void OnSelectEvent(std::string_view path, VNSelectList list)
    {
        OpenLayer<T>(path, m_Select);
        HoldList(m_ListOfSelectData, std::move(list));
    }
    template<class T> void OnInferenceEvent(std::string_view path, VNInferenceList list)
    {
        OpenLayer<T>(path, m_Inference);
        HoldList(m_ListOfInferenceData, std::move(list));
    }
    /// Opens and keeps the debug layer (not hidden, no direction flag).
    template<class T> void OnDebug(std::string_view path)
    {
        if (auto* gm = GameManager::Instance()) {
            gm->template Push<T>(path);
            m_Debug = gm->template GetObject<T>();
        }
    }
    void SetEpisodeData(VNStoryList list) { m_ListOfStoryData = list ? std::move(list) : std::make_shared<std::vector<VNStoryData>>(); }
    void SetSelectData(VNSelectList list) { m_ListOfSelectData = std::move(list); }
    /// UseAssetBundle / UseResourcesFolder (by member name) switch where the layers load from.
    void Notify(const engine::EnumCode& code);

    // ---- playing -------------------------------------------------------------------------------
    /// Starts the episode at its first step.
    void Play(kSCRIPT_TYPE type);
    /// Resumes at step `index`, the scene rebuilt from the earlier steps and the branches of the
    /// answers in `selectedGroups` (SELECT_INDEX values; null when unknown).
    void PlayFollowing(int index, const std::vector<int32_t>* selectedGroups, kSCRIPT_TYPE type);
    /// Advances to step m_Index + 1; false if there is none or the episode escaped.
    bool MoveToNext(bool isSkip) { return MoveToNext(m_Index + 1, isSkip); }

    kAUTO Auto() const { return m_Auto; }
    /// Turning auto-play on forgets a touch in progress.
    void SetAuto(kAUTO value);
    bool Vibration() const { return m_Vibration; }
    void SetVibration(bool value) { m_Vibration = value; }
    kSTATE State() const { return m_State; }

    /// The line of step `index`, or the empty string when there is no such step.
    std::string GetText(int index);
    int GetCurrentIndex() const { return m_Index; }
    /// Whether the episode has a step `index` (an answer may point at a step the episode lacks).
    bool HasStep(int index) const { return VNLookup::FindStep(*m_ListOfStoryData, index) != nullptr; }
    bool IsPlay() const { return m_State != kSTATE::None; }
    /// Some attached layer still directs.
    bool IsEnableDirection() const;
    /// The dialogue layer is still typing (false without one).
    bool GetIsScriptDirection() const { return m_Script && m_Script->GetIsScriptDirection(); }

    void DisposeState();
    /// Hides every attached layer; the player's own node stays.
    void Hide() override;
    /// Resets the state, closes the layers, empties the lists, then destroys the player.
    void DisposeObject() override;

protected:
    void Update() override;
    void LateUpdate() override;
    /// Completes the running stage: true once nothing of the step's build-up still runs.
    virtual bool FinishDirection();
    /// The INDEX of the first step that opens the group of answer selectIndex; 0 if none.
    int GetLastSelectIndex(int selectIndex) const;

    VNStoryList m_ListOfStoryData { std::make_shared<std::vector<VNStoryData>>() };
    VNSelectList m_ListOfSelectData;
    VNInferenceList m_ListOfInferenceData;
    engine::Ref<UIBaseBackground> m_Background;
    engine::Ref<UIBaseCharacter> m_Character;
    engine::Ref<UIBaseScreenEffect> m_ScreenEffect;
    engine::Ref<UIBaseIllust> m_Illust;
    engine::Ref<UIBaseVNDebug> m_Debug;
    engine::Ref<UIBaseSelect> m_Select;
    engine::Ref<UIBaseScript> m_Script;
    engine::Ref<UIBaseChatting> m_Chatting;
    engine::Ref<UIBaseInference> m_Inference;
    engine::Ref<UIBaseReward> m_Reward;
    VNStoryData::kESCAPE m_EscapeType { VNStoryData::kESCAPE::None };
    int32_t m_Index { 0 };
    kSTATE m_State { kSTATE::None };
    kSCRIPT_TYPE m_ScriptType { kSCRIPT_TYPE::None };
    kAUTO m_Auto { kAUTO::None };
    bool m_IsTouch { false };
    bool m_Vibration { true };
    engine::Vec3 m_PrevTouchPos {};
    int32_t m_SelectType { 0 };

private:
    template<class T, class F> void OpenLayer(std::string_view path, engine::Ref<F>& field);
    template<class L> static void HoldList(std::shared_ptr<L>& held, std::shared_ptr<L> list);
    VNStoryData* FindStep(int32_t index) { return VNLookup::FindStep(*m_ListOfStoryData, index); }
    bool IsAutoOn() const { return m_Auto != kAUTO::None; }
    bool MoveToNext(int nextIndex, bool isSkip);
    /// From step `index` on, the first step of the common path (index moved to it); null if none.
    VNStoryData* FindCommonLine(int& index);

    // Showing a step is a chain of stages, each started when the previous layer reports its end.
    void UpdateData(VNStoryData& data, bool isSkip);
    std::function<void()> Then(void (VNScriptManager::*stage)(VNStoryData&, bool), VNStoryData& data, bool isSkip);
    void StageCharacter(VNStoryData& data, bool isSkip);
    void StageIllust(VNStoryData& data, bool isSkip);
    void StageLine(VNStoryData& data, bool isSkip);
    void StageAfterLine(VNStoryData& data, bool isSkip);
    /// Layers hidden by the player before each step's build-up, in this order.
    std::vector<UIBaseVNLayer*> StepLayers() const;
    /// Every attached layer, in field order.
    std::vector<UIBaseVNLayer*> AllLayers() const;

    // A scene folded by Skip or PlayFollowing lives here while its chain runs. The chain of a step is
    // numbered: a layer reporting the end of an earlier step's stage (one replaced in the meantime)
    // no longer moves anything.
    VNStoryData m_FoldedScene;
    uint64_t m_Chain { 0 };
};

}

#include "story_engine/VNScriptManagerImpl.h"
