#pragma once
// UIRoom: the room page of the lobby strip, one room per love-interest character under the anchors
// of its layout, and the panel of a special episode's stay-alone choice. The strip hosts the page as
// its own layer (Constants::kPREFAB_UI_ROOM); it takes no back key and is never the top layer.
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "shell/SLayer.h"
#include <string_view>
#include <vector>

namespace game {

class UIRoomSlot;

class UIRoom : public SLayer {
    QUILL_CLASS(UIRoom, SLayer)
    QUILL_FIELDS(m_TransOfRoot, m_RootOfSpecialInfo)
    QUILL_METHODS(OnTouchSpecialAlone, OnTouchDiary)
public:
    QUILL_NESTED_ENUM_VALUES(kNOTIFY, (UpdateFavor, 0), (UpdateThumbnail, 1), (ShowSpecialUI, 2), (HideSpecialUI, 3), (CheckSpecialUI, 4))
    /// The atlas of room faces, gauges, locks and gift icons.
    static constexpr std::string_view kATLAS = "Atlases/Room";

    /// One anchor per room, in the order of the character table's love interests.
    std::vector<engine::Ref<engine::Node>> m_TransOfRoot;
    engine::Ref<engine::Node> m_RootOfSpecialInfo;
    std::vector<UIRoomSlot*> m_List;

    void Initialization() override;
    /// Shows the page and refreshes every gauge.
    void Show() override;
    void Notify(const engine::EnumCode& code) override;
    /// True for CheckSpecialUI while the special panel shows.
    bool CheckResult(const engine::EnumCode& code) override;
    void UpdateFavor();
    void UpdateThumbnail();
    /// Skips the special episode that is next, then shows the lobby and its story button again.
    void OnTouchSpecialAlone();
    /// The diary button of the page does nothing here: the strip moves to the diary page itself.
    void OnTouchDiary() { }
    void DisposeObject() override;
};

}
