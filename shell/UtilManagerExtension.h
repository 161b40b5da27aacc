#pragma once
// The device clock in epoch milliseconds and the weighted random choice over table rows.
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include <cstdint>
#include <iterator>
#include <limits>
#include <ranges>
#include <type_traits>

namespace game {

/// Extensions of UtilManager; they need no state of it, so they are plain static functions.
class UtilManagerExtension {
public:
    /// The device's current UTC time as epoch milliseconds (pinnable through engine::Clock).
    static int64_t TimeToMilliseconds();

    /// A weighted choice over rows with an integer weight `PROB`: a draw r in 1 … sum from
    /// engine::Random, then the first row after which the running subtraction of weights reaches 0.
    /// A row of weight 0 is never chosen; null when the weights sum to 0 (or the list is empty).
    /// Negative weights are an error of the table: logged and counted as 0. The result points into
    /// `list` and is valid while the list is unchanged.
    template<std::ranges::forward_range List> static auto GetProbRandom(List& list)
        -> std::remove_reference_t<std::ranges::range_reference_t<List>>*
    {
        int64_t sum = 0;
        size_t index = 0;
        for (auto& entry : list) {
            if (entry.PROB < 0)
                engine::Log::Error("UtilManagerExtension::GetProbRandom - entry {} has the negative weight {}; counted as 0", index,
                    int64_t(entry.PROB));
            else
                sum += entry.PROB;
            ++index;
        }
        if (sum <= 0)
            return nullptr;
        if (sum > std::numeric_limits<int32_t>::max()) {
            engine::Log::Error("UtilManagerExtension::GetProbRandom - the weights sum to {}, beyond the draw's range", sum);
            return nullptr;
        }
        int64_t r = int64_t(engine::Random::Range(0, int32_t(sum - 1))) + 1;
        for (auto& entry : list) {
            if (entry.PROB > 0)
                r -= entry.PROB;
            if (r <= 0)
                return &entry;
        }
        return nullptr;
    }
};

}
