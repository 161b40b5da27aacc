#pragma once
// UIGallerySlot: one illustration of the diary's gallery (pooled): its open or locked thumbnail, title,
// explanation and new-mark. Touching an owned one marks it viewed and opens the viewer.
#include "data/GalleryData.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "shell/SObject.h"
#include <cstdint>
#include <string_view>

namespace game {

class UIGallerySlot : public SObject {
    QUILL_CLASS(UIGallerySlot, SObject)
    QUILL_FIELDS(m_SpriteOfIllust, m_LabelOfTitle, m_LabelOfExplanation, m_SpriteOfNew)
    QUILL_METHODS(OnTouch)
public:
    static constexpr int32_t kTEXT_LOCKED_TOAST = 5007;
    /// Local texts of a picture not owned yet, in place of its title and its story's line.
    static constexpr int32_t kTEXT_LOCKED_TITLE = 10309;
    static constexpr int32_t kTEXT_LOCKED_EXPLANATION = 10310;
    static constexpr float kFADE_DURATION = 0.75f;
    static constexpr std::string_view kSPRITE_ICON_NEW = "icon_new";
    /// What a thumbnail the atlas lacks shows instead.
    static constexpr std::string_view kSPRITE_LOCKED_FRAME = "locked_frame";

    engine::Ref<engine::Sprite> m_SpriteOfIllust;
    engine::Ref<engine::Label> m_LabelOfTitle;
    engine::Ref<engine::Label> m_LabelOfExplanation;
    engine::Ref<engine::Sprite> m_SpriteOfNew;
    GalleryData m_GalleryData;
    int32_t m_OrderIndex { 0 };
    int32_t m_CharacterIndex { 0 };
    bool m_IsObtain { false };

    /// Fills the slot for a gallery entry (copied: the slot outlives a table reload).
    void UpdateUI(const GalleryData& data, int32_t characterIndex, int32_t orderIndex);
    /// The new-mark shows exactly while the illustration is owned and not yet viewed.
    void UpdateNewSprite();
    void OnTouch();
    void DisposeObject() override;

private:
    /// Sound CONFIRM, the viewer with the replay, a fade in front of it that shows it when done.
    static void OpenViewer(const ReplayData& replay);
};

}
