#pragma once
// StoryManager: the game's script player. So far it holds which direction the player plays (the
// lookups over TableManager's episode table and the signed-in record), the direction being played
// and the choices picked in it, which the clear of the episode records. Entering, playing and leaving
// episodes join it with the story screens.
// Lifetime: a scene singleton (VNScriptManager's); reached as StoryManager::Instance().
#include "data/DirectionData.h"
#include "story_engine/VNScriptManager.h"
#include <vector>

namespace game {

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

    // ---- the script player's part, completed with the story screens -------------------------
    void UpdateApplicationFocus(bool) override { }
    void FinishEpisode(VNStoryData::kESCAPE, bool) override { }
    void PlayBGM(const VNSoundData&) override { }
    void PlayEffect(const VNSoundData&) override { }
    void UpdateToNext() override { }

private:
    const DirectionData* m_CurrentDirection { nullptr };
    std::vector<int32_t> m_ListOfSelectIndex;
    bool m_IsReplay { false };
    bool m_IsSelectPay { false };
};

}
