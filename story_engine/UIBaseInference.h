#pragma once
// UIBaseInference: the inference layer: after a line, the player taps a spot of a picture; the tap is
// tested against the held areas (game-screen units, origin top-left) and the first area hit is
// reported to OnSelected. What the picture is and how an answer is reported belong to a derived layer.
#include "engine/core/Math.h"
#include "story_engine/UIBaseVNLayer.h"
#include "story_engine/VNStoryData.h"
#include <optional>
#include <string>
#include <vector>
namespace game {

class UIBaseInference : public UIBaseVNLayer {
    QUILL_CLASS(UIBaseInference, UIBaseVNLayer)
public:
    /// Holds the tap areas of one group and shows the layer, directing; imageName is for a derived layer.
    virtual void UpdateUI(const std::string& imageName, const std::vector<VNInferenceData>& list);
    /// The area with this INDEX was tapped; the base does nothing.
    virtual void OnSelected(int index) { }
    /// Nothing: an inference waits for its tap.
    void FinishDirection() override { }
    /// Forgets the areas.
    void DisposeObject() override;

    /// A pointer position (device pixels, origin top-left) in game-screen units, origin top-left.
    static engine::Vec2 ToGameScreen(engine::Vec2 pointer, engine::Vec2 deviceSize, engine::Vec2 gameSize);
    /// The INDEX of the first held area containing `point` (left and top edges inside, right and
    /// bottom edges outside); none when no area does.
    std::optional<int> HitTest(engine::Vec2 point) const;

    const std::vector<VNInferenceData>& Areas() const { return m_List; }

protected:
    /// Tests a release of the pointer, once per frame, while the layer is shown.
    void Update() override;

    std::vector<VNInferenceData> m_List;
};

}
