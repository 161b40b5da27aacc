#pragma once
// UIAttendance: the day's attendance, pushed by the lobby on its first show of a local day. A randomly
// picked entry's character greets the player and offers its reward, doubled after an advertisement.
#include "data/MissionData.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "shell/SLayer.h"
#include "story_engine/UIBaseCharacterSlot.h"
#include <optional>

namespace game {

class UIAttendance : public SLayer {
    QUILL_CLASS(UIAttendance, SLayer)
    QUILL_FIELDS(m_Root, m_TransOfCharacter, m_LabelOfComment, m_LabelOfReward, m_SpriteOfReward, m_LabelOfAdButton)
    QUILL_METHODS(OnTouchConfirm, OnTouchAd)
public:
    static constexpr int32_t kTEXT_WATCH_AD = 1028;
    /// The largest side of the reward's picture.
    static constexpr float kREWARD_ICON_SIZE = 64;

    engine::Ref<engine::Node> m_Root;
    /// Where the greeting character's head stands (the top centre of its body).
    engine::Ref<engine::Node> m_TransOfCharacter;
    engine::Ref<engine::Label> m_LabelOfComment;
    engine::Ref<engine::Label> m_LabelOfReward;
    /// The first reward's item picture, beside its quantity.
    engine::Ref<engine::Sprite> m_SpriteOfReward;
    engine::Ref<engine::Label> m_LabelOfAdButton;
    std::optional<AttendanceData> m_Data;
    engine::Ref<UIBaseCharacterSlot> m_Character;

    /// Picks the day's entry, shows its character, greeting and reward.
    void Initialization() override;
    /// Takes the reward as it is.
    void OnTouchConfirm();
    /// Takes it doubled after a watched advertisement.
    void OnTouchAd();
    /// The day's attendance is taken only through the two buttons.
    void OnEscapeEvent() override { }
    void DisposeObject() override;

private:
    void ShowCharacter(int32_t characterCode);
    void Take(bool isAd);
};

}
