#include "screens/UIDiaryIllust.h"
#include "data/Constants.h"
#include "data/GameCodes.h"
#include "engine/core/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/MetaLinks.h"
#include "screens/MetaScreen.h"
#include "screens/UIDiary.h"
#include "shell/Installed.h"
#include "shell/GameManager.h"
#include "shell/PopupManager.h"
#include "shell/SpriteManager.h"
#include "shell/UIFade.h"

namespace game {

void UIDiaryIllust::UpdateUI(const ReplayData& replayData)
{
    m_ReplayData = replayData;
    // The illustration from the illust bundle (or the resource folder, as the story reads its
    // pictures), at its own pixel size.
    m_Picture = StoryPicture::Load(engine::EnumName(kBUNDLE::Illust), SpriteManager::IllustPath(replayData.IMAGE_NAME));
    if (engine::Texture* texture = m_Texture.Get())
        m_Picture.ShowIn(*texture);
    if (m_RootOfGUI)
        m_RootOfGUI->SetActive(true);
    // An episode index of 0 means there is nothing to replay.
    if (m_RootOfReplay)
        m_RootOfReplay->SetActive(replayData.DIRECTION_INDEX != 0);
    Hide();
}

void UIDiaryIllust::OnTouchView()
{
    PopupManager::PlayEffect(kSFX::CONFIRM);
    if (m_RootOfGUI)
        m_RootOfGUI->SetActive(false);
}

void UIDiaryIllust::OnTouchReplay()
{
    PopupManager::PlayEffect(kSFX::CONFIRM);
    MetaLinks* links = Installed<MetaLinks>::Get();
    if (!links) {
        engine::Log::Error("UIDiaryIllust::OnTouchReplay - no replay player for episode {}", m_ReplayData.DIRECTION_INDEX);
        return;
    }
    links->EnterReplay(m_ReplayData.DIRECTION_INDEX, [] {
        auto& layers = *GameManager::Instance();
        layers.Hide<UIDiaryIllust>();
        layers.Hide<UIDiary>();
        MetaLinks::CallHideLobby();
    });
}

void UIDiaryIllust::OnEscapeEvent()
{
    if (m_RootOfGUI && !m_RootOfGUI->ActiveSelf()) {
        PopupManager::PlayEffect(kSFX::CONFIRM);
        m_RootOfGUI->SetActive(true);
        return;
    }
    auto* fade = GameManager::Instance()->Push<UIFade>(Constants::kPREFAB_UI_COMMON_FADE,
        [] { GameManager::Instance()->Pop<UIDiaryIllust>(); });
    if (fade)
        fade->SetFadeDuration(kFADE_DURATION);
    else
        GameManager::Instance()->Pop(this);
}

void UIDiaryIllust::DisposeObject()
{
    // The texture lets go of the picture before the picture itself is dropped.
    if (engine::Texture* texture = m_Texture.Get())
        StoryPicture::Clear(*texture);
    m_Picture = {};
    m_ReplayData = {};
    SLayer::DisposeObject();
}

QUILL_REGISTER_COMPONENT(UIDiaryIllust)

}
