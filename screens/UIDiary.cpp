#include "screens/UIDiary.h"
#include "data/Constants.h"
#include "data/GameCodes.h"
#include "data/TableManager.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/MetaRules.h"
#include "screens/MetaScreen.h"
#include "screens/UIDiaryTab.h"
#include "screens/UIGallerySlot.h"
#include "shell/GameManager.h"
#include "shell/PopupManager.h"
#include "shell/SpriteManager.h"
#include <fmt/format.h>

namespace game {

void UIDiary::Initialization()
{
    SLayer::Initialization();
    meta::EnsurePool<UIDiaryTab>(Constants::kPREFAB_UI_DIARY_TAB);
    meta::EnsurePool<UIGallerySlot>(Constants::kPREFAB_UI_DIARY_GALLERY_SLOT);
    auto* pools = PoolManager::Instance();
    engine::Node* tabParent = m_GridOfProfileTab ? m_GridOfProfileTab->GetNode() : GetNode();
    // Just the default character's tab starts switched on. If that character gets no tab, no tab
    // is on and the Refresh below leaves the page as it is.
    for (const CharacterData* character : TableManager::Instance()->GetCharacterDatas()) {
        // Only the characters with a profile have a diary.
        if (!character || !ProfileOf(character->INDEX))
            continue;
        auto* tab = pools ? pools->Pop<UIDiaryTab>(tabParent) : nullptr;
        if (!tab)
            continue;
        tab->GetNode()->SetName("Tab_" + std::to_string(character->INDEX));
        tab->UpdateUI(character->INDEX);
        tab->UpdateToggle(character->INDEX == m_DefaultEnableCharacter);
        tab->Show();
        m_ListOfTab.push_back(tab);
    }
    if (m_GridOfProfileTab)
        m_GridOfProfileTab->Reposition();
    Refresh();
}

void UIDiary::Notify(const engine::EnumCode& code)
{
    auto value = code.As<kNOTIFY>();
    if (!value)
        return;
    switch (*value) {
    case kNOTIFY::Refresh: Refresh(); break;
    case kNOTIFY::RevertTab: RevertTab(); break;
    case kNOTIFY::UpdateIllust: UpdateGallery(); break;
    case kNOTIFY::UpdateNewIllust: UpdateIllustNew(); break;
    }
}

void UIDiary::Refresh()
{
    UIDiaryTab* on = nullptr;
    for (UIDiaryTab* tab : m_ListOfTab)
        if (tab->IsActive()) {
            on = tab;
            break;
        }
    if (!on)
        return;
    // A page without a profile root counts as not hidden, so then only a change of character
    // causes a redraw.
    bool profileHidden = m_RootOfProfile && !m_RootOfProfile->ActiveSelf();
    // Stopping here spares a rebuild that would also throw the gallery back to its first row. The
    // first call gets past this check, since m_CharacterIndex is 0 and the tabs belong to
    // characters 2 to 5.
    if (on->GetCharacterIndex() == m_CharacterIndex && !profileHidden)
        return;
    if (m_RootOfProfile)
        m_RootOfProfile->SetActive(true);
    // The index is stored before the two updates because both read it instead of taking a
    // parameter.
    m_CharacterIndex = on->GetCharacterIndex();
    UpdateProfile();
    UpdateGallery();
}

void UIDiary::RevertTab()
{
    for (UIDiaryTab* tab : m_ListOfTab)
        tab->UpdateToggle(tab->GetCharacterIndex() == m_CharacterIndex);
}

// Compares pointers, so a null argument switches all tabs off. The page's content doesn't change
// until Refresh is called.
void UIDiary::SelectTab(const UIDiaryTab* selected)
{
    for (UIDiaryTab* tab : m_ListOfTab)
        tab->UpdateToggle(tab == selected);
}

void UIDiary::UpdateGallery()
{
    GameManager::DisposeObjectList(&m_ListOfGallery);
    auto* pools = PoolManager::Instance();
    engine::Node* parent = m_GirdOfGallery ? m_GirdOfGallery->GetNode() : GetNode();
    auto ordered = meta::DiaryOrder(TableManager::Instance()->GetGalleryDataOrderable(m_CharacterIndex));
    for (size_t i = 0; i < ordered.size() && pools; ++i) {
        auto* slot = pools->Pop<UIGallerySlot>(parent);
        if (!slot)
            break;
        // Names in diary order keep the grid in that order.
        slot->GetNode()->SetName(fmt::format("Slot_{:03}", i));
        slot->GetNode()->SetSiblingIndex(int(i));
        slot->UpdateUI(*ordered[i], m_CharacterIndex, int32_t(i));
        m_ListOfGallery.push_back(slot);
    }
    if (m_GirdOfGallery)
        m_GirdOfGallery->Reposition();
    if (m_ScrollViewOfGallery)
        m_ScrollViewOfGallery->ScrollToStart();
    for (UIDiaryTab* tab : m_ListOfTab)
        tab->UpdateRedDot();
}

// Updates the marks in place; slots and scroll position stay, unlike in UpdateGallery.
void UIDiary::UpdateIllustNew()
{
    for (UIGallerySlot* slot : m_ListOfGallery)
        slot->UpdateNewSprite();
    for (UIDiaryTab* tab : m_ListOfTab)
        tab->UpdateRedDot();
}

void UIDiary::UpdateProfile()
{
    if (m_SpriteOfProfile)
        meta::SetSpriteOr(*m_SpriteOfProfile, kATLAS, SpriteManager::DiaryProfileName(m_CharacterIndex), "locked_frame",
            "UIDiary::UpdateProfile");
    // A missing profile, like a text code of 0, empties the labels, so the previous character's
    // texts don't linger.
    const DiaryProfileData* profile = ProfileOf(m_CharacterIndex);
    auto set = [](engine::Ref<engine::Label>& label, int32_t code) {
        if (label)
            label->SetText(code ? meta::BundleText(code) : std::string());
    };
    set(m_LabelOfName, profile ? profile->m_TextOfName : 0);
    set(m_LabelOfComment, profile ? profile->m_TextOfComment : 0);
    set(m_LabelOfLocation, profile ? profile->m_TextOfLocation : 0);
    set(m_LabelOfIniquity, profile ? profile->m_TextOfIniquity : 0);
    set(m_LabelOfHeight, profile ? profile->m_TextOfHeight : 0);
}

void UIDiary::OnEscapeEvent()
{
    PopupManager::PlayEffect(kSFX::CANCEL);
    GameManager::Instance()->Pop(this);
}

// The pointer leads into this page's own fields, so it must not outlive the page. A further
// character needs a field and a case here; without them Initialization makes no tab for it.
const DiaryProfileData* UIDiary::ProfileOf(int32_t characterIndex) const
{
    switch (characterIndex) {
    case 2: return &m_Character2Profile;
    case 3: return &m_Character3Profile;
    case 4: return &m_Character4Profile;
    case 5: return &m_Character5Profile;
    default: return nullptr;
    }
}

void UIDiary::DisposeObject()
{
    GameManager::DisposeObjectList(&m_ListOfGallery);
    GameManager::DisposeObjectList(&m_ListOfTab);
    SLayer::DisposeObject();
}

QUILL_REGISTER_COMPONENT(UIDiary)

}
