#pragma once
// MetaHooks: the calls the diary, ending, room and special-episode screens make into the story
// screens, the favour effect and the lobby, which join the game with those parts. Each hook is empty
// until the game sets it; an empty hook is logged and leaves the screen where it is (nothing is
// charged or recorded by the screen itself). Lifetime: process-wide; tests set and clear them.
#include "data/DirectionData.h"
#include <cstdint>
#include <functional>

namespace game {

struct MetaHooks {
    using Started = std::function<void()>;
    /// Replays episode `directionIndex` from the diary; calls `started` once the replay runs.
    static inline std::function<void(int32_t directionIndex, Started started)> EnterReplay;
    /// Plays an ending episode; calls `started` once it runs.
    static inline std::function<void(Started started, const DirectionData& data)> EnterEnding;
    /// Plays a gift episode; true when the story screens accepted it.
    static inline std::function<bool(const DirectionData& data)> EnterGiftStory;
    /// Plays episode `index` (already paid for); calls `started` once it runs.
    static inline std::function<void(int32_t index, Started started)> EnterStory;
    /// Shows the favour effect of a gift of `favor` to `character`, already added to its favour, with its
    /// sound; `disposed` runs when it closes.
    static inline std::function<void(int32_t character, int32_t favor, Started disposed)> ShowFavorEffect;
    /// Hides the lobby strip while an episode plays over it.
    static inline std::function<void()> HideLobby;

    /// Clears every hook (tests, restart).
    static void Clear();
};

/// Names of the lobby's and the lobby navigation's notifications that these screens send with
/// GameManager::NotifyAll (a notification reaches the layers whose kNOTIFY has the same name).
QUILL_ENUM(kMETA_NOTIFY, UpdateStoryButton, UpdatePackageIcon, ShowLobby, UpdateNewIllust)

}
