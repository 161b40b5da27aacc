#pragma once
// AudioSystem: the one SDL_mixer device of the process and its mixing channels. Opened once at start-up
// (or per test); when the device cannot open, it says so once and every call below becomes a no-op, so
// the game runs silently instead of failing. Main thread only: nothing here runs on the audio thread.
//
// A sound started on a channel is a Voice. A channel is handed to another sound once its sound ended,
// so a Voice carries a serial: calls with a Voice whose channel has moved on do nothing.
#include <cstdint>

struct Mix_Chunk;

namespace engine {

struct AudioSettings {
    int Frequency { 44100 };
    /// Sounds that can play at once (effects, one-shots, music loops alike).
    int MixChannels { 32 };
    /// Frames per device buffer: smaller reacts sooner, larger is safer against underruns.
    int BufferFrames { 1024 };
};

/// One sound on one mixer channel; a default Voice is no sound.
struct Voice {
    int Channel { -1 };
    uint64_t Serial { 0 };
};

class AudioSystem {
public:
    /// Opens the device in stereo 16-bit at the asked rate; true when sound is on. Opening again while
    /// open keeps the device as it is.
    static bool Open(const AudioSettings& settings = {});
    /// Stops every sound and closes the device (nothing happens if it is not open).
    static void Close();
    static bool IsOpen();

    /// What the device really runs at (0 while closed); clips are decoded to this format.
    static int Frequency();
    static int OutputChannels();
    static int MixChannels();
    /// Changes at each open, so a clip decoded for an earlier device knows to decode again.
    static uint32_t DeviceGeneration();

    /// Starts a chunk on a free channel at a volume of 0..1; no Voice when closed or all channels busy.
    static Voice Play(Mix_Chunk* chunk, bool loop, float volume);
    /// The voice's sound is still on its channel (paused counts). Follows the device, so with a
    /// dummy or disk driver it ends when that driver has consumed it, not by the engine's clock.
    static bool IsSounding(Voice voice);
    static void SetVolume(Voice voice, float volume);
    static void Pause(Voice voice);
    static void Resume(Voice voice);
    static void Halt(Voice voice);
};

}
