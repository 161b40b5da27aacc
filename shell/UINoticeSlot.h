#pragma once
// UINoticeSlot: the game's notice banner (see UIBaseNoticeSlot), the slot template of UINotice.
#include "shell/UIBaseNoticeSlot.h"

namespace game {

class UINoticeSlot : public UIBaseNoticeSlot {
    QUILL_CLASS(UINoticeSlot, UIBaseNoticeSlot)
};

}
