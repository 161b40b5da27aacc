#pragma once
// UICharacter: the game's character layer. As the story engine's, and it raises the dialogue box
// while character 6 (drawn taller than the others) is on screen.
#include "story_engine/UIBaseCharacter.h"

namespace game {

class UICharacter : public UIBaseCharacter {
    QUILL_CLASS(UICharacter, UIBaseCharacter)
public:
    static constexpr int32_t kTALL_CHARACTER = 6;
    void UpdateUI(VNCharacterList& data, int nameCode, std::function<void()> endCallback) override;
};

}
