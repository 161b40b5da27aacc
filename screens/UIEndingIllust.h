#pragma once
// UIEndingIllust: the illustration shown after an ending episode. Confirming it fades out and returns
// the game to the title screen, where the next play-through starts.
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Texture.h"
#include "shell/SLayer.h"
#include "story_engine/StoryPicture.h"
#include <string>
#include <vector>

namespace game {

class UIEndingIllust : public SLayer {
    QUILL_CLASS(UIEndingIllust, SLayer)
    QUILL_FIELDS(m_Texture, m_ListOfIllustName)
    QUILL_METHODS(OnTouchConfirm)
public:
    engine::Ref<engine::Texture> m_Texture;
    /// The ending illustration of each hero, by character code from 2 (pictures of the Illust bundle
    /// under "Textures/Illust/").
    std::vector<std::string> m_ListOfIllustName;

    /// The ending of `characterIndex`; the player character's (1) has no picture and finishes at once.
    void UpdateUI(int32_t characterIndex, std::string_view storyName);
    /// Fades out, then finishes.
    void OnTouchConfirm();
    void DisposeObject() override;

    /// The picture path of `characterIndex`'s ending; empty when the layout names none.
    std::string IllustPath(int32_t characterIndex) const;

private:
    void Finish();

    StoryPicture m_Picture;
};

}
