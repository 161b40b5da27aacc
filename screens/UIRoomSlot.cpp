#include "screens/UIRoomSlot.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/GameCodes.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/MetaRules.h"
#include "screens/MetaScreen.h"
#include "screens/UIRoom.h"
#include "screens/UIRoomInfo.h"
#include "shell/GameManager.h"
#include "shell/PopupManager.h"
#include "shell/SpriteManager.h"
#include "shell/UIToast.h"

namespace game {

void UIRoomSlot::UpdateUI(const CharacterData& data)
{
    // UpdateThumbnail and UpdateFavor take the character from m_Data, so it must be set before
    // them.
    m_Data = data;
    if (m_LabelOfName)
        m_LabelOfName->SetText(meta::BundleText(data.INDEX));
    UpdateThumbnail();
    UpdateFavor();
    Show();
}

void UIRoomSlot::UpdateFavor()
{
    int32_t favor = DataManager::Instance()->GetFavor(m_Data.INDEX);
    bool unlocked = meta::IsRoomUnlocked();
    if (m_SpriteOfGauge)
        m_SpriteOfGauge->SetFillAmount(unlocked ? meta::FavorFill(favor, m_Data.MAX_FAVOR, m_FillMinValue) : 0.f);
    // A character without a maximum would otherwise sparkle at once, since favour 0 >= 0 is true.
    if (m_RootOfMaxFavorParticle)
        m_RootOfMaxFavorParticle->SetActive(unlocked && m_Data.MAX_FAVOR > 0 && favor >= m_Data.MAX_FAVOR);
}

void UIRoomSlot::UpdateThumbnail()
{
    if (m_SpriteOfIcon)
        meta::SetSpriteOr(*m_SpriteOfIcon, UIRoom::kATLAS, SpriteManager::RoomFaceName(m_Data.INDEX), "face_blank",
            "UIRoomSlot::UpdateThumbnail");
    bool unlocked = meta::IsRoomUnlocked();
    if (!unlocked && m_SpriteOfGauge)
        m_SpriteOfGauge->SetFillAmount(0);
    if (m_SpriteOfLock)
        m_SpriteOfLock->GetNode()->SetActive(!unlocked);
}

void UIRoomSlot::OnTouch()
{
    if (!meta::IsRoomUnlocked()) {
        UIToast::ShowText(meta::RoomLockedText());
        PopupManager::PlayEffect(kSFX::LOCKED);
        return;
    }
    PopupManager::PlayEffect(kSFX::CHA_LOVE);
    CharacterData data = m_Data;
    GameManager::Instance()->Push<UIRoomInfo>([data](UIRoomInfo* info) { info->UpdateUI(data); }, Constants::kPREFAB_UI_ROOM_INFO);
}

void UIRoomSlot::DisposeObject()
{
    // The slot goes back to its pool for reuse.
    if (auto* pools = PoolManager::Instance())
        pools->Push<UIRoomSlot>(this);
}

QUILL_REGISTER_COMPONENT(UIRoomSlot)

}
