/*
 * Stops the build if adding or removing an earlier tag shifts Initialization from 5.
 */
#include "shell/kTAG.h"

namespace game {
static_assert(int(kTAG::Initialization) == 5, "tag numbers are part of the scene format");
}
