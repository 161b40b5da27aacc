#pragma once
// UINotice: the game's notice board (see UIBaseNotice), opened from kPREFAB_UI_NOTICE.
#include "shell/UIBaseNotice.h"

namespace game {

class UINotice : public UIBaseNotice {
    QUILL_CLASS(UINotice, UIBaseNotice)
public:
    static constexpr const char* kPREFAB_UI_NOTICE = "Prefabs/UI/Notice/UINotice";
};

}
