#pragma once
// UINotice: the game's notice board (see UIBaseNotice), opened from Constants::kPREFAB_UI_NOTICE.
#include "data/Constants.h"
#include "shell/UIBaseNotice.h"

namespace game {

class UINotice : public UIBaseNotice {
    QUILL_CLASS(UINotice, UIBaseNotice)
public:
};

}
