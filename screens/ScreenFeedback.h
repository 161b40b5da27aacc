#pragma once
// ScreenFeedback: the music of the lobby's screens around an advertisement: paused before it and
// resumed after it, when the sound manager runs.
#include "data/GameCodes.h"
#include <cstdint>

namespace game {

struct ScreenFeedback {
    /// Before a rewarded video: the music stops.
    static void PauseMusic();
    /// After it: the audio device is set up again and the music goes on.
    static void ResumeMusic();
};

}
