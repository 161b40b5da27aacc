#pragma once
// UIDiaryIllust: an owned illustration full-screen, with buttons to view it alone and to replay the
// episode it comes from. Opened hidden by a gallery slot, shown when the fade in front of it ends.
#include "data/GalleryData.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Texture.h"
#include "shell/SLayer.h"
#include "story_engine/StoryPicture.h"

namespace game {

class UIDiaryIllust : public SLayer {
    QUILL_CLASS(UIDiaryIllust, SLayer)
    QUILL_FIELDS(m_Texture, m_RootOfGUI, m_RootOfReplay)
    QUILL_METHODS(OnTouchView, OnTouchReplay)
public:
    static constexpr float kFADE_DURATION = 0.75f;

    engine::Ref<engine::Texture> m_Texture;
    /// The buttons over the picture.
    engine::Ref<engine::Node> m_RootOfGUI;
    engine::Ref<engine::Node> m_RootOfReplay;
    ReplayData m_ReplayData;
    /// The picture m_Texture shows, kept while it shows it.
    StoryPicture m_Picture;

    /// Loads the picture, shows the replay button when there is an episode to replay, hides itself.
    void UpdateUI(const ReplayData& replayData);
    /// Sound CONFIRM; only the picture shows.
    void OnTouchView();
    /// Sound CONFIRM; replays the episode (MetaLinks::EnterReplay), then hides the viewer, the diary
    /// and the lobby.
    void OnTouchReplay();
    /// With the buttons shown: a fade that closes the viewer; without: sound CONFIRM, buttons back.
    void OnEscapeEvent() override;
    void DisposeObject() override;
};

}
