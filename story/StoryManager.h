#pragma once
// StoryManager: the game's script player. It decides which direction (episode) is played, enters it
// (the script read first, then the price charged once), hands the steps to the script player with
// the story screens, plays the steps' music and effects with their fade-out code, records the clear
// once, and leaves through the fade to the lobby, the review request, an interstitial or the ending.
// Lifetime: a scene singleton (VNScriptManager's) for the whole run; reached as StoryManager::Instance().
#include "data/DirectionData.h"
#include "data/ItemData.h"
#include "story/StorySoundFade.h"
#include "story_engine/VNScriptManager.h"
#include <optional>
#include <queue>
#include <string_view>
#include <vector>

namespace game {

class UIShadowCurtain;

class StoryManager : public VNScriptManager<StoryManager> {
    QUILL_CLASS(StoryManager, VNScriptManager<StoryManager>)
public:
    /// The slots of the ending screen: the normal ending and one per hero.
    QUILL_NESTED_ENUM_VALUES(kENDING_SLOT, (Normal, 0), (Char2, 2), (Char3, 3), (Char4, 4), (Char5, 5))

    // ---- the direction lookups (pointers into TableManager's table, valid until it reloads) ------
    /// The direction the player plays next: the first prologue at scene 0 (or without a record),
    /// otherwise the most specific playable row at the player's scene; null when none is playable.
    const DirectionData* GetNextDirectionData() const;
    const DirectionData* GetDirectionData(int32_t index) const;
    /// The direction being played; null outside an episode.
    const DirectionData* GetCurrentDirectionData() const { return m_CurrentDirection; }
    /// Set by the enter operations, null again when the episode ends.
    void SetCurrentDirectionData(const DirectionData* data) { m_CurrentDirection = data; }
    /// The rows of one type in table order; turning points only once per scene unless `isSearchAll`.
    std::vector<const DirectionData*> GetDirectionDatas(DirectionData::kTYPE type, bool isSearchAll) const;
    /// The gift episode that the gift item plays; null when none.
    const DirectionData* GetGiftDirectionData(int32_t itemCode) const;
    /// The character (kCHARACTER code) whose ending direction `index` is; the row must exist (0 and
    /// an error otherwise).
    int32_t GetWhoIsEndingData(int32_t index) const;
    /// The ending row of one slot of the ending screen; null when none.
    const DirectionData* GetEndingDirectionData(kENDING_SLOT type) const;
    /// Sets `data` to the slot's row and tells whether it may be entered now.
    bool TryGetEndingCondition(kENDING_SLOT type, const DirectionData*& data) const;

    // ---- the choices picked in the current episode -------------------------------------------
    /// Records a picked choice once.
    void AddSelectIndex(int32_t index);
    const std::vector<int32_t>& GetSelectIndexs() const { return m_ListOfSelectIndex; }
    void ClearSelectIndexs() { m_ListOfSelectIndex.clear(); }
    /// Whether the episode playing is a replay from the diary (picked choices are not recorded then).
    bool IsReplay() const { return m_IsReplay; }
    /// Set by the choice slot when a choice paid with gems was rewarded in this episode (analytics).
    void SetSelectPay(bool isSelectPay) { m_IsSelectPay = isSelectPay; }
    bool IsSelectPay() const { return m_IsSelectPay; }

    static constexpr std::string_view kDIRECTION_FILE_PATH_BUNDLE = "Scripts/Story/";
    static constexpr std::string_view kDIRECTION_FILE_PATH_RESOURCES = "Scripts/Story/MAIN_EPISODE_REVIEW";
    static constexpr std::string_view kSELECT_TABLE_PATH = "Scripts/SELECT";
    /// A step's BGM or SFX value that fades the current sound out instead of naming a clip.
    static constexpr std::string_view kSOUND_FADE_OUT = "1";
    /// The server data's review version of a store-review build (every episode then reads one file).
    static constexpr int32_t kREVIEW_VERSION = 15;
    /// The local text of the popup shown when an episode's script is missing or cannot be read.
    static constexpr int32_t kTEXT_BROKEN_EPISODE = 10090;
    /// Each completion round finishes at least one stage of a step's chain, which has fewer stages than
    /// this; an AUTO line or a playing clip never finishes, so the rounds stop here and the frame goes on.
    static constexpr int kMAX_FINISH_ROUNDS = 8;

    /// The rewards to show in the lobby after the last clear; none when nothing is to be shown.
    std::optional<std::queue<ItemQtyData>> ClearRewards;

    // ---- set-up ------------------------------------------------------------------------------
    /// Whether LoadDefaultResources opens the game's choice layer (UISelect) or leaves the choices to
    /// a choice layer of the caller's (a test's or a benchmark's).
    QUILL_NESTED_ENUM(kCHOICE_LAYER, Open, Left)
    /// Once, when the title is left: the choice table, then the story layers by their templates
    /// (choices, background, screen effect, dialogue, characters, illustrations), all hidden.
    void LoadDefaultResources(kCHOICE_LAYER choiceLayer = kCHOICE_LAYER::Open);
    /// The vibration switch follows the settings.
    void UpdateVibrate();

