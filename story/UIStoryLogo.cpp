#include "story/UIStoryLogo.h"
#include "data/DataManager.h"
#include "data/GameCodes.h"
#include "engine/scene/Node.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/GameManager.h"
#include "sound/SoundManager.h"
#include "story/StoryLinks.h"
#include "story/StoryManager.h"
#include "story_engine/VNTools.h"
#include "text/TextManager.h"

namespace game {

void UIStoryLogo::Initialization()
{
    SLayer::Initialization();
    for (const EpisodeLogo& logo : m_ListEpisodeLogo) {
        if (engine::Node* node = CacheGameObject()->Find(logo.LogoObject()))
            node->SetActive(false);
        m_DicEpisodeLogo[logo.EpisodeType()] = logo;
    }
    for (auto& bar : m_SpriteOfSideBar)
        if (bar)
            bar->SetSpriteName(kSIDE_BAR_SPRITE);
    if (StoryLinks* links = StoryLinks::Get("UITopBar ShowSettingButton"))
        links->ShowTopBarSetting();
}

void UIStoryLogo::UpdateUI(const DirectionData& data, std::function<void()> callback)
{
    const kSFX sound = data.TYPE == DirectionData::kTYPE::Special ? kSFX::DATE_INTO : kSFX::EPISODE_INTO;
    if (VNTools::ResourcePath == VNTools::kRESOURCE_PATH::ResourcesFolder)
        SoundManager::Instance()->PlayEffect(sound);
    else
        SoundManager::Instance()->PlayEffect(kBUNDLE::SFX, sound);
    // Kept before the logo is looked up, because the branch for a missing logo calls
    // EndAnimationEvent, which runs it.
    m_EndAnimationCallback = std::move(callback);
    auto it = m_DicEpisodeLogo.find(data.TYPE);
    if (it == m_DicEpisodeLogo.end()) {
        engine::Log::Error("UIStoryLogo::UpdateUI - no logo for episodes of type {} (direction {})", engine::EnumName(data.TYPE), data.INDEX);
        EndAnimationEvent();
        return;
    }
    const EpisodeLogo& logo = it->second;
    if (m_LabelEpisodeName) {
        auto& texts = TextManager::Instance();
        const std::string& name = texts.GetBundleText(data.INDEX);
        m_LabelEpisodeName->SetText(name.empty() ? texts.GetLocalText(data.INDEX) : name);
        m_LabelEpisodeName->SetColor(logo.TitleColor());
    }
    if (m_LabelSceneNumber) {
        const bool numbered = data.TYPE == DirectionData::kTYPE::Prologue || data.TYPE == DirectionData::kTYPE::Main;
        m_LabelSceneNumber->GetNode()->SetActive(numbered);
        if (numbered)
            m_LabelSceneNumber->SetText(fmt::format("{:02}", data.SCENE_NUMBER.CURRENT));
    }
    if (engine::Node* node = CacheGameObject()->Find(logo.LogoObject()))
        node->SetActive(true);
    // With a fade the panel starts transparent and Update raises it: 0.15 s into a 0.3 s fade
    // gives alpha 0.5.
    if (m_Panel)
        m_Panel->SetAlpha(kFADE_TIME > 0 ? 0.f : 1.f);
    m_Time = 0;
    m_IsPlaying = true;
}

void UIStoryLogo::EndAnimationEvent()
{
    m_IsPlaying = false;
    // The callback is taken out before it runs, so a second call finds none and cannot start the
    // episode twice.
    if (auto callback = std::exchange(m_EndAnimationCallback, nullptr))
        callback();
    m_Time = 0;
    m_IsClosing = true;
}

void UIStoryLogo::Update()
{
    if (!m_IsPlaying && !m_IsClosing)
        return;
    m_Time += engine::Time::DeltaTime();
    if (m_IsPlaying) {
        if (m_Panel && kFADE_TIME > 0)
            m_Panel->SetAlpha(std::min(m_Time / kFADE_TIME, 1.f));
        if (m_Time >= kDURATION)
            EndAnimationEvent();
        // The frame that ends the logo stops here, so the closing delay is counted from the next
        // frame on.
        return;
    }
    if (m_Time >= kCLOSE_DELAY) {
        m_IsClosing = false;
        GameManager::Instance()->Pop(this);
    }
}

QUILL_REGISTER_COMPONENT(UIStoryLogo)

}
