#pragma once
// UIRoomSlot: one character's room on the room page (pooled): face, name and favour gauge, a lock
// until the rooms open, and sparkles at full favour. Touching an open room opens its information.
#include "data/CharacterData.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "shell/SObject.h"

namespace game {

class UIRoomSlot : public SObject {
    QUILL_CLASS(UIRoomSlot, SObject)
    QUILL_FIELDS(m_SpriteOfIcon, m_SpriteOfGauge, m_LabelOfName, m_SpriteOfLock, m_RootOfMaxFavorParticle, m_FillMinValue)
    QUILL_METHODS(OnTouch)
public:
    engine::Ref<engine::Sprite> m_SpriteOfIcon;
    /// A filled sprite.
    engine::Ref<engine::Sprite> m_SpriteOfGauge;
    engine::Ref<engine::Label> m_LabelOfName;
    engine::Ref<engine::Sprite> m_SpriteOfLock;
    engine::Ref<engine::Node> m_RootOfMaxFavorParticle;
    float m_FillMinValue { 0.05f };
    CharacterData m_Data;

    /// Name, thumbnail, gauge, then shows the slot.
    void UpdateUI(const CharacterData& data);
    void UpdateFavor();
    /// The room face; while the rooms are locked the gauge is empty and the lock shows.
    void UpdateThumbnail();
    /// Open rooms: sound CHA_LOVE and the room information; locked: the lock toast and sound LOCKED.
    void OnTouch();
    void DisposeObject() override;
};

}