    // ---- entering ------------------------------------------------------------------------------
    /// The next direction from the lobby: script read, price charged once, the name popup first when
    /// the player has no name; `successCallback` once the price is charged. A missing or broken
    /// script shows a popup and charges nothing.
    void EnterStory(std::function<void()> successCallback);
    /// A given direction whose start the caller already recorded (the special-episode choice).
    void EnterStory(int32_t index, std::function<void()> successCallback);
    void EnterReplay(int32_t directionIndex, std::function<void()> successCallback);
    void EnterEnding(std::function<void()> successCallback, const DirectionData* data);
    /// A gift episode: nothing charged or started in the record; false when `data` is null or its
    /// script cannot be read.
    bool EnterGiftStory(const DirectionData* data);
    /// A writer's preview: plays the script `fileName` from step `fromStep` (the scene before it
    /// rebuilt) as an episode of no direction, without logo, price or record; false when unreadable.
    bool EnterPreview(std::string_view fileName, int fromStep);
    /// The steps of "Scripts/Story/" + `fileName` (resource folder or the Scripts bundle by the content
    /// source); none, logged with the file, when it is missing or broken.
    std::optional<std::vector<VNStoryData>> GetStoryData(std::string_view fileName) const;
    /// The step at 1-based position `index` of the current script; null outside it.
    VNStoryData* GetCurrentStoryDataAt(int index);
    const VNStoryList& CurrentStoryData() const { return m_ListOfCurrentStoryData; }

    // ---- leaving -------------------------------------------------------------------------------
    /// Interstitial (once the VALUE row's episode is cleared), then the lobby, then `callback`.
    void ShowInterstitial(std::function<void()> callback);
    void ShowLobby();
    /// Replays, resource-folder runs and episodes already cleared in this play-through record nothing.
    bool IsDoNotSaveStory() const;

    // ---- the curtain under a full-screen illustration ----------------------------------------
    void ShowShadowCurtain(const SLayer* underLayer);
    void HideShadowCurtain();
    UIShadowCurtain* ShadowCurtain() const;
    /// Completes what runs (for the illustration slot).
    void StoryFinishDirection() { FinishDirection(); }
    /// The running fades (for tests and the sound checks of the screens).
    const StorySoundFade& MusicFade() const { return m_StopBGM; }
    const StorySoundFade& EffectFade() const { return m_StopEffect; }
    /// The dialogue layer, the illustration layer (for the story screens).
    UIBaseScript* ScriptLayer() const { return m_Script.Get(); }
    UIBaseIllust* IllustLayer() const { return m_Illust.Get(); }

    // ---- the script player's part ------------------------------------------------------------
    void UpdateApplicationFocus(bool) override { }
    void FinishEpisode(VNStoryData::kESCAPE escapeType, bool giveUp) override;
    void PlayBGM(const VNSoundData& data) override;
    void PlayEffect(const VNSoundData& data) override;
    void UpdateToNext() override;
    bool CheckFollowingData(const VNStoryData& src, VNStoryData& dst, bool isSkip) override;
    bool OnTouchIgnore() override;
    /// A prologue's escape in the bundle content is passed over: the prologue plays on to its end.
    bool IgnoresEscape(VNStoryData::kESCAPE escapeType) const override;
    /// The option bar's auto mark follows every change, also auto-play switching itself off.
    void OnChangedAuto() override;
    std::string GetText(const VNScriptData& data) override { return data.Script(); }
    using VNScriptManager::GetText;
    /// Completes everything that can be completed within this frame, then skips.
    void Skip() override;
    /// Completes every running effect that can be completed within this frame; true.
    bool FinishDirection() override;
    void DisposeObject() override;

protected:
    void Update() override;

private:
    /// Reads the direction's script and makes it the current direction; when it cannot be read, shows
    /// the popup and nothing else happens (none for a null direction, silently).
    std::optional<std::vector<VNStoryData>> LoadScript(const DirectionData* direction);
    /// Reads the script of `direction` (popup and stop when it cannot), charges its price once, then
    /// `started` with the steps; nothing for a null direction or a price that cannot be paid.
    void StartPaid(const DirectionData* direction, std::function<void(std::vector<VNStoryData>)> started);
    /// Makes `steps` the current script and the player's.
    void UseScript(std::vector<VNStoryData> steps);
    /// The common entry once the price is paid (from the lobby or a given direction).
    void EnterCommon(std::vector<VNStoryData> steps);
    void PushOption();
    void PushLogo(std::function<void()> done);
    void EscapeStory(bool isGiveUp);
    void AfterFade(bool isGiveUp, DirectionData::kTYPE type, int32_t endingCharacter);
    void RecordClear(bool giveUp);

    const DirectionData* m_CurrentDirection { nullptr };
    /// The direction a preview plays as (it has no row in the episode table).
    DirectionData m_PreviewDirection;
    VNStoryList m_ListOfCurrentStoryData { std::make_shared<std::vector<VNStoryData>>() };
    VNSelectList m_ListOfSelectData { std::make_shared<std::vector<VNSelectData>>() };
    std::vector<int32_t> m_ListOfSelectIndex;
    bool m_IsReplay { false };
    bool m_IsSelectPay { false };
    StorySoundFade m_StopBGM { StorySoundFade::kCHANNEL::Music };
    StorySoundFade m_StopEffect { StorySoundFade::kCHANNEL::StoryEffect };
    engine::Ref<UIShadowCurtain> m_ShadowCurtain;
};

}
