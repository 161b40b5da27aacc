#pragma once
// UIRoomInfo: a character's room: the character standing, a line of talk, and the gifts the player
// owns, which can be given from here.
#include "data/CharacterData.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "shell/SLayer.h"
#include "story_engine/UIBaseCharacterSlot.h"
#include <vector>

namespace game {

class UIGiftSlot;

class UIRoomInfo : public SLayer {
    QUILL_CLASS(UIRoomInfo, SLayer)
    QUILL_FIELDS(m_TransOfCharacter, m_ScrollView, m_Grid, m_RootOfEmptyLabel, m_LabelOfTalk)
public:
    QUILL_NESTED_ENUM_VALUES(kNOTIFY, (Refresh, 0), (SendGift, 1))
    static constexpr int32_t kCHARACTER_DEPTH = 50;

    /// Where the standing character's head stands (the top centre of its body).
    engine::Ref<engine::Node> m_TransOfCharacter;
    engine::Ref<engine::ScrollView> m_ScrollView;
    engine::Ref<engine::Grid> m_Grid;
    engine::Ref<engine::Node> m_RootOfEmptyLabel;
    engine::Ref<engine::Label> m_LabelOfTalk;
    std::vector<UIGiftSlot*> m_List;
    CharacterData m_Data;
    /// The standing character: the story's pooled character slot.
    engine::Ref<UIBaseCharacterSlot> m_Character;

    void Initialization() override;
    /// The gift list, the character, a room line.
    void UpdateUI(const CharacterData& data);
    void Notify(const engine::EnumCode& code) override;
    /// Makes the gift list again (a gift given to its last unit leaves it).
    void Refresh();
    /// A gift line in the talk box.
    void SendGift();
    /// Sound CANCEL; closes the room.
    void OnEscapeEvent() override;
    void DisposeObject() override;

private:
    void ShowCharacter();
    void ShowTalk(bool isGift);
};

}
