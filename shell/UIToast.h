#pragma once
// UIToast: a short message that shows itself for one play of its template's animation and then goes
// back to its pool. Taken from the pool (PoolManager::Pop<UIToast>()), then Show(…). Several toasts may
// show at once; each later one draws above the earlier ones (see the class-wide counters).
#include "engine/anim/Animation.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "shell/SLayer.h"
#include <cstdint>
#include <functional>
#include <string_view>

namespace game {

class UIToast : public SLayer {
    QUILL_CLASS(UIToast, SLayer)
    QUILL_FIELDS(m_LabelText, m_SpriteBG, m_RootOfPanel, m_Animation, kPADDING)
    QUILL_METHODS(EndCallback)
public:
    engine::Ref<engine::Label> m_LabelText;
    /// The backing pill, sized to the text.
    engine::Ref<engine::Sprite> m_SpriteBG;
    /// The inner panel holding the visible part; hidden until the delay is over.
    engine::Ref<engine::Panel> m_RootOfPanel;
    /// Plays the show / hide clip on the inner panel; its last event calls EndCallback.
    engine::Ref<engine::Animation> m_Animation;
    /// Room around the text inside the pill (x each side, y above and below).
    engine::Vec2 kPADDING { 40, 22 };

    // Shared by every toast: base depth (0 until the first toast), toasts shown and closed since the
    // counters were last reset. They reset once every shown toast has closed.
    static inline int32_t m_Depth { 0 };
    static inline int32_t m_Count { 0 };
    static inline int32_t m_DisposeCount { 0 };

    /// The one way the game shows a toast: one from the pool showing `text` at once (nothing without a
    /// toast pool, which the pool manager logs).
    static void ShowText(std::string_view text);
    /// The same with a bundle text code.
    static void ShowBundleText(int32_t textCode);

    /// Shows `text` after `delay` seconds (at once for 0), then calls `callback`.
    void Show(std::string_view text, std::function<void()> callback = {}, float delay = 0);
    /// The same with a text code of the local (`useLocalData`) or the bundle table.
    void Show(int32_t textCode, std::function<void()> callback, float delay, bool useLocalData);
    /// The end of the animation: counts the toast as closed and returns it to its pool.
    void EndCallback();
    /// Back to the pool of UIToast.
    void DisposeObject() override;
    using SLayer::Show;

private:
    void ShowPanel(const std::function<void()>& callback);
    engine::Task ShowAfter(float delay, std::function<void()> callback);
};

}
