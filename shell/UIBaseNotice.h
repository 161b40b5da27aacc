#pragma once
// UIBaseNotice: the notice board, a scroll view of image banners (UIBaseNoticeSlot), one per notice
// that is valid now and for this platform, in "ORDER_BY_ASC" order. Opened by the lobby, which hands
// it the server data's notice list; a list with nothing to show closes the board at once.
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/ScrollView.h"
#include "shell/NoticeData.h"
#include "shell/SLayer.h"
#include "shell/UIBaseNoticeSlot.h"
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class UIBaseNotice : public SLayer {
    QUILL_CLASS(UIBaseNotice, SLayer)
    QUILL_FIELDS(m_NoticeSlotPrefab, m_Scrollview)
    QUILL_METHODS(OnTouchClose)
public:
    QUILL_NESTED_ENUM(kNOTIFY, UpdateHeight)

    /// Template of one slot; required.
    std::string m_NoticeSlotPrefab;
    engine::Ref<engine::ScrollView> m_Scrollview;
    std::vector<engine::Ref<UIBaseNoticeSlot>> m_ListSlot;

    /// Layer set-up and the slot pool; without a slot template it logs and stays unset.
    void Initialization() override;
    /// Fills the board from a notice list at the server time (epoch milliseconds).
    void UpdateUI(std::vector<NoticeData> list, int64_t serverTime);
    /// The same from a JSON array of notices.
    void UpdateUI(std::string_view json, int64_t serverTime);
    /// Whether a valid notice has no cached image yet (the lobby marks new notices with it).
    static bool IsNewNotice(const std::vector<NoticeData>& list, int64_t serverTime);
    /// Stacks the slots: each below the images of the ones before it, up to the first without one.
    void UpdateSlotHeight();

    void Notify(const engine::EnumCode& code) override;
    /// Closes the board (the cancel sound, then the layer is popped).
    void OnEscapeEvent() override;
    void OnTouchClose() { OnEscapeEvent(); }
    /// Destroys the slots with their textures.
    void DisposeObject() override;

private:
    bool m_IsReady { false };
};

}
