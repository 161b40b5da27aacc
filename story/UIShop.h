#pragma once
// UIShop: the shop the game opens whenever the player is short of gems or hints or touches a currency
// counter. Its offers are the advertisement-reward buttons of its layout (TovinAdsShopItem); the shop
// keeps the active tab and the reason it was opened, which other screens ask about (the choice timer
// stands still while the shop is open to buy hints).
#include "data/ShopData.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ScrollView.h"
#include "shell/SLayer.h"
#include <vector>

namespace game {

class UIShop : public SLayer {
    QUILL_CLASS(UIShop, SLayer)
    QUILL_FIELDS(m_ScrollView, m_GridOfPackage, m_GridOfItem, m_SpriteOfPackageTabOn, m_SpriteOfPackageTabOff,
        m_SpriteOfItemTabOn, m_SpriteOfItemTabOff)
    QUILL_METHODS(OnTouchItemTab, OnTouchPackageTab, OnEscapeEvent)
public:
    QUILL_NESTED_ENUM_VALUES(kOPEN_RESAON, (Unknown, 0), (HintBuy, 1), (TabTouch, 2))
    QUILL_NESTED_ENUM_VALUES(kNOTIFY, (ShowPackage, 0), (ShowItem, 1), (RefreshPrice, 2), (UpdateSoldOut, 3),
        (UpdatePosition, 4), (ReasonForHintBuy, 5), (ReasonForTabTouch, 6))

    engine::Ref<engine::ScrollView> m_ScrollView;
    engine::Ref<engine::Grid> m_GridOfPackage;
    engine::Ref<engine::Grid> m_GridOfItem;
    /// The tab looks: each tab has an on and an off node.
    engine::Ref<engine::Node> m_SpriteOfPackageTabOn;
    engine::Ref<engine::Node> m_SpriteOfPackageTabOff;
    engine::Ref<engine::Node> m_SpriteOfItemTabOn;
    engine::Ref<engine::Node> m_SpriteOfItemTabOff;

    /// Opens the shop for a player short of `itemCode` (unless it is open), tells them what is
    /// missing, and shows the offers.
    static void OpenForShortage(int32_t itemCode);

    /// Plays the shop's sound and shows the package tab.
    void Initialization() override;
    void Notify(const engine::EnumCode& code) override;
    /// True exactly for the reason the shop is open for.
    bool CheckResult(const engine::EnumCode& code) override;
    void SetOpenReason(kOPEN_RESAON reason) { m_OpenReason = reason; }
    void OnTouchItemTab();
    void OnTouchPackageTab();
    /// Forgets the reason and closes.
    void OnEscapeEvent() override;
    void DisposeObject() override;

    ShopData::kTAB ActiveTab() const { return m_ActiveTab; }
    kOPEN_RESAON OpenReason() const { return m_OpenReason; }

private:
    void SelectTab(ShopData::kTAB tab);
    void RepositionActiveGrid();

    std::vector<engine::Ref<SObject>> m_UsingSlotList;
    ShopData::kTAB m_ActiveTab { ShopData::kTAB::Package };
    bool m_IsReceiveNotify { false };
    kOPEN_RESAON m_OpenReason { kOPEN_RESAON::Unknown };
};

}
