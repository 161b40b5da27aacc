#pragma once
// UIBaseVNLayer: what every story layer shares. A layer is opened once per episode by the script
// player and fed one step at a time through its UpdateUI(..., endCallback); it "directs" while it
// performs something a touch may cut short or that must end before the step goes on, and it reports
// the end of its work by calling the stored callback exactly once.
#include "engine/tasks/Task.h"
#include "shell/ListenerList.h"
#include "shell/SLayer.h"
#include <functional>

namespace game {

class UIBaseVNLayer : public SLayer {
    QUILL_CLASS(UIBaseVNLayer, SLayer)
public:
    /// Raised each time any layer's EnableDirection is set to false, before the flag changes (also
    /// when it was false already).
    static inline ListenerList<> OnFinishDirectionEvent;

    bool EnableDirection() const { return m_IsEnableDirection; }
    /// Writing false raises OnFinishDirectionEvent first, then stores the flag.
    void SetEnableDirection(bool enable);
    /// The flag is set and the layer's node is active: a hidden layer never counts as directing.
    bool IsEnableDirection() const;

    /// Stops the running timed routine, if there is one, and forgets it.
    void StopVNCoroutine();
    /// Stores the callback that reports the end of this step's work.
    void UpdateEndCallback(std::function<void()> callback);
    /// Calls the stored end callback if there is one and forgets it first, so it runs at most once.
    void ExecuteEndCallback();

    /// Completes at once whatever the layer performs for the current step.
    virtual void FinishDirection() = 0;

    /// The layer set-up, then: story layers never take the back key and are never the top layer.
    void Initialization() override;

protected:
    /// Starts `routine` as the layer's timed routine (the previous one is stopped first).
    void StartVNCoroutine(engine::Task routine);
    /// The routine ended by itself: forget its handle without stopping anything.
    void ForgetVNCoroutine() { m_Coroutine = {}; }

    engine::TaskHandle m_Coroutine;
    std::function<void()> m_EndCallback;
    bool m_IsEnableDirection { false };
};

}
