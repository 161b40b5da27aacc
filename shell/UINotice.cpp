/*
 * Registers the notice board and its banner with the component registry.
 */
#include "shell/UINotice.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/UINoticeSlot.h"

namespace game {

QUILL_REGISTER_COMPONENT(UINotice)
QUILL_REGISTER_COMPONENT(UINoticeSlot)

}
