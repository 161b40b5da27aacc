#include "story/UIShop.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/GameCodes.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/GameManager.h"
#include "shell/PoolManager.h"
#include "shell/PopupManager.h"
#include "shell/UIToast.h"

namespace game {

QUILL_REGISTER_COMPONENT(UIShop)

void UIShop::OpenForShortage(int32_t itemCode)
{
    GameManager* gm = GameManager::Instance();
    if (!gm->HasKey<UIShop>())
        gm->Push<UIShop>(Constants::kPREFAB_UI_SHOP);
    const int32_t text = itemCode == Constants::kITEM_HINT ? DataManager::kTEXT_NEED_HINT
        : itemCode == Constants::kITEM_CASH                ? DataManager::kTEXT_NEED_GEM
                                                           : 0;
    UIToast::ShowBundleText(text);
    gm->Notify<UIShop>(kNOTIFY::ShowPackage);
}

void UIShop::Initialization()
{
    SLayer::Initialization();
    PopupManager::PlayEffect(kSFX::SHOP);
    SelectTab(ShopData::kTAB::Package);
}

void UIShop::Notify(const engine::EnumCode& code)
{
    auto notify = code.As<kNOTIFY>();
    if (!notify)
        return;
    m_IsReceiveNotify = true;
    switch (*notify) {
    case kNOTIFY::ShowPackage:
    case kNOTIFY::ShowItem:
        OnTouchItemTab();
        break;
    case kNOTIFY::RefreshPrice:
    case kNOTIFY::UpdateSoldOut:
        // The advertisement offers have neither a price nor a sold-out state.
        break;
    case kNOTIFY::UpdatePosition:
        RepositionActiveGrid();
        break;
    case kNOTIFY::ReasonForHintBuy:
        m_OpenReason = kOPEN_RESAON::HintBuy;
        break;
    case kNOTIFY::ReasonForTabTouch:
        m_OpenReason = kOPEN_RESAON::TabTouch;
        break;
    }
    m_IsReceiveNotify = false;
}

bool UIShop::CheckResult(const engine::EnumCode& code)
{
    auto reason = code.As<kOPEN_RESAON>();
    return reason && *reason == m_OpenReason;
}

void UIShop::OnTouchItemTab()
{
    if (m_ActiveTab == ShopData::kTAB::Item)
        return;
    SelectTab(ShopData::kTAB::Item);
    PopupManager::PlayEffect(kSFX::CONFIRM);
}

void UIShop::OnTouchPackageTab()
{
    if (m_ActiveTab == ShopData::kTAB::Package && !m_IsReceiveNotify)
        return;
    SelectTab(ShopData::kTAB::Package);
    PopupManager::PlayEffect(kSFX::CONFIRM);
}

void UIShop::OnEscapeEvent()
{
    m_OpenReason = kOPEN_RESAON::Unknown;
    PopupManager::PlayEffect(kSFX::CANCEL);
    GameManager::Instance()->Pop(this);
}

void UIShop::SelectTab(ShopData::kTAB tab)
{
    m_ActiveTab = tab;
    const bool package = tab == ShopData::kTAB::Package;
    for (auto [node, on] : { std::pair { &m_SpriteOfPackageTabOn, package }, std::pair { &m_SpriteOfPackageTabOff, !package },
             std::pair { &m_SpriteOfItemTabOn, !package }, std::pair { &m_SpriteOfItemTabOff, package } })
        if (engine::Node* n = node->Get())
            n->SetActive(on);
    if (engine::Grid* grid = m_GridOfPackage.Get())
        grid->GetNode()->SetActive(package);
    if (engine::Grid* grid = m_GridOfItem.Get())
        grid->GetNode()->SetActive(!package);
    RepositionActiveGrid();
}

void UIShop::RepositionActiveGrid()
{
    engine::Grid* grid = (m_ActiveTab == ShopData::kTAB::Package ? m_GridOfPackage : m_GridOfItem).Get();
    if (grid)
        grid->Reposition();
    if (engine::ScrollView* scroll = m_ScrollView.Get())
        scroll->Restrict();
}

void UIShop::DisposeObject()
{
    GameManager::DisposeObjectList(&m_UsingSlotList);
    SLayer::DisposeObject();
}

}
