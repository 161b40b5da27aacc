/*
 * Passes on the engine clock's current time in epoch milliseconds.
 */
#include "shell/UtilManagerExtension.h"
#include "engine/core/Clock.h"

namespace game {

int64_t UtilManagerExtension::TimeToMilliseconds() { return engine::Clock::NowMs(); }

}
