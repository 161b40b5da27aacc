#pragma once
// ScreenFeedback: the sounds and toasts of the lobby's screens in one place. Effects go through the popup manager's
// sound hook (which tests record); the music is paused around an advertisement and resumed after it,
// when the sound manager runs.
#include "data/GameCodes.h"
#include <cstdint>

namespace game {

struct ScreenFeedback {
    /// Plays an interface effect by its member name.
    static void Effect(kSFX sfx);
    /// A toast with a bundle text.
    static void Toast(int32_t bundleText);
    /// Before a rewarded video: the music stops.
    static void PauseMusic();
    /// After it: the audio device is set up again and the music goes on.
    static void ResumeMusic();
};

}
