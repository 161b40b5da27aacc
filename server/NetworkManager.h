#pragma once
// NetworkManager: the game's link to its server and the owner of the game clock. So far it holds the
// clock alone; the request protocol joins it later.
#include "shell/SingletonSceneObject.h"
#include <cstdint>

namespace game {

class NetworkManager : public SingletonSceneObject<NetworkManager> {
    QUILL_CLASS(NetworkManager, SingletonSceneObject<NetworkManager>)
public:
    /// The game clock in UTC epoch milliseconds: the run's server time (ServerData.DT) plus the
    /// seconds of GameManager's tick, rounded to the millisecond. Before the server time is set (the
    /// content-download screen sets it) the clock is the device clock, so early readers get a
    /// real time instead of one near 1970.
    static int64_t GetCurrentTime();
    /// The same instant as local wall-clock milliseconds since the epoch (UTC plus the device's
    /// current offset).
    static int64_t GetLocalCurrentTime();
};

}
