#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Close leaves Generation and NextSerial as they are: clips can then tell one opening from the
// next, and a voice from before a reopening matches no new sound.
struct DeviceState {
    bool Open { false };
    int Frequency { 0 };
    int OutputChannels { 0 };
    uint32_t Generation { 0 };
    uint64_t NextSerial { 1 };
    /// Serial of the sound last started on each channel.
    std::vector<uint64_t> ChannelSerials;
    bool ReportedFull { false };
};

DeviceState s_Device;

// Channel numbers are reused, serials are not. If serial 41 played on channel 3 and serial 57
// starts there later, a call with the voice {3, 41} is ignored.
bool Owns(Voice voice)
{
    return s_Device.Open && voice.Channel >= 0 && voice.Channel < int(s_Device.ChannelSerials.size())
        && s_Device.ChannelSerials[voice.Channel] == voice.Serial;
}

int MixVolume(float volume)
{
    // Maps 0..1 to the mixer's 0..MIX_MAX_VOLUME (128), so 0.5 becomes 64.
    return int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}

bool AudioSystem::Open(const AudioSettings& settings)
{
    // A second Open keeps the running device and ignores the new settings.
    if (s_Device.Open)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error("Audio: no sound driver ({}); the game runs without sound", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(settings.Frequency, MIX_DEFAULT_FORMAT, 2, settings.BufferFrames) != 0) {
        Log::Error("Audio: cannot open the sound device on driver \"{}\" ({}); the game runs without sound",
            SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "none", Mix_GetError());
        // SDL counts subsystem starts, so a failed open must give back the one made above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Without OGG support the music clips fail one by one as they load, which names each of them.
    Mix_Init(MIX_INIT_OGG);
    Uint16 format = 0;
    // Asks for the values actually in use; frame sizes and durations are worked out from these,
    // not from the requested settings.
    Mix_QuerySpec(&s_Device.Frequency, &format, &s_Device.OutputChannels);
    int channels = Mix_AllocateChannels(std::max(1, settings.MixChannels));
    // Sized by the number of channels granted. Serials begin at 1, so 0 marks a channel that has
    // not played yet.
    s_Device.ChannelSerials.assign(size_t(channels), 0);
    s_Device.Open = true;
    s_Device.ReportedFull = false;
    ++s_Device.Generation;
    Log::Info("Audio: {} Hz, {} output channels, {} mixing channels on driver \"{}\"", s_Device.Frequency,
        s_Device.OutputChannels, channels, SDL_GetCurrentAudioDriver());
    return true;
}

void AudioSystem::Close()
{
    if (!s_Device.Open)
        return;
    // Channels stop before the device closes, and the subsystem is released last, in the reverse
    // order of Open.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s_Device.Open = false;
    s_Device.Frequency = s_Device.OutputChannels = 0;
    s_Device.ChannelSerials.clear();
}

bool AudioSystem::IsOpen() { return s_Device.Open; }
int AudioSystem::Frequency() { return s_Device.Frequency; }
int AudioSystem::OutputChannels() { return s_Device.OutputChannels; }
int AudioSystem::MixChannels() { return int(s_Device.ChannelSerials.size()); }
uint32_t AudioSystem::DeviceGeneration() { return s_Device.Generation; }

Voice AudioSystem::Play(Mix_Chunk* chunk, bool loop, float volume)
{
    if (!s_Device.Open || !chunk)
        return {};
    // The channel is chosen here rather than by Mix_PlayChannel(-1) so that its volume is set before
    // the sound starts: otherwise one device buffer could mix at the volume of the channel's last sound.
    int channel = -1;
    // A paused channel still counts as playing for the mixer, so a held sound keeps its channel.
    for (int c = 0; c < MixChannels() && channel < 0; ++c)
        if (!Mix_Playing(c))
            channel = c;
    if (channel < 0) {
        // The flag is reset only by Open, so the warning appears once per opening, not for each
        // dropped sound.
        if (!s_Device.ReportedFull)
            Log::Warning("Audio: all {} mixing channels are busy; sounds are dropped until one is free", MixChannels());
        s_Device.ReportedFull = true;
        return {};
    }
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Error("Audio: cannot start a sound on channel {} ({})", channel, Mix_GetError());
        return {};
    }
    Voice voice { channel, s_Device.NextSerial++ };
    // From here on, the voice that last used this channel no longer owns it.
    s_Device.ChannelSerials[channel] = voice.Serial;
    return voice;
}

bool AudioSystem::IsSounding(Voice voice) { return Owns(voice) && Mix_Playing(voice.Channel); }

void AudioSystem::SetVolume(Voice voice, float volume)
{
    if (Owns(voice))
        Mix_Volume(voice.Channel, MixVolume(volume));
}

void AudioSystem::Pause(Voice voice)
{
    if (!Owns(voice))
        return;
    // SDL_mixer marks a paused channel with SDL_GetTicks() and reads 0 as "not paused", so a pause
    // made while the clock reads 0 (its first millisecond, and again each time its 32 bits wrap) is
    // lost and the sound plays on. The clock leaves 0 within a millisecond: pause again until it holds.
    Mix_Pause(voice.Channel);
    while (!Mix_Paused(voice.Channel) && Mix_Playing(voice.Channel)) {
        SDL_Delay(1);
        Mix_Pause(voice.Channel);
    }
}

void AudioSystem::Resume(Voice voice)
{
    if (Owns(voice))
        Mix_Resume(voice.Channel);
}

void AudioSystem::Halt(Voice voice)
{
    if (Owns(voice))
        Mix_HaltChannel(voice.Channel);
}

}
