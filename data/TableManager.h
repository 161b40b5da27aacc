#pragma once
// TableManager: the game tables that screens and the story read, loaded from the Scripts content
// bundle so that a content update can change them. Kept for the whole run; the shop rows are reloaded
// and their sale marks applied again every time the app regains focus.
#include "data/GameCodes.h"
#include "data/GameTables.h"
#include "shell/ListenerList.h"
#include "shell/SingletonObject.h"
#include <optional>
#include <string_view>
#include <vector>

namespace game {

class TableManager : public SingletonObject<TableManager> {
public:
    /// The tables this holder loads, in load order.
    static constexpr kTABLE kTABLES[] = { kTABLE::CHARACTER, kTABLE::MISSION, kTABLE::VALUE, kTABLE::ITEM, kTABLE::SHOP,
        kTABLE::TUTORIAL, kTABLE::CURRENCYSALE, kTABLE::DIRECTION_SEQ, kTABLE::LOBBY_SCRIPT, kTABLE::GALLERY };

    /// The bundle path of a table ("Scripts/CHARACTER").
    static std::string BundlePath(kTABLE table);

    /// Loads the tables from the Scripts bundle, groups the gallery, marks the shop's sale rows and
    /// from then on refreshes the shop on every return of focus.
    void LoadDefaultBundles();
    /// The same from another source (the content tools, tests); the shop refreshes from it.
    void LoadDefaultBundles(TableTextSource source);

    // ---- characters ----------------------------------------------------------------------------
    /// Every character row but the player's, in file order.
    std::vector<const CharacterData*> GetCharacterDatas() const;
    const CharacterData* GetCharacterData(int32_t characterIndex) const { return m_Tables.FindCharacter(characterIndex); }
    /// The favour that fills the character's gauge; 0 without a row.
    int32_t GetMaxFavor(int32_t characterIndex) const;

    // ---- missions and values -------------------------------------------------------------------
    const std::vector<MissionData>& GetMissionDatas() const { return m_Tables.Missions; }
    const MissionData* GetMissionData(int32_t index) const { return m_Tables.FindMission(index); }
    /// A mission row drawn uniformly among those whose INDEX is not `excludeIndex`; 0 (logged) when
    /// there is none to draw.
    int32_t PickMission(int32_t excludeIndex) const;
    /// The VALUE of the tuning row with that INDEX (a Constants::kVALUE_* key); 0 without a row.
    int32_t GetValue(int32_t index) const;

    // ---- items ---------------------------------------------------------------------------------
    /// The item's kind; None without a row.
    ItemData::kTYPE GetItemType(int32_t itemCode) const;
    const ItemData* GetItemData(int32_t itemCode) const { return m_Tables.FindItem(itemCode); }
    std::vector<const ItemData*> GetItemDatas(ItemData::kTYPE type) const { return m_Tables.ItemsOfType(type); }

    // ---- shop and sale events ------------------------------------------------------------------
    const ShopData* GetShopData(int32_t index) const { return m_Tables.FindShop(index); }
    std::vector<const ShopData*> GetShopDatas(ShopData::kTYPE type) const;
    const std::vector<ShopData>& GetShopDatas() const { return m_Tables.Shops; }
    /// The rows of a tab: Goods rows for the item tab, Package rows for any other, by SORT_ORDER.
    std::vector<const ShopData*> GetShopDatas(ShopData::kTAB tab) const;
    /// Among the shop sale events in file order, the first pair whose SALE_INDEX is `index`.
    bool TryGetShopSaleData(int32_t index, CurrencyShopData& currencyShopData) const;
    /// Reloads the shop rows and applies the sale events again.
    void RefreshShopData();
    const std::vector<CurrencySaleData>& GetCurrencySaleData() const { return m_Tables.CurrencySales; }
    std::vector<const CurrencySaleData*> GetCurrencySaleData(CurrencyActionData::kTYPE type) const;
    /// Events of that kind whose ACTION.VALUE is the provider's member name.
    std::vector<const CurrencySaleData*> GetCurrencySaleData(CurrencyActionData::kTYPE type, kOFFERWALL_TYPE typeName) const;
    /// Whether an offerwall event of that provider runs now on the game clock.
    bool IsValidOfferwallEvent(kOFFERWALL_TYPE type) const;
    /// The same for a provider by name; false for a name that is no provider.
    bool IsValidOfferwallEvent(std::string_view typeName) const;
    /// Whether the event's window holds the game clock now.
    bool IsValidOfferwallEvent(const CurrencySaleData& data) const;
    /// Whether any provider, in member order, has a running event.
    bool IsAnyOfferwallEvent() const;

    // ---- tutorial, episodes, lobby lines and gallery -------------------------------------------
    const std::vector<TutorialData>& GetTutorialDatas() const { return m_Tables.Tutorials; }
    const std::vector<DirectionData>& GetDirectionData() const { return m_Tables.Directions; }
    std::vector<const LobbyScriptData*> GetLobbyScriptDatas(int32_t characterIndex) const;
    /// The character's gallery rows in file order; empty (logged) for a character without rows.
    const std::vector<const GalleryData*>& GetGalleryData(int32_t charCode) const;
    /// Only those with a DIARY_ORDER, in file order (the diary sorts them itself).
    const std::vector<const GalleryData*>& GetGalleryDataOrderable(int32_t charCode) const;
    /// The character's row for that illustration, or null.
    const GalleryData* GetGalleryData(int32_t charCode, int32_t itemCode) const;

    /// The tables as loaded (for the holders' shared checks and the tools).
    const GameTables& Tables() const { return m_Tables; }

private:
    struct GalleryGroup {
        int32_t CharCode { 0 };
        std::vector<const GalleryData*> All;
        std::vector<const GalleryData*> Orderable;
    };
    void BuildGalleryGroups();
    const GalleryGroup* FindGalleryGroup(int32_t charCode, std::string_view lookup) const;
    /// Marks the shop rows by the shop sale events (not in store-review mode).
    void CheckSaleShopData();

    GameTables m_Tables;
    TableTextSource m_Source;
    std::vector<GalleryGroup> m_GalleryGroups;
    std::optional<ListenerList<bool>::Id> m_FocusListener;
};

}
