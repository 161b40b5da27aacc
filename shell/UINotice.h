#pragma once
// UINotice: the game's notice board (see UIBaseNotice), opened from its template Prefabs/UI/Notice/UINotice.
#include "shell/UIBaseNotice.h"

namespace game {

class UINotice : public UIBaseNotice {
    QUILL_CLASS(UINotice, UIBaseNotice)
public:
};

}
