/*
 * Finds a wait by the bits of its duration and adds it on the first request.
 */
#include "shell/YieldManager.h"
#include "engine/core/Log.h"
#include <bit>
#include <cmath>

namespace game {

engine::Seconds YieldManager::GetYield(float seconds)
{
    // NaN has many bit patterns, which would each become a separate key.
    if (std::isnan(seconds)) {
        engine::Log::Error("YieldManager::GetYield - a duration that is not a number; waiting no time instead");
        seconds = 0;
    }
    // -0 and +0 are the same duration.
    if (seconds == 0)
        seconds = 0;
    return m_Cache.try_emplace(std::bit_cast<uint32_t>(seconds), seconds).first->second;
}

}
