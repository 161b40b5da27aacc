/*
 * Serves the tables read from the Scripts bundle and keeps the shop rows in step with the sale
 * events. LoadDefaultBundles stores the text source, loads the tables, groups the gallery rows by
 * character and then sets the ACTIVE flags of shop rows. When the app regains focus, the shop is
 * loaded again from the stored source and the flags are set anew. The lists of rows handed out
 * hold pointers into the loaded tables, not copies, so they depend on those tables staying in
 * place.
 */
#include "data/TableManager.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/ShopRules.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "server/NetworkManager.h"
#include "shell/GameManager.h"
#include "shell/ResourceManager.h"
#include <algorithm>

namespace game {

namespace {

bool IsStoreReviewMode()
{
    // Without a DataManager or server data the answer is false, so sale events then apply as
    // usual.
    const game::ServerData* server = DataManager::HasInstance() ? DataManager::Instance()->ServerData() : nullptr;
    return server && server->REVIEW_VERSION == Constants::kVERSION;
}

// Lets the gallery getters return a reference even when a character has no group.
const std::vector<const GalleryData*> kNoGalleryRows;

}

std::string TableManager::BundlePath(kTABLE table) { return "Scripts/" + std::string(engine::EnumName(table)); }

void TableManager::LoadDefaultBundles()
{
    LoadDefaultBundles([](kTABLE table) -> std::optional<std::string> {
        auto* resources = ResourceManager::Instance();
        return resources ? resources->LoadBundleJson(kBUNDLE::Scripts, BundlePath(table)) : std::nullopt;
    });
}

void TableManager::LoadDefaultBundles(TableTextSource source)
{
    // Kept beyond this call because RefreshShopData reads the shop from it again.
    m_Source = std::move(source);
    m_Tables.Load(kTABLES, m_Source);
    // Must follow each load, because the groups point at rows of the gallery table.
    BuildGalleryGroups();
    CheckSaleShopData();
    // Added once, however often the tables are loaded; a second listener would reload the shop
    // twice per focus change.
    if (!m_FocusListener)
        m_FocusListener = GameManager::OnApplicationFocusEvent.Add([](bool hasFocus) {
            if (hasFocus)
                TableManager::Instance()->RefreshShopData();
        });
}

std::vector<const CharacterData*> TableManager::GetCharacterDatas() const
{
    std::vector<const CharacterData*> rows;
    for (const auto& row : m_Tables.Characters)
        if (row.INDEX != int32_t(kCHARACTER::Player))
            rows.push_back(&row);
    return rows;
}

int32_t TableManager::GetMaxFavor(int32_t characterIndex) const
{
    const CharacterData* row = m_Tables.FindCharacter(characterIndex);
    return row ? row->MAX_FAVOR : 0;
}

int32_t TableManager::PickMission(int32_t excludeIndex) const
{
    std::vector<int32_t> candidates;
    // Leaving out the given mission keeps a new draw from repeating it. An index that no row has,
    // such as 0 in a table without it, excludes nothing.
    for (const auto& row : m_Tables.Missions)
        if (row.INDEX != excludeIndex)
            candidates.push_back(row.INDEX);
    if (candidates.empty()) {
        engine::Log::Error("TableManager::PickMission - no mission row other than {} to draw", excludeIndex);
        return 0;
    }
    // The bounds passed are the first and last positions, 0 and 2 for three candidates, so the
    // subtraction needs the check for an empty list above.
    return candidates[size_t(engine::Random::Range(0, int32_t(candidates.size()) - 1))];
}

int32_t TableManager::GetValue(int32_t index) const
{
    const ValueData* row = m_Tables.FindValue(index);
    // A missing row gives 0 without a log entry, unlike the lookup of the same name in
    // ServerTableManager.
    return row ? row->VALUE : 0;
}

ItemData::kTYPE TableManager::GetItemType(int32_t itemCode) const
{
    const ItemData* row = m_Tables.FindItem(itemCode);
    return row ? row->ITEM_TYPE : ItemData::kTYPE::None;
}

std::vector<const ShopData*> TableManager::GetShopDatas(ShopData::kTYPE type) const
{
    std::vector<const ShopData*> rows;
    for (const auto& row : m_Tables.Shops)
        if (row.TYPE == type)
            rows.push_back(&row);
    return rows;
}

std::vector<const ShopData*> TableManager::GetShopDatas(ShopData::kTAB tab) const
{
    // Each tab shows one type only, so SpecialDeal and DatePackage rows do not appear here even
    // when their TAB matches. ACTIVE is not tested; inactive rows are in the list too.
    const ShopData::kTYPE type = tab == ShopData::kTAB::Item ? ShopData::kTYPE::Goods : ShopData::kTYPE::Package;
    std::vector<const ShopData*> rows;
    for (const auto& row : m_Tables.Shops)
        if (row.TAB == tab && row.TYPE == type)
            rows.push_back(&row);
    // The stable sort leaves rows of equal SORT_ORDER in table order, so the display does not
    // shuffle between calls.
    std::stable_sort(rows.begin(), rows.end(), [](const ShopData* a, const ShopData* b) { return a->SORT_ORDER < b->SORT_ORDER; });
    return rows;
}

bool TableManager::TryGetShopSaleData(int32_t index, CurrencyShopData& currencyShopData) const
{
    for (const auto& event : m_Tables.CurrencySales) {
        if (event.ACTION.TYPE != CurrencyActionData::kTYPE::SHOP)
            continue;
        // The first SHOP event that has `index` as its sale row wins, whether or not that event is
        // running. Without a match the caller's data is left as it was.
        if (const CurrencyShopData* pair = event.TryGetShopData(CurrencyShopData::kTYPE::SALE, index)) {
            currencyShopData = *pair;
            return true;
        }
    }
    return false;
}

void TableManager::RefreshShopData()
{
    if (!m_Source)
        return;
    // CheckSaleShopData changes ACTIVE in place, so the rows are read afresh first; otherwise
    // flags set for an earlier time or purchase history would carry over.
    m_Tables.LoadShop(m_Source);
    CheckSaleShopData();
}

void TableManager::CheckSaleShopData()
{
    // In store-review mode the rows keep the ACTIVE flags they were loaded with.
    if (IsStoreReviewMode())
        return;
    const int64_t now = NetworkManager::GetCurrentTime();
    const int64_t localNow = NetworkManager::GetLocalCurrentTime();
    // Before sign-in nothing was bought yet: the limits count from an empty history.
    static const UserData kNoPurchases;
    // The signed-in player's purchases decide between sale and normal row, so the outcome can
    // change after a purchase and not only with time.
    const UserData* signedIn = DataManager::HasInstance() ? DataManager::Instance()->UserData() : nullptr;
    const UserData& buyer = signedIn ? *signedIn : kNoPurchases;
    for (const auto& event : m_Tables.CurrencySales) {
        if (event.ACTION.TYPE != CurrencyActionData::kTYPE::SHOP)
            continue;
        if (event.IsValidEvent(now, localNow)) {
            for (const auto& pair : event.SHOP) {
                ShopData* sale = m_Tables.FindShop(pair.SALE_INDEX);
                if (!sale)
                    continue;
                // Shows one row of each pair. For a sale row with MAX_PURCHASE 1, the normal row
                // is hidden until the sale is bought once; at the next check after a shop reload
                // the sale row is hidden instead. Neither branch switches a row on.
                if (rules::IsUnderPurchaseLimit(buyer, *sale, now)) {
                    if (ShopData* normal = m_Tables.FindShop(pair.INDEX))
                        normal->ACTIVE = false;
                } else {
                    sale->ACTIVE = false;
                }
            }
        } else {
            // A later event shows again what an earlier one hid: events apply in file order.
            for (auto& row : m_Tables.Shops)
                row.ACTIVE = !event.Contains(CurrencyShopData::kTYPE::SALE, row.INDEX);
        }
    }
}

std::vector<const CurrencySaleData*> TableManager::GetCurrencySaleData(CurrencyActionData::kTYPE type) const
{
    std::vector<const CurrencySaleData*> events;
    for (const auto& event : m_Tables.CurrencySales)
        if (event.ACTION.TYPE == type)
            events.push_back(&event);
    return events;
}

std::vector<const CurrencySaleData*> TableManager::GetCurrencySaleData(CurrencyActionData::kTYPE type, kOFFERWALL_TYPE typeName) const
{
    std::vector<const CurrencySaleData*> events;
    // The event names its offerwall as text in ACTION.VALUE, so it must equal the enum member's
    // name exactly.
    for (const auto& event : m_Tables.CurrencySales)
        if (event.ACTION.TYPE == type && event.ACTION.VALUE == engine::EnumName(typeName))
            events.push_back(&event);
    return events;
}

bool TableManager::IsValidOfferwallEvent(kOFFERWALL_TYPE type) const
{
    for (const CurrencySaleData* event : GetCurrencySaleData(CurrencyActionData::kTYPE::OFFERWALL, type))
        if (IsValidOfferwallEvent(*event))
            return true;
    return false;
}

bool TableManager::IsValidOfferwallEvent(std::string_view typeName) const
{
    // A name that is no member of the enum parses to nothing and counts as no event.
    std::optional<kOFFERWALL_TYPE> type = engine::EnumParse<kOFFERWALL_TYPE>(typeName);
    return type && IsValidOfferwallEvent(*type);
}

bool TableManager::IsValidOfferwallEvent(const CurrencySaleData& data) const
{
    // Only the time window is tested here, against the current time alone; shop events go through
    // IsValidEvent, which takes the local time as well.
    return data.IsInWindow(NetworkManager::GetCurrentTime());
}

bool TableManager::IsAnyOfferwallEvent() const
{
    for (const auto& member : engine::EnumMembers<kOFFERWALL_TYPE>())
        if (IsValidOfferwallEvent(kOFFERWALL_TYPE(member.Value)))
            return true;
    return false;
}

std::vector<const LobbyScriptData*> TableManager::GetLobbyScriptDatas(int32_t characterIndex) const
{
    std::vector<const LobbyScriptData*> rows;
    for (const auto& row : m_Tables.LobbyScripts)
        if (row.CHARACTER.CODE == characterIndex)
            rows.push_back(&row);
    return rows;
}

void TableManager::BuildGalleryGroups()
{
    m_GalleryGroups.clear();
    for (const auto& row : m_Tables.Gallery) {
        auto group = std::find_if(m_GalleryGroups.begin(), m_GalleryGroups.end(),
            [&](const GalleryGroup& g) { return g.CharCode == row.CHARACTER; });
        // The iterator returned by the insert is used from here on, since growing the vector may
        // invalidate the old one. Groups stand in the order in which their characters first
        // appear.
        if (group == m_GalleryGroups.end())
            group = m_GalleryGroups.insert(m_GalleryGroups.end(), GalleryGroup { row.CHARACTER, {}, {} });
        group->All.push_back(&row);
        // Orderable is a subset of All in the same table order: rows with DIARY_ORDER 0, 2 and 1
        // give three in All and the last two in Orderable, not sorted by that number.
        if (row.DIARY_ORDER != 0)
            group->Orderable.push_back(&row);
    }
}

const TableManager::GalleryGroup* TableManager::FindGalleryGroup(int32_t charCode, std::string_view lookup) const
{
    for (const auto& group : m_GalleryGroups)
        if (group.CharCode == charCode)
            return &group;
    // `lookup` is the public getter's name, so the log shows which call asked for the unknown
    // character.
    engine::Log::Error("TableManager::{} - no gallery row of character {}", lookup, charCode);
    return nullptr;
}

const std::vector<const GalleryData*>& TableManager::GetGalleryData(int32_t charCode) const
{
    const GalleryGroup* group = FindGalleryGroup(charCode, "GetGalleryData");
    return group ? group->All : kNoGalleryRows;
}

const std::vector<const GalleryData*>& TableManager::GetGalleryDataOrderable(int32_t charCode) const
{
    const GalleryGroup* group = FindGalleryGroup(charCode, "GetGalleryDataOrderable");
    return group ? group->Orderable : kNoGalleryRows;
}

const GalleryData* TableManager::GetGalleryData(int32_t charCode, int32_t itemCode) const
{
    const GalleryGroup* group = FindGalleryGroup(charCode, "GetGalleryData");
    if (!group)
        return nullptr;
    for (const GalleryData* row : group->All)
        if (row->ITEM_CODE == itemCode)
            return row;
    // An unknown item of a known character is null without a log entry; only a missing group is
    // logged.
    return nullptr;
}

}
