#pragma once
// DelayedLayoutStep: base of the layout components that adapt an authored node to the screen fit once
// and then leave: when the node first wakes up the step is applied after a delay (at once when the
// delay is 0), and the component removes itself from its node.
#include "shell/SObject.h"

namespace game {

class DelayedLayoutStep : public SObject {
    QUILL_CLASS(DelayedLayoutStep, SObject)
public:
    /// Removes the component (nothing is held beyond it).
    void DisposeObject() override { Destroy(); }

protected:
    /// Whether the step runs on its own when the node wakes up.
    virtual bool IsAutoStart() const { return true; }
    /// Seconds to wait before the step.
    virtual float StartDelay() const = 0;
    /// Changes the node once.
    virtual void Apply() = 0;
    /// Applies now and removes the component.
    void ApplyAndRemove();

    void Awake() override;
    void Update() override;

private:
    float m_Waited { 0 };
    bool m_Waiting { false };
};

}
