#pragma once
// UIBaseCharacter: the character layer of the story. Each step it returns the previous step's slots
// and takes one pooled UIBaseCharacterSlot per character of the step (scripts name at most one); it
// directs until every slot's effect is over, then reports the end to the script player.
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Panel.h"
#include "story_engine/UIBaseCharacterSlot.h"
#include "story_engine/UIBaseVNLayer.h"
#include "story_engine/VNStoryData.h"
#include <functional>
#include <string>
#include <vector>

namespace game {

class UIBaseCharacter : public UIBaseVNLayer {
    QUILL_CLASS(UIBaseCharacter, UIBaseVNLayer)
    QUILL_FIELDS(m_PanelOfCharacter, m_PathOfCharacterPrefab)
public:
    /// The panel whose depth is the base of the slots' depths.
    engine::Ref<engine::Panel> m_PanelOfCharacter;
    /// The slot template's resource path.
    std::string m_PathOfCharacterPrefab;

    /// Shows the step's characters; nameCode is the line's speaker (for derived layers). Calls
    /// endCallback once, when every slot's effect is over (at once for an empty list).
    virtual void UpdateUI(VNCharacterList& data, int nameCode, std::function<void()> endCallback);

    /// The layer set-up, then the slot pool (one slot) if there is none yet.
    void Initialization() override;
    /// Completes every slot's effect and reports the end.
    void FinishDirection() override;
    /// Hides the layer and returns its slots.
    void Hide() override;
    /// Returns the slots.
    void DisposeObject() override;

    const std::vector<UIBaseCharacterSlot*>& Slots() const { return m_List; }

protected:
    /// Returns every slot to the pool and asks the engine to free pictures nothing uses any more (the
    /// composed pictures of past steps).
    void ReturnSlots();

    std::vector<UIBaseCharacterSlot*> m_List;

private:
    engine::Task WatchSlots();
};

}
