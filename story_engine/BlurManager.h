#pragma once
// BlurManager: decides which open screen shows its blurred backdrop. Every screen with a backdrop
// (TopBlurCheckable) registers it while it is active; only the backdrop of the deepest active screen
// is shown, so that stacked popups do not blur the picture several times. Changes of that top
// backdrop are announced through OnChangeTopBlur, to the handlers the backdrops registered with.
#include "engine/core/Ref.h"
#include "shell/ListenerList.h"
#include "shell/SingletonSceneObject.h"
#include "story_engine/TopBlurCheckable.h"
#include <vector>

namespace game {

/// A handler of OnChangeTopBlur: an operation of a backdrop. Two handlers are equal when they name
/// the same object and the same operation, which is how BlurRemove finds the one BlurAdd subscribed.
struct BlurHandler {
    engine::Ref<TopBlurCheckable> Object;
    void (TopBlurCheckable::*Method)(TopBlurCheckable*) { nullptr };

    bool operator==(const BlurHandler& other) const { return Object == other.Object && Method == other.Method; }
    void operator()(TopBlurCheckable* blur) const
    {
        if (TopBlurCheckable* target = Object.Get(); target && Method)
            (target->*Method)(blur);
    }
};

class BlurManager : public SingletonSceneObject<BlurManager> {
    QUILL_CLASS(BlurManager, SingletonSceneObject<BlurManager>)
public:
    /// Raised with the new top backdrop (or none) whenever it changes.
    static inline ListenerList<TopBlurCheckable*> OnChangeTopBlur;

    /// Registers `blur` (nothing if it is registered already): subscribes `action`, appends `blur`,
    /// and checks the top backdrop on the next frame, once every screen opened in this frame is in.
    void BlurAdd(TopBlurCheckable* blur, const BlurHandler& action);
    /// Unsubscribes the handler equal to `action`, removes `blur` and checks the top backdrop now.
    void BlurRemove(TopBlurCheckable* blur, const BlurHandler& action);
    /// With subscribers: finds the top backdrop and announces it when it differs from the last one.
    void CheckTopBlur();
    /// The backdrop of the deepest active screen: the first registered among equal depths; none if no
    /// registered backdrop's screen is active.
    TopBlurCheckable* GetTopBlur() const;

    TopBlurCheckable* TopBlur() const { return m_TopBlur.Get(); }
    const std::vector<engine::Ref<TopBlurCheckable>>& ListOfBlur() const { return m_ListOfBlur; }

    /// Forgets the subscriptions it made and the list, then the singleton's own disposal.
    void DisposeObject() override;

private:
    engine::Task DelayedCheck();

    engine::Ref<TopBlurCheckable> m_TopBlur;
    std::vector<engine::Ref<TopBlurCheckable>> m_ListOfBlur;
    /// Each subscribed handler with the id ListenerList gave it, in order of subscription.
    static inline std::vector<std::pair<BlurHandler, ListenerList<TopBlurCheckable*>::Id>> s_Handlers;
};

}
