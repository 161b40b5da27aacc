/*
 * Answers the questions of the diary and room screens from the shared tables and the player's
 * data: entry order, new pictures, room lock, favour bar and talk line. The functions are
 * independent of each other and keep no state.
 */
#include "screens/MetaRules.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "engine/core/Random.h"
#include "text/TextManager.h"
#include <algorithm>

namespace game::meta {

std::vector<const GalleryData*> DiaryOrder(const std::vector<const GalleryData*>& entries)
{
    // Insertion sort: an entry moves before another only when its order is strictly smaller, so the
    // table order decides between equal orders.
    std::vector<const GalleryData*> sorted;
    sorted.reserve(entries.size());
    for (const GalleryData* entry : entries) {
        if (!entry)
            continue;
        // Searches from the back: orders 2, 1, 2 come out as 1, 2, 2 with the two equal entries
        // still in table order.
        auto at = sorted.end();
        while (at != sorted.begin() && entry->DIARY_ORDER < (*(at - 1))->DIARY_ORDER)
            --at;
        sorted.insert(at, entry);
    }
    return sorted;
}

bool HasNewIllust(int32_t characterIndex)
{
    auto* data = DataManager::Instance();
    for (const GalleryData* entry : TableManager::Instance()->GetGalleryDataOrderable(characterIndex))
        if (entry && data->IsOwnIllust(entry->ITEM_CODE) && data->IsNewIllust(entry->ITEM_CODE))
            return true;
    return false;
}

bool IsRoomUnlocked()
{
    return DataManager::Instance()->IsClearStory(TableManager::Instance()->GetValue(Constants::kVALUE_UNLOCK_ROOM));
}

float FavorFill(int32_t favor, int32_t maxFavor, float minFill)
{
    // A maximum of 0 or less counts as full. With favor 30 of 120 and minFill 0.2, the share is
    // 0.25 and the result 0.4.
    float share = maxFavor > 0 ? std::min(float(std::max(favor, 0)) / float(maxFavor), 1.f) : 1.f;
    return minFill + (1.f - minFill) * share;
}

std::string RoomLockedText()
{
    constexpr int32_t kROOM_UNLOCK_INDEX = 30032;
    constexpr int32_t kLOCK_TOAST_FORMAT = 5001;
    std::string number = std::to_string(TableManager::Instance()->GetValue(kROOM_UNLOCK_INDEX));
    // Drops the first digit, so 1012 reads "012".
    if (!number.empty())
        number.erase(0, 1);
    std::string text = TextManager::Instance().GetBundleText(kLOCK_TOAST_FORMAT);
    // Only the first "{0}" is replaced; a text without one is returned unchanged.
    if (auto at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, number);
    return text;
}

int32_t PickTalk(const CharacterData& data, bool isGift)
{
    std::vector<int32_t> lines;
    // For a gift, entries whose GIFT is 0 are left out, so they cannot be drawn.
    for (const MapScriptData& entry : data.MAP_SCRIPT)
        if (!isGift || entry.GIFT != 0)
            lines.push_back(isGift ? entry.GIFT : entry.BASIC);
    // Without this, the upper bound below would be -1. Callers get 0 when there is no line to say.
    if (lines.empty())
        return 0;
    return lines[size_t(engine::Random::Range(0, int32_t(lines.size()) - 1))];
}

}
