#include "screens/UIGallerySlot.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/GameCodes.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/MetaLinks.h"
#include "screens/MetaScreen.h"
#include "screens/UIDiary.h"
#include "screens/UIDiaryIllust.h"
#include "shell/GameManager.h"
#include "shell/PopupManager.h"
#include "shell/UIFade.h"
#include "shell/UIToast.h"
#include "text/TextManager.h"

namespace game {

void UIGallerySlot::UpdateUI(const GalleryData& data, int32_t characterIndex, int32_t orderIndex)
{
    m_GalleryData = data;
    m_CharacterIndex = characterIndex;
    m_OrderIndex = orderIndex;
    m_IsObtain = DataManager::Instance()->IsOwnIllust(data.ITEM_CODE);
    if (m_SpriteOfIllust) {
        std::string name = data.REPLAY.IMAGE_NAME + (m_IsObtain ? "_open" : "_close");
        meta::SetSpriteOr(*m_SpriteOfIllust, UIDiary::kATLAS, name, std::string(kSPRITE_LOCKED_FRAME), "UIGallerySlot::UpdateUI");
        m_SpriteOfIllust->MakePixelPerfect();
    }
    // A picture not owned yet keeps its scene to itself: no title, no line of its story.
    const TextManager& texts = TextManager::Instance();
    if (m_LabelOfTitle)
        m_LabelOfTitle->SetText(m_IsObtain ? meta::BundleText(data.REPLAY.TITLE_INDEX) : texts.GetLocalText(kTEXT_LOCKED_TITLE));
    if (m_LabelOfExplanation)
        m_LabelOfExplanation->SetText(m_IsObtain ? meta::BundleText(data.REPLAY.EXPLANATION_INDEX) : texts.GetLocalText(kTEXT_LOCKED_EXPLANATION));
    UpdateNewSprite();
    Show();
}

void UIGallerySlot::UpdateNewSprite()
{
    if (!m_SpriteOfNew)
        return;
    bool isNew = m_IsObtain && DataManager::Instance()->IsNewIllust(m_GalleryData.ITEM_CODE);
    // The icon is set just once, when it is first needed; a reused slot keeps it and only switches
    // its node.
    if (isNew && m_SpriteOfNew->SpriteName().empty())
        m_SpriteOfNew->SetSprite(std::string(UIDiary::kATLAS), std::string(kSPRITE_ICON_NEW));
    m_SpriteOfNew->GetNode()->SetActive(isNew);
}

void UIGallerySlot::OnTouch()
{
    if (!m_IsObtain) {
        PopupManager::PlayEffect(kSFX::LOCKED);
        UIToast::ShowBundleText(kTEXT_LOCKED_TOAST);
        return;
    }
    // Copied: rebuilding the gallery below may hand this slot to another entry.
    ReplayData replay = m_GalleryData.REPLAY;
    if (!DataManager::Instance()->IsNewIllust(m_GalleryData.ITEM_CODE)) {
        OpenViewer(replay);
        return;
    }
    DataManager::Instance()->ReqCheckIllust(m_GalleryData.ITEM_CODE, [replay] {
        auto& layers = *GameManager::Instance();
        // The diary's new-marks and the lobby navigation's gallery badge, then the diary's gallery.
        layers.NotifyAll(kMETA_NOTIFY::UpdateNewIllust);
        layers.Notify<UIDiary>(UIDiary::kNOTIFY::UpdateIllust);
        OpenViewer(replay);
    });
}

void UIGallerySlot::OpenViewer(const ReplayData& replay)
{
    PopupManager::PlayEffect(kSFX::CONFIRM);
    auto& layers = *GameManager::Instance();
    auto* viewer = layers.Push<UIDiaryIllust>(Constants::kPREFAB_UI_DIARY_ILLUST);
    if (!viewer)
        return;
    viewer->UpdateUI(replay);
    auto* fade = layers.Push<UIFade>(Constants::kPREFAB_UI_COMMON_FADE, [] { GameManager::Instance()->Show<UIDiaryIllust>(); });
    if (fade)
        fade->SetFadeDuration(kFADE_DURATION);
    else
        viewer->Show();
}

void UIGallerySlot::DisposeObject()
{
    if (auto* pools = PoolManager::Instance())
        pools->Push<UIGallerySlot>(this);
}

QUILL_REGISTER_COMPONENT(UIGallerySlot)

}
