#pragma once
// UIRoomInfo: a character's room: the character standing, a line of talk, and the gifts the player
// owns, which can be given from here.
#include "data/CharacterData.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Texture.h"
#include "shell/SLayer.h"
#include <vector>

namespace game {

class UIGiftSlot;

class UIRoomInfo : public SLayer {
    QUILL_CLASS(UIRoomInfo, SLayer)
    QUILL_FIELDS(m_TransOfCharacter, m_ScrollView, m_Grid, m_RootOfEmptyLabel, m_LabelOfTalk)
public:
    QUILL_NESTED_ENUM_VALUES(kNOTIFY, (Refresh, 0), (SendGift, 1))
    static constexpr int32_t kCHARACTER_DEPTH = 50;

    /// The standing character (its first outfit with the face painted in).
    engine::Ref<engine::Texture> m_TransOfCharacter;
    engine::Ref<engine::ScrollView> m_ScrollView;
    engine::Ref<engine::Grid> m_Grid;
    engine::Ref<engine::Node> m_RootOfEmptyLabel;
    engine::Ref<engine::Label> m_LabelOfTalk;
    std::vector<UIGiftSlot*> m_List;
    CharacterData m_Data;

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
    void ShowTalk(bool isGift);
};

}
