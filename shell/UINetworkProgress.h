#pragma once
// UINetworkProgress: the overlay shown while the game waits on the network. While it is active the
// back key reaches no layer. It never becomes the top layer. Its indicator and show/hide operations
// are added with the popup service.
#include "shell/SLayer.h"

namespace game {

class UINetworkProgress : public SLayer {
    QUILL_CLASS(UINetworkProgress, SLayer)
public:
    void Initialization() override;
};

}
