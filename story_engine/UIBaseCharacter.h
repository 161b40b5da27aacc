#pragma once
// UIBaseCharacter: the character layer of the story (body, face, eyes, mouth, emotion of the step's character).
// This file holds what the script player calls on the layer; the layer's own behaviour is built on it.
#include "story_engine/UIBaseVNLayer.h"
#include "story_engine/VNStoryData.h"
#include <functional>
namespace game {

class UIBaseCharacter : public UIBaseVNLayer {
    QUILL_CLASS(UIBaseCharacter, UIBaseVNLayer)
public:
    /// Shows the step's characters; nameCode is the line's speaker. Calls endCallback once when done.
    virtual void UpdateUI(VNCharacterList& data, int nameCode, std::function<void()> endCallback) = 0;
};

}
