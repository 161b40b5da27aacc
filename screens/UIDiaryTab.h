#pragma once
// UIDiaryTab: one character's tab of the diary (pooled). The diary's tabs form one toggle group:
// exactly one is on. Returned to its pool, a tab is switched off.
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Sprite.h"
#include "shell/SObject.h"
#include <cstdint>

namespace game {

class UIDiaryTab : public SObject {
    QUILL_CLASS(UIDiaryTab, SObject)
    QUILL_FIELDS(m_SpriteOfInactive, m_SpriteOfActive, m_RedDot)
    QUILL_METHODS(OnTouch)
public:
    engine::Ref<engine::Sprite> m_SpriteOfInactive;
    engine::Ref<engine::Sprite> m_SpriteOfActive;
    engine::Ref<engine::Node> m_RedDot;
    int32_t m_CharacterIndex { 0 };

    /// Takes the character's two tab sprites; the tab starts off.
    void UpdateUI(int32_t characterIndex);
    /// The red dot shows while one of the character's illustrations is new.
    void UpdateRedDot();
    /// Switches the tab on or off (the active sprite shows when on).
    void UpdateToggle(bool isActiveTab);
    bool IsActive() const { return m_IsOn; }
    int32_t GetCharacterIndex() const { return m_CharacterIndex; }
    /// Sound GALLERY; this tab on, the others off; the diary refreshes.
    void OnTouch();
    void DisposeObject() override;

private:
    bool m_IsOn { false };
};

}
