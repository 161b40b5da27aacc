#pragma once
// UIBaseIllust: the illustration layer of the story: still pictures, cut scenes and video clips laid over
// the background and characters, one slot per illustration name. Illustrations accumulate across steps
// (a name shown again reuses its slot and keeps its last state) until a step without illustrations, or
// the end of a clip, returns every slot. The step's line waits until every slot's effect is over.
#include "engine/core/Ref.h"
#include "story_engine/UIBaseIllustSlot.h"
#include "story_engine/UIBaseVNLayer.h"
#include "story_engine/VNStoryData.h"
#include <functional>
#include <string>
#include <vector>
namespace game {

class UIBaseIllust : public UIBaseVNLayer {
    QUILL_CLASS(UIBaseIllust, UIBaseVNLayer)
    QUILL_FIELDS(m_PathOfIllustPrefab)
public:
    /// The slot template (pooled, one copy made ahead).
    std::string m_PathOfIllustPrefab;

    /// Shows the step's illustrations; calls endCallback once when their effects are over.
    virtual void UpdateUI(VNIllustList& data, std::function<void()> endCallback);
    /// Completes every slot's effect, unless a clip plays (a clip is never cut short).
    void FinishDirection() override;
    /// The story-layer flags, then the slot pool.
    void Initialization() override;
    /// Returns every slot to the pool.
    void DisposeObject() override;

    /// The slots on screen, in the order their names first appeared.
    const std::vector<engine::Ref<UIBaseIllustSlot>>& Slots() const { return m_List; }

protected:
    /// Waits, a frame at a time, until no slot is in progress, then ends the step's work.
    engine::Task WatchRoutine();
    /// After a clip has played, the layer is emptied and hidden.
    void CheckVideo();
    void ReturnSlots();

    std::vector<engine::Ref<UIBaseIllustSlot>> m_List;
};

}
