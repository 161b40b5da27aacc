/*
 * Moves a player record through the story and holds back what choices promise until the episode is
 * cleared. NextDirection picks the episode, StartStory takes its price and empties the temporary
 * lists, RewardSelect fills them, and ClearStory pays them out and moves the scene on. ClearStory
 * leaves the lists filled, so StartStory must run before the next episode's choices. CLEAR gets
 * one entry per direction, and its ROUND ties the clear to a play-through.
 */
#include "data/StoryRules.h"
#include "data/Constants.h"
#include "data/FavorRules.h"
#include "data/InventoryRules.h"
#include <algorithm>

namespace game::rules {

namespace {
// As a favour target this code stands for each code in kHEROES; RewardSelect expands it.
constexpr int32_t kALL_HEROES_CODE = 1;
constexpr int32_t kHEROES[] = { 2, 3, 4, 5 };

bool HasIndex(const std::vector<IndexTimeData>& list, int32_t index)
{
    return Contains(list, index, &IndexTimeData::INDEX);
}
const UserClearData* FindClear(const UserData& user, int32_t index)
{
    auto it = std::ranges::find(user.STORY.CLEAR, index, &UserClearData::INDEX);
    return it == user.STORY.CLEAR.end() ? nullptr : &*it;
}
}

bool IsClearStory(const UserData& user, int32_t index)
{
    // Replaying a direction moves its one entry to the current ROUND, so an entry with a lower
    // ROUND means cleared before but not in this play-through.
    return std::ranges::any_of(user.STORY.CLEAR, [&](const UserClearData& c) { return c.INDEX == index && c.ROUND == user.STORY.ROUND; });
}

bool IsClearStoryAll(const UserData& user, int32_t index) { return FindClear(user, index) != nullptr; }

bool IsPurchaseStory(const UserData& user, int32_t index) { return HasIndex(user.STORY.PURCHASE_STORY, index); }

bool IsPurchaseSelect(const UserData& user, int32_t selectIndex) { return HasIndex(user.STORY.PURCHASE_SELECT, selectIndex); }

bool IsSelectedIndex(const UserData& user, int32_t directionIndex, int32_t selectIndex)
{
    const UserClearData* clear = FindClear(user, directionIndex);
    return clear && Contains(clear->SELECT, selectIndex);
}

const DirectionData* NextDirection(const UserData* user, std::span<const DirectionData> table)
{
    // Scene 0 is also what ResetStory sets, so a reset player starts at the prologue again. The
    // conditions of the prologue row are not tested here.
    if (!user || user->STORY.SCENE_NUMBER == 0) {
        auto it = std::ranges::find(table, DirectionData::kTYPE::Prologue, &DirectionData::TYPE);
        return it == table.end() ? nullptr : &*it;
    }
    const DirectionData* best = nullptr;
    for (const DirectionData& row : table) {
        if (row.SCENE_NUMBER.CURRENT != user->STORY.SCENE_NUMBER || row.TYPE == DirectionData::kTYPE::Gift
            || !row.IsCondition(user, table))
            continue;
        // The strict comparison keeps the earlier row on a tie: of fitting rows with 1, 3 and 3
        // conditions, the second is chosen. A row without conditions thus serves as the fallback
        // for its scene.
        if (!best || row.IF.size() > best->IF.size())
            best = &row;
    }
    return best;
}

bool IsEndingCondition(const UserData& user, std::span<const DirectionData> table, const DirectionData* data)
{
    if (!data || (data->TYPE != DirectionData::kTYPE::Ending && data->TYPE != DirectionData::kTYPE::Hidden))
        return false;
    // The conditions are tested in row order and the first that fails decides. An ending without
    // conditions is open.
    for (const IfData& condition : data->IF) {
        switch (condition.NEED_TYPE) {
        case IfData::kTYPE::Favor:
            if (GetFavor(user, condition.NEED_INDEX) < condition.NEED_QTY)
                return false;
            break;
        case IfData::kTYPE::Clothes:
            if (!HasItemQty(user, condition.NEED_INDEX, condition.NEED_QTY))
                return false;
            break;
        case IfData::kTYPE::Story:
            // A clear from an earlier play-through counts too, so endings can build on what was
            // seen before the current ROUND.
            if (!IsClearStoryAll(user, condition.NEED_INDEX))
                return false;
            break;
        case IfData::kTYPE::AnyEnding:
            // An ending open after enough endings: that test decides, whatever follows.
            return data->IsCondition(&user, table);
        default:
            // A condition of another kind keeps the ending closed rather than being passed over.
            return false;
        }
    }
    return true;
}

bool StartStory(UserData& user, const GameTables& tables, int32_t index)
{
    const DirectionData* row = tables.FindDirection(index);
    if (!row)
        return false;
    // A direction is free when either part of its price is 0 or when it was bought before.
    // ResetStory keeps PURCHASE_STORY, so a new start does not charge again.
    const bool buys = row->PAY.NEED_INDEX != 0 && row->PAY.NEED_QTY != 0 && !IsPurchaseStory(user, index);
    if (buys && !HasItemQty(user, row->PAY.NEED_INDEX, row->PAY.NEED_QTY))
        return false;
    // Cleared only after the last refusal, so a player who cannot pay keeps the temporary lists.
    user.STORY.TEMP_FAVOR.clear();
    user.STORY.TEMP_REWARD.clear();
    if (buys) {
        // Only the index matters to IsPurchaseStory; the time is stored as 0.
        user.STORY.PURCHASE_STORY.push_back({ index, 0 });
        SpendItem(user, row->PAY.NEED_INDEX, row->PAY.NEED_QTY);
    }
    return true;
}

bool ClearStory(UserData& user, const GameTables& tables, int64_t now, const DirectionData& data,
    std::span<const int32_t> pickedSelects)
{
    // Only the INDEX of `data` is used. Scene, type and rewards come from the rule table, so a
    // caller's differing copy cannot change what is granted.
    const DirectionData* row = tables.FindDirection(data.INDEX);
    if (!row)
        return false;
    StoryData& story = user.STORY;
    auto clear = std::ranges::find(story.CLEAR, row->INDEX, &UserClearData::INDEX);
    if (clear != story.CLEAR.end()) {
        clear->ROUND = story.ROUND;
        clear->DT = now;
    } else {
        // Inserting may move the vector's storage, so the iterator is taken anew from the result
        // before it is used below.
        clear = story.CLEAR.insert(story.CLEAR.end(), UserClearData { row->INDEX, story.ROUND, now, {} });
    }
    // Picks replace the stored list as a whole; a clear without picks keeps the list of an earlier
    // clear.
    if (!pickedSelects.empty())
        clear->SELECT.assign(pickedSelects.begin(), pickedSelects.end());
    // A gift episode is played from a room, wherever the player stands in the story: it leaves the
    // player's scene where it was (moving it would send the player back to episodes already cleared,
    // which record nothing, and the story could never go on).
    if (row->TYPE != DirectionData::kTYPE::Gift)
        story.SCENE_NUMBER = row->SCENE_NUMBER.NEXT;
    // Paid out before the ending branch below, which empties the story's FAVOR for the new
    // play-through.
    for (const IndexQtyData& favor : story.TEMP_FAVOR)
        AddFavor(user, favor.INDEX, favor.QTY);
    for (const ItemQtyData& reward : story.TEMP_REWARD)
        GrantItem(user, tables, reward.ITEM_CODE, reward.QTY);
    if (row->TYPE == DirectionData::kTYPE::Main) {
        // Marks a reward as waiting for ObtainEpisodeReward. It is a single mark: a second main
        // episode cleared before collecting overwrites it, and one reward remains.
        story.REWARD_SCENE_NUMBER = row->SCENE_NUMBER.CURRENT;
    } else if (row->TYPE == DirectionData::kTYPE::Ending) {
        story.CRITICAL.clear();
        story.FAVOR.clear();
        story.GIFT.clear();
        // Raised after the clear entry took the old ROUND: an ending cleared in round 0 keeps 0
        // while the story goes to 1, so IsClearStory is false for it and IsClearStoryAll stays
        // true.
        story.ROUND += 1;
        user.PREV_NAME = user.NAME;
        user.NAME.clear();
    }
    for (const ItemQtyData& reward : row->REWARD)
        GrantItem(user, tables, reward.ITEM_CODE, reward.QTY);
    return true;
}

void SkipStory(UserData& user, const DirectionData& data) { user.STORY.SCENE_NUMBER = data.SCENE_NUMBER.NEXT; }

void ResetStory(UserData& user)
{
    StoryData& story = user.STORY;
    story.CRITICAL.clear();
    story.TEMP_FAVOR.clear();
    story.TEMP_REWARD.clear();
    story.GIFT.clear();
    story.SCENE_NUMBER = 0;
    // Round 0 has no older play-through to fall back to, so its entries are removed. In round 2,
    // entries of round 2 become 1: IsClearStory turns false, IsClearStoryAll stays true, and their
    // SELECT lists survive.
    if (story.ROUND == 0) {
        story.CLEAR.clear();
    } else {
        // The current play-through then counts as not played while older clears stay.
        for (UserClearData& clear : story.CLEAR)
            if (clear.ROUND == story.ROUND)
                clear.ROUND -= 1;
    }
    user.NAME.clear();
}

void InputName(UserData& user, std::string name) { user.NAME = std::move(name); }

bool ObtainEpisodeReward(UserData& user, const GameTables& tables, bool isAd)
{
    if (user.STORY.REWARD_SCENE_NUMBER == 0)
        return false;
    // The mark is dropped before the gems are added, so each mark pays once. With a reward of 10
    // and an advertisement factor of 3, the player gets 10 without the video and 30 with it.
    user.STORY.REWARD_SCENE_NUMBER = 0;
    const int32_t factor = isAd ? RuleValue(tables, Constants::kVALUE_MAIN_EPISODE_REWARD_AD) : 1;
    AddItem(user, Constants::kITEM_CASH, RuleValue(tables, Constants::kVALUE_MAIN_EPISODE_REWARD) * factor);
    return true;
}

bool BuySelect(UserData& user, const GameTables& tables, int32_t index)
{
    const VNSelectData* row = tables.FindSelect(index);
    // The test for an earlier purchase keeps a repeated call from charging twice.
    if (IsPurchaseSelect(user, index) || !row || !HasItemQty(user, row->PAY.NEED_INDEX, row->PAY.NEED_QTY))
        return false;
    SpendItem(user, row->PAY.NEED_INDEX, row->PAY.NEED_QTY);
    user.STORY.PURCHASE_SELECT.push_back({ index, 0 });
    return true;
}

bool RewardSelect(UserData& user, const GameTables& tables, int32_t index, SelectRewardData& result)
{
    const VNSelectData* row = tables.FindSelect(index);
    if (!row || row->REWARD.empty())
        return false;
    // Reset only once the choice is accepted; on refusal the caller's `result` keeps its old
    // content.
    result = {};
    StoryData& story = user.STORY;
    for (const VNRewardData& reward : row->REWARD) {
        if (reward.TYPE == int32_t(VNSelectData::REWARD_TYPE::FAVOR)) {
            // The one-element span points at the table row's own field, so both cases share the
            // loop below without a copy.
            std::span<const int32_t> targets = reward.ITEM_CODE == kALL_HEROES_CODE
                ? std::span<const int32_t>(kHEROES)
                : std::span<const int32_t>(&reward.ITEM_CODE, 1);
            for (int32_t target : targets) {
                // Amounts for the same target add up over the episode's choices, so ClearStory
                // finds one entry per target.
                auto it = std::ranges::find(story.TEMP_FAVOR, target, &IndexQtyData::INDEX);
                if (it != story.TEMP_FAVOR.end())
                    it->QTY += reward.QTY;
                else
                    story.TEMP_FAVOR.push_back({ target, reward.QTY });
            }
            result.TYPE = SelectRewardData::kTYPE::Favor;
            result.ITEM_CODE = reward.ITEM_CODE;
            // Counted once per reward, not per hero: code 1 with QTY 5 puts 5 on each of the four
            // heroes, yet reports 5. With several favour rewards the amounts add up, but the last
            // ITEM_CODE stands.
            result.QTY += reward.QTY;
        } else {
            // Other rewards are held back by item code and leave `result` alone, so a choice
            // without favour reports type None.
            auto it = std::ranges::find(story.TEMP_REWARD, reward.ITEM_CODE, &ItemQtyData::ITEM_CODE);
            if (it != story.TEMP_REWARD.end())
                it->QTY += reward.QTY;
            else
                story.TEMP_REWARD.push_back({ .ITEM_CODE = reward.ITEM_CODE, .QTY = reward.QTY });
        }
    }
    return true;
}

bool UseHint(UserData& user)
{
    if (!HasItemQty(user, Constants::kITEM_HINT, 1))
        return false;
    SpendItem(user, Constants::kITEM_HINT, 1);
    return true;
}

}
