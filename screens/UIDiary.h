#pragma once
// UIDiary: the gallery page of the lobby strip. One tab per character; the tab on shows the
// character's profile and the gallery of its illustrations in diary order. The strip hosts the page
// as its own layer (Constants::kPREFAB_UI_DIARY).
#include "engine/core/Record.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "shell/SLayer.h"
#include <cstdint>
#include <string_view>
#include <vector>

namespace game {

class UIDiaryTab;
class UIGallerySlot;

/// The bundle-text codes of one character's profile.
struct DiaryProfileData {
    int32_t m_TextOfName { 0 };
    int32_t m_TextOfComment { 0 };
    int32_t m_TextOfLocation { 0 };
    int32_t m_TextOfIniquity { 0 };
    int32_t m_TextOfHeight { 0 };
    QUILL_RECORD(DiaryProfileData, m_TextOfName, m_TextOfComment, m_TextOfLocation, m_TextOfIniquity, m_TextOfHeight)
};

class UIDiary : public SLayer {
    QUILL_CLASS(UIDiary, SLayer)
    QUILL_FIELDS(m_GridOfProfileTab, m_RootOfProfile, m_SpriteOfProfile, m_LabelOfName, m_LabelOfComment, m_LabelOfLocation,
        m_LabelOfIniquity, m_LabelOfHeight, m_DefaultEnableCharacter, m_ScrollViewOfGallery, m_GirdOfGallery, m_Character2Profile,
        m_Character3Profile, m_Character4Profile, m_Character5Profile)
public:
    QUILL_NESTED_ENUM_VALUES(kNOTIFY, (Refresh, 0), (RevertTab, 1), (UpdateIllust, 2), (UpdateNewIllust, 3))
    /// The atlas of tabs, profiles, thumbnails and marks.
    static constexpr std::string_view kATLAS = "Atlases/Diary";

    engine::Ref<engine::Grid> m_GridOfProfileTab;
    engine::Ref<engine::Node> m_RootOfProfile;
    engine::Ref<engine::Sprite> m_SpriteOfProfile;
    engine::Ref<engine::Label> m_LabelOfName;
    engine::Ref<engine::Label> m_LabelOfComment;
    engine::Ref<engine::Label> m_LabelOfLocation;
    engine::Ref<engine::Label> m_LabelOfIniquity;
    engine::Ref<engine::Label> m_LabelOfHeight;
    int32_t m_DefaultEnableCharacter { 2 };
    engine::Ref<engine::ScrollView> m_ScrollViewOfGallery;
    engine::Ref<engine::Grid> m_GirdOfGallery;
    DiaryProfileData m_Character2Profile;
    DiaryProfileData m_Character3Profile;
    DiaryProfileData m_Character4Profile;
    DiaryProfileData m_Character5Profile;
    /// The character shown; 0 before the first refresh.
    int32_t m_CharacterIndex { 0 };
    std::vector<UIDiaryTab*> m_ListOfTab;
    std::vector<UIGallerySlot*> m_ListOfGallery;

    /// Makes the pools, one tab per character of the table, then refreshes.
    void Initialization() override;
    void Notify(const engine::EnumCode& code) override;
    /// Shows the character of the tab that is on, when it changed or the profile was hidden.
    void Refresh();
    /// Switches on the tab of the character shown.
    void RevertTab();
    /// Rebuilds the gallery of the character shown and every tab's red dot.
    void UpdateGallery();
    void UpdateIllustNew();
    void UpdateProfile();
    /// Sound CANCEL; closes the page.
    void OnEscapeEvent() override;
    /// Switches `tab` on and every other tab off (the tabs' toggle group).
    void SelectTab(const UIDiaryTab* tab);
    void DisposeObject() override;

private:
    const DiaryProfileData* ProfileOf(int32_t characterIndex) const;
};

}
