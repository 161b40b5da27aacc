#pragma once
// NotchManager: keeps widgets clear of a screen notch. A desktop has none, so by default nothing moves;
// a notch can be switched on (a setting) to see the layout as a notched phone would show it.
#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "shell/SingletonObject.h"

namespace game {

/// Reached as NotchManager::Instance(). Main thread only.
class NotchManager : public SingletonObject<NotchManager> {
public:
    QUILL_NESTED_ENUM(kTYPE, Bottom, Top)

    /// How far a widget moves away from the notched edge.
    static constexpr engine::Vec2 kNOTCH_OFFSET { 0, 57 };

    bool IsNotchDevice() const { return m_IsNotch; }
    /// The setting: whether the screen has a notch (false unless set).
    void SetNotchDevice(bool notch) { m_IsNotch = notch; }
    /// The position moved away from the edge `type` names (down from the top, up from the bottom) on a
    /// notched screen; unchanged otherwise.
    engine::Vec3 ApplyNotchArea(engine::Vec3 position, kTYPE type) const;

private:
    bool m_IsNotch { false };
};

}
