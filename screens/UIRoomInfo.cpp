#include "screens/UIRoomInfo.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/GameCodes.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/MetaRules.h"
#include "screens/MetaScreen.h"
#include "screens/ScreenCharacter.h"
#include "screens/UIGiftSlot.h"
#include "shell/GameManager.h"
#include "shell/PopupManager.h"

namespace game {

void UIRoomInfo::Initialization()
{
    SLayer::Initialization();
    meta::EnsurePool<UIGiftSlot>(Constants::kPREFAB_UI_ROOM_GIFT_SLOT);
}

void UIRoomInfo::UpdateUI(const CharacterData& data)
{
    // Stored first, because the three calls below read m_Data rather than the parameter.
    m_Data = data;
    Refresh();
    ShowCharacter();
    ShowTalk(false);
}

void UIRoomInfo::ShowCharacter()
{
    if (m_Character)
        m_Character->DisposeObject();
    VNCharacterData character;
    character.CODE = m_Data.INDEX;
    character.MOUTH = true;
    m_Character = screens::ShowCharacter(m_TransOfCharacter ? *m_TransOfCharacter : *GetNode(), character, kCHARACTER_DEPTH);
}

void UIRoomInfo::Notify(const engine::EnumCode& code)
{
    auto value = code.As<kNOTIFY>();
    if (value == kNOTIFY::Refresh)
        Refresh();
    else if (value == kNOTIFY::SendGift)
        SendGift();
}

void UIRoomInfo::Refresh()
{
    GameManager::DisposeObjectList(&m_List);
    auto* pools = PoolManager::Instance();
    engine::Node* parent = m_Grid ? m_Grid->GetNode() : GetNode();
    for (const ItemQtyData& item : DataManager::Instance()->GetUserItems(ItemData::kTYPE::Gift)) {
        auto* slot = pools ? pools->Pop<UIGiftSlot>(parent) : nullptr;
        if (!slot)
            break;
        slot->UpdateUI(item, m_Data.INDEX);
        m_List.push_back(slot);
    }
    if (m_RootOfEmptyLabel)
        m_RootOfEmptyLabel->SetActive(m_List.empty());
    // The grid is laid out first: the scroll view finds the start of the row from where the slots are.
    if (m_Grid)
        m_Grid->Reposition();
    if (m_ScrollView)
        m_ScrollView->ScrollToStart();
}

void UIRoomInfo::SendGift() { ShowTalk(true); }

void UIRoomInfo::ShowTalk(bool isGift)
{
    int32_t code = meta::PickTalk(m_Data, isGift);
    // Code 0 means there is no line to say, so the old text is cleared.
    if (m_LabelOfTalk)
        m_LabelOfTalk->SetText(code ? meta::BundleText(code) : std::string());
}

void UIRoomInfo::OnEscapeEvent()
{
    PopupManager::PlayEffect(kSFX::CANCEL);
    GameManager::Instance()->Pop(this);
}

void UIRoomInfo::DisposeObject()
{
    GameManager::DisposeObjectList(&m_List);
    if (m_Character)
        m_Character->DisposeObject();
    // Cleared so that a later ShowCharacter cannot dispose of the same character again.
    m_Character = nullptr;
    SLayer::DisposeObject();
}

QUILL_REGISTER_COMPONENT(UIRoomInfo)

}
