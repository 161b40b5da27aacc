#pragma once
// UISpecialSelector: pushed from the lobby when the next episode is a special (date) episode. The
// player goes on the date (paying its price unless paid already) or stays alone, which skips it; the two
// choices are answer slots in the look of the story's choices. A preview shows the illustration the
// date grants, open when the player owns it.
#include "data/DirectionData.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Texture.h"
#include "shell/SLayer.h"
#include "story/UISelectSlot.h"
#include "story_engine/StoryPicture.h"
#include <string>
#include <vector>

namespace game {

class UISpecialSelector : public SLayer {
    QUILL_CLASS(UISpecialSelector, SLayer)
    QUILL_FIELDS(m_Grid, m_TextureOfIllust, m_LabelOfIllustTitle, m_LabelOfCharacterName, m_SizeOfLockIllust, m_SizeOfUnlockIllust,
        m_SelectPrefab, m_ColorOfSilhouette)
    QUILL_METHODS(OnGoTogether, OnStayAlone)
public:
    static constexpr int32_t kSELECT_STAY_ALONE = 1511;
    static constexpr int32_t kSELECT_GO_TOGETHER = 1512;

    /// The two choices, answer slots of the story's choice screen, top to bottom.
    engine::Ref<engine::Grid> m_Grid;
    engine::Ref<engine::Texture> m_TextureOfIllust;
    engine::Ref<engine::Label> m_LabelOfIllustTitle;
    engine::Ref<engine::Label> m_LabelOfCharacterName;
    engine::Vec2 m_SizeOfLockIllust { 360, 270 };
    engine::Vec2 m_SizeOfUnlockIllust { 480, 360 };
    /// The tint of the open picture standing in for a locked one the content lacks.
    engine::Color m_ColorOfSilhouette { 0.22f, 0.25f, 0.38f, 1 };
    /// The answer slot template, whose pool the choice screen shares (made here when no episode has
    /// made it yet).
    std::string m_SelectPrefab { "Prefabs/UI/Story/UISelectSlot" };
    /// The choices shown: go together, then stay alone.
    std::vector<UISelectSlot*> m_List;
    /// The special episode (TableManager's row).
    const DirectionData* m_DirectionData { nullptr };
    /// The preview's picture, kept while m_TextureOfIllust shows it.
    StoryPicture m_Picture;

    /// The two choices and the preview of `data`.
    void UpdateUI(const DirectionData* data);
    /// Pays unless paid (a shortage opens the shop), starts the episode (MetaLinks::EnterStory); once
    /// it runs the lobby hides and the selector closes.
    void OnGoTogether();
    /// Skips the episode; then closes and tells the lobby to update its story button and package icon.
    void OnStayAlone();
    /// Sound CANCEL; closes.
    void OnEscapeEvent() override;
    /// Returns the choices to their pool.
    void DisposeObject() override;

private:
    /// The date's illustration from the illust bundle (or the resource folder, as the story reads its
    /// pictures): open when owned, else its locked picture or the open one as a silhouette.
    void ShowPreview(engine::Texture& texture, const std::string& imageName, bool unlocked);
    void AddChoice(int32_t textCode, int32_t payItem, int32_t payQty, bool paid, std::function<void()> onTouch);
};

}
