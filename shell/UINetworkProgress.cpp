#include "shell/UINetworkProgress.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

void UINetworkProgress::Initialization()
{
    SLayer::Initialization();
    IsTopCheckable = false;
}

QUILL_REGISTER_COMPONENT(UINetworkProgress)

}
