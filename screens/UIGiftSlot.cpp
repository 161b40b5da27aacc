#include "screens/UIGiftSlot.h"
#include "data/DataManager.h"
#include "data/GameCodes.h"
#include "data/TableManager.h"
#include "engine/core/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/MetaLinks.h"
#include "screens/MetaScreen.h"
#include "screens/UIRoom.h"
#include "screens/UIRoomInfo.h"
#include "shell/Installed.h"
#include "shell/GameManager.h"
#include "shell/PopupManager.h"
#include "shell/SpriteManager.h"
#include "shell/UIToast.h"
#include "story/StoryManager.h"

namespace game {

void UIGiftSlot::UpdateUI(const ItemQtyData& item, int32_t characterIndex)
{
    m_Data = item;
    m_CharacterIndex = characterIndex;
    if (m_Sprite) {
        // The slot's atlas (the room's) carries the gift icons; a gift without one shows the blank gift.
        if (!SpriteManager::ShowItem(*m_Sprite, item.ITEM_CODE, false))
            m_Sprite->SetSpriteName("gift_blank");
        if (m_Sprite->MakePixelPerfect() && m_Sprite->Width() > kMAX_WIDTH)
            SpriteManager::UpdateMaxHorizontalSize(*m_Sprite, kMAX_WIDTH);
    }
    const ItemData* row = TableManager::Instance()->GetItemData(item.ITEM_CODE);
    // Gifts for everyone first, then the character's own, when the grid sorts by name.
    GetNode()->SetName((row && row->CHAR_CODE == 1 ? "C_" : "P_") + std::to_string(item.ITEM_CODE));
    Show();
    UpdateQty();
    UpdateState();
}

void UIGiftSlot::UpdateQty()
{
    // The count comes from DataManager and not from the item passed in, so the slot is right again
    // after a gift without being refilled.
    int32_t qty = DataManager::Instance()->GetItemQty(m_Data.ITEM_CODE);
    m_Data.QTY = qty;
    if (qty == 0) {
        GameManager::Instance()->Notify<UIRoomInfo>(UIRoomInfo::kNOTIFY::Refresh);
        return;
    }
    if (m_Label)
        m_Label->SetText(std::to_string(qty));
}

void UIGiftSlot::UpdateState()
{
    // The shade covers every state but Usable, so a duplicate gift is shaded too. The button still
    // answers, and OnTouch tells the player why.
    if (m_RootOfDisable)
        m_RootOfDisable->SetActive(DataManager::Instance()->IsUsableGiftItem(m_Data.ITEM_CODE, m_CharacterIndex)
            != DataManager::kGIFT_STATE::Usable);
}

void UIGiftSlot::OnTouch()
{
    auto* data = DataManager::Instance();
    if (!data->HasItemQty(m_Data.ITEM_CODE, 1, false)) {
        PopupManager::PlayEffect(kSFX::LOCKED);
        return;
    }
    switch (data->IsUsableGiftItem(m_Data.ITEM_CODE, m_CharacterIndex)) {
    case DataManager::kGIFT_STATE::InvalidItem: break;
    case DataManager::kGIFT_STATE::InvalidTarget: UIToast::ShowBundleText(kTEXT_GIVE_INVALID); break;
    case DataManager::kGIFT_STATE::Duplicate: UIToast::ShowBundleText(kTEXT_GIVE_DUPLICATE); break;
    case DataManager::kGIFT_STATE::Usable: Give(); break;
    }
}

void UIGiftSlot::Give()
{
    PopupManager::PlayEffect(kSFX::CONFIRM);
    const int32_t itemCode = m_Data.ITEM_CODE, character = m_CharacterIndex;
    DataManager::Instance()->ReqSendGift(itemCode, character, [this, itemCode, character] {
        GameManager::Instance()->Notify<UIRoom>(UIRoom::kNOTIFY::UpdateFavor);
        const ItemData* row = TableManager::Instance()->GetItemData(itemCode);
        if (MetaLinks* links = Installed<MetaLinks>::Get()) {
            links->ShowFavorEffect(character, row ? row->FAVOR : 0, [itemCode] { PlayGiftEpisode(itemCode); });
        } else {
            engine::Log::Warning("UIGiftSlot::Give - no favour effect; the gift's episode follows at once");
            PlayGiftEpisode(itemCode);
        }
        // The quantity last: giving the last unit rebuilds the room's list without this slot.
        UpdateState();
        UpdateQty();
    });
}

void UIGiftSlot::PlayGiftEpisode(int32_t itemCode)
{
    const DirectionData* episode = StoryManager::Instance()->GetGiftDirectionData(itemCode);
    MetaLinks* links = Installed<MetaLinks>::Get();
    if (episode && links && links->EnterGiftStory(*episode)) {
        links->HideLobby();
        GameManager::Instance()->Hide<UIRoomInfo>();
        return;
    }
    GameManager::Instance()->Notify<UIRoomInfo>(UIRoomInfo::kNOTIFY::SendGift);
}

void UIGiftSlot::DisposeObject()
{
    if (auto* pools = PoolManager::Instance())
        pools->Push<UIGiftSlot>(this);
}

QUILL_REGISTER_COMPONENT(UIGiftSlot)

}
