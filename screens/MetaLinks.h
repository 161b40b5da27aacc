#pragma once
// MetaLinks: the calls the diary, ending, room and special-episode screens make into the story
// screens, the favour effect, the lobby and the title, which join the game with those parts. The
// game's assembly installs the one that answers them (Installed<MetaLinks>); while none is, each
// caller logs it and leaves the screen where it is (nothing is charged or recorded by the screen
// itself).
#include "data/DirectionData.h"
#include <cstdint>
#include <functional>

namespace game {

class MetaLinks {
public:
    using Started = std::function<void()>;
    virtual ~MetaLinks() = default;

    /// Replays episode `directionIndex` from the diary; calls `started` once the replay runs.
    virtual void EnterReplay(int32_t directionIndex, Started started) = 0;
    /// Plays an ending episode; calls `started` once it runs.
    virtual void EnterEnding(Started started, const DirectionData& data) = 0;
    /// Plays a gift episode; true when the story screens accepted it.
    virtual bool EnterGiftStory(const DirectionData& data) = 0;
    /// Plays episode `index` (already paid for); calls `started` once it runs.
    virtual void EnterStory(int32_t index, Started started) = 0;
    /// Shows the favour effect of a gift of `favor` to `character`, already added to its favour, with its
    /// sound; `disposed` runs when it closes.
    virtual void ShowFavorEffect(int32_t character, int32_t favor, Started disposed) = 0;
    /// Hides the lobby strip while an episode plays over it.
    virtual void HideLobby() = 0;
    /// What follows the ending illustration: the title screen told ClearEnding, the top bar hidden and
    /// the room page refreshed.
    virtual void ReturnToTitle() = 0;

    /// HideLobby of the installed links; nothing while none is installed.
    static void CallHideLobby();
};

/// Names of the lobby's and the lobby navigation's notifications that these screens send with
/// GameManager::NotifyAll (a notification reaches the layers whose kNOTIFY has the same name).
QUILL_ENUM(kMETA_NOTIFY, UpdateStoryButton, UpdatePackageIcon, ShowLobby, UpdateNewIllust)

}
