#pragma once
// UIStoryLogo: the episode's title card before it starts — the logo of the episode's type, the
// episode's name in that logo's colour and, for prologue and main episodes, the scene number. The logo
// plays for kDURATION seconds (fading in, holding); at its end the kept callback starts the episode
// and the card closes itself 0.1 s later.
#include "data/DirectionData.h"
#include "engine/core/Math.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "shell/SLayer.h"
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace game {

/// One logo of the card: which episode type it is for, the node it shows (a path under the card) and
/// the colour of the episode's name on it.
struct EpisodeLogo {
    DirectionData::kTYPE m_EpisodeType { DirectionData::kTYPE::Main };
    std::string m_LogoObject;
    engine::Color m_TitleColor { 1, 1, 1, 1 };
    QUILL_RECORD(EpisodeLogo, m_EpisodeType, m_LogoObject, m_TitleColor)

    DirectionData::kTYPE EpisodeType() const { return m_EpisodeType; }
    const std::string& LogoObject() const { return m_LogoObject; }
    engine::Color TitleColor() const { return m_TitleColor; }
};

class UIStoryLogo : public SLayer {
    QUILL_CLASS(UIStoryLogo, SLayer)
    QUILL_FIELDS(m_ListEpisodeLogo, m_SpriteOfSideBar, m_LabelEpisodeName, m_LabelSceneNumber, kDURATION, kFADE_TIME,
        kSIDE_BAR_SPRITE)
public:
    /// Seconds after the end of the logo before the card closes.
    static constexpr float kCLOSE_DELAY = 0.1f;

    std::vector<EpisodeLogo> m_ListEpisodeLogo;
    std::vector<engine::Ref<engine::Sprite>> m_SpriteOfSideBar;
    engine::Ref<engine::Label> m_LabelEpisodeName;
    engine::Ref<engine::Label> m_LabelSceneNumber;
    /// Seconds the logo plays before the episode starts.
    float kDURATION { 1.6f };
    /// Seconds of its fade-in.
    float kFADE_TIME { 0.3f };
    std::string kSIDE_BAR_SPRITE { "episode_start_normal_line" };

    /// Files the logos by type (all hidden) and tells the top bar to show its settings button.
    void Initialization() override;
    /// Shows the logo of the direction's type; `callback` starts the episode at the logo's end. A type
    /// without a logo is logged and the episode starts at once.
    void UpdateUI(const DirectionData& data, std::function<void()> callback);
    /// The logo's end: the callback runs, and the card closes kCLOSE_DELAY later.
    void EndAnimationEvent();
    bool IsPlaying() const { return m_IsPlaying; }

protected:
    void Update() override;

private:
    std::map<DirectionData::kTYPE, EpisodeLogo> m_DicEpisodeLogo;
    std::function<void()> m_EndAnimationCallback;
    float m_Time { 0 };
    bool m_IsPlaying { false };
    bool m_IsClosing { false };
};

}
