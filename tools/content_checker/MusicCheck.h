#pragma once
// Checks of the music loops (the story's in the bgm bundle and the interface's in the app's
// resources): each decodes, is not silent, lasts at least the 30 s of a loop that does not tire, and
// moves through more than a few pitches (a melody, not a drone). Needs the audio device open.
#include "Content.h"

namespace checker {

void CheckMusic(const Content& content, Problems& problems);

/// The distinct pitches (MIDI notes) heard as the strongest period of 0.2 s windows of mono samples.
int CountPitches(const std::vector<float>& mono, int rate);

}
