#include "engine/ui/ScreenCover.h"
#include "engine/templates/ComponentRegistry.h"

namespace engine {

QUILL_REGISTER_COMPONENT(ScreenCover)

}
