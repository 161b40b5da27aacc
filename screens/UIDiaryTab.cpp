#include "screens/UIDiaryTab.h"
#include "data/GameCodes.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/MetaRules.h"
#include "screens/MetaScreen.h"
#include "screens/UIDiary.h"
#include "shell/GameManager.h"
#include "shell/PopupManager.h"
#include "shell/SpriteManager.h"

namespace game {

void UIDiaryTab::UpdateUI(int32_t characterIndex)
{
    m_CharacterIndex = characterIndex;
    if (m_SpriteOfInactive)
        meta::SetSpriteOr(*m_SpriteOfInactive, UIDiary::kATLAS, SpriteManager::DiaryTabName(characterIndex, false), "tab_blank",
            "UIDiaryTab::UpdateUI");
    if (m_SpriteOfActive)
        meta::SetSpriteOr(*m_SpriteOfActive, UIDiary::kATLAS, SpriteManager::DiaryTabName(characterIndex, true), "tab_blank",
            "UIDiaryTab::UpdateUI");
    UpdateToggle(false);
    UpdateRedDot();
}

void UIDiaryTab::UpdateRedDot()
{
    if (m_RedDot)
        m_RedDot->SetActive(meta::HasNewIllust(m_CharacterIndex));
}

void UIDiaryTab::UpdateToggle(bool isActiveTab)
{
    m_IsOn = isActiveTab;
    if (m_SpriteOfActive)
        m_SpriteOfActive->GetNode()->SetActive(isActiveTab);
    if (m_SpriteOfInactive)
        m_SpriteOfInactive->GetNode()->SetActive(!isActiveTab);
}

void UIDiaryTab::OnTouch()
{
    PopupManager::PlayEffect(kSFX::GALLERY);
    if (auto* diary = GameManager::Instance()->GetObject<UIDiary>())
        diary->SelectTab(this);
    GameManager::Instance()->Notify<UIDiary>(UIDiary::kNOTIFY::Refresh);
}

void UIDiaryTab::DisposeObject()
{
    // Switched off before it goes back, so a pooled tab does not wait with m_IsOn still true.
    UpdateToggle(false);
    if (auto* pools = PoolManager::Instance())
        pools->Push<UIDiaryTab>(this);
}

QUILL_REGISTER_COMPONENT(UIDiaryTab)

}
