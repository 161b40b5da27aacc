#include "screens/UISpecialSelector.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "engine/core/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/MetaHooks.h"
#include "screens/MetaScreen.h"
#include "shell/GameManager.h"
#include "shell/SpriteManager.h"

namespace game {

void UISpecialSelector::UpdateUI(const DirectionData* data)
{
    m_DirectionData = data;
    if (!data)
        return;
    bool paid = DataManager::Instance()->IsPurchaseStory(data->INDEX);
    if (m_LabelOfTogether)
        m_LabelOfTogether->SetText(meta::BundleText(kSELECT_GO_TOGETHER));
    if (m_LabelOfAlone)
        m_LabelOfAlone->SetText(meta::BundleText(kSELECT_STAY_ALONE));
    if (m_LabelOfPrice) {
        m_LabelOfPrice->GetNode()->SetActive(!paid && data->PAY.NEED_QTY > 0);
        m_LabelOfPrice->SetText(meta::BundleText(data->PAY.NEED_INDEX) + " × " + std::to_string(data->PAY.NEED_QTY));
    }
    if (m_RootOfPaid)
        m_RootOfPaid->SetActive(paid);
    if (m_Grid)
        m_Grid->Reposition();

    // The preview: the first granted item and the first condition naming a character.
    const ItemQtyData* reward = nullptr;
    for (const auto& r : data->REWARD)
        if (r.ITEM_CODE != 0) {
            reward = &r;
            break;
        }
    const IfData* condition = nullptr;
    for (const auto& c : data->IF)
        if (int32_t(c.NEED_TYPE) == 4) {
            condition = &c;
            break;
        }
    const GalleryData* gallery = reward && condition ? TableManager::Instance()->GetGalleryData(condition->NEED_INDEX, reward->ITEM_CODE) : nullptr;
    if (!gallery)
        return;
    if (m_LabelOfIllustTitle)
        m_LabelOfIllustTitle->SetText(meta::BundleText(gallery->REPLAY.TITLE_INDEX));
    if (m_LabelOfCharacterName)
        m_LabelOfCharacterName->SetText(meta::BundleText(condition->NEED_INDEX));
    if (m_TextureOfIllust) {
        bool unlocked = DataManager::Instance()->IsOwnIllust(gallery->ITEM_CODE);
        m_TextureOfIllust->SetPath(SpriteManager::IllustPath(gallery->REPLAY.IMAGE_NAME, unlocked) + ".png");
        engine::Vec2 size = unlocked ? m_SizeOfUnlockIllust : m_SizeOfLockIllust;
        m_TextureOfIllust->SetSize(size.x, size.y);
    }
}

void UISpecialSelector::OnGoTogether()
{
    if (!m_DirectionData)
        return;
    auto* data = DataManager::Instance();
    const DirectionData episode = *m_DirectionData;
    if (!data->IsPurchaseStory(episode.INDEX) && !data->HasItemQty(episode.PAY.NEED_INDEX, episode.PAY.NEED_QTY, true))
        return;
    meta::PlaySfx("CONFIRM");
    data->ReqStartStory(episode.INDEX, [index = episode.INDEX] {
        if (!MetaHooks::EnterStory) {
            engine::Log::Error("UISpecialSelector::OnGoTogether - no story player for episode {}", index);
            return;
        }
        MetaHooks::EnterStory(index, [] {
            if (MetaHooks::HideLobby)
                MetaHooks::HideLobby();
            GameManager::Instance()->Pop<UISpecialSelector>();
        });
    });
}

void UISpecialSelector::OnStayAlone()
{
    if (!m_DirectionData)
        return;
    meta::PlaySfx("CONFIRM");
    DataManager::Instance()->ReqSkipStory(*m_DirectionData, [this] {
        OnEscapeEvent();
        auto& layers = *GameManager::Instance();
        layers.NotifyAll(kMETA_NOTIFY::UpdateStoryButton);
        layers.NotifyAll(kMETA_NOTIFY::UpdatePackageIcon);
    });
}

void UISpecialSelector::OnEscapeEvent()
{
    meta::PlaySfx("CANCEL");
    GameManager::Instance()->Pop(this);
}

void UISpecialSelector::DisposeObject()
{
    m_DirectionData = nullptr;
    SLayer::DisposeObject();
}

QUILL_REGISTER_COMPONENT(UISpecialSelector)

}
