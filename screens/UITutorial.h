#pragma once
// UITutorial: the first-time guided tour of the lobby, one step of the tutorial table per touch: a
// pointing hand, a talk box with its text, and the lobby widget the step points at lifted above the
// dimmed screen. The last touch (or skip) records the tutorial as cleared and closes it.
// The lobby widget of a step is found through the installed TutorialTargets (none: nothing is lifted).
#include "data/TutorialData.h"
#include "engine/core/Math.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/Label.h"
#include "shell/SLayer.h"
#include <vector>

namespace game {

class UITutorial : public SLayer {
    QUILL_CLASS(UITutorial, SLayer)
    QUILL_FIELDS(m_BoxCollider, m_ObjectOfMouse, m_ObjectOfTalkBox, m_LabelOfTalkbox)
    QUILL_METHODS(OnTouchTutorial, OnTouchSkip)
public:
    /// The full-screen touch catcher.
    engine::Ref<engine::BoxCollider> m_BoxCollider;
    engine::Ref<engine::Node> m_ObjectOfMouse;
    engine::Ref<engine::Node> m_ObjectOfTalkBox;
    engine::Ref<engine::Label> m_LabelOfTalkbox;

    /// Takes the table and the screen-fitting offset and shows step 0.
    void Initialization() override;
    void OnTouchTutorial();
    void OnTouchSkip();
    /// Puts a lifted widget back, then closes.
    void DisposeObject() override;

    /// Index of the next step to show.
    size_t Index() const { return m_Index; }
    /// The pointer's turn (degrees about the screen axis) for a MOUSE.DIRECTION.
    static float PointerAngle(MouseData::kDIRECTION direction);

private:
    void ShowStep();
    void LiftTarget(engine::Node* target);
    void RestoreTarget();
    void Finish();

    std::vector<TutorialData> m_ListOfTutorialData;
    size_t m_Index { 0 };
    engine::Vec2 m_ScreenRatio { 0, 0 };
    engine::Ref<engine::Node> m_ParentTransform;
    engine::Ref<engine::Node> m_ObjectTarget;
    bool m_IsFinishing { false };
};

}
