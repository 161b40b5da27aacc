#pragma once
// The small synthesiser behind the game's interface sounds: notes with an attack/decay/sustain/release
// envelope played by two slightly detuned oscillators with a few harmonics and a soft low-pass, filtered
// noise for swishes, and an echo for space. Everything mixes into a mono Track of floats.
#include <cstddef>
#include <vector>

namespace synth {

constexpr int kRate = 44100;

/// Amplitude over a note: rises for Attack s, falls to Sustain over Decay s, holds until the note is
/// released, then fades out over Release s.
struct Envelope {
    double Attack { 0.005 };
    double Decay { 0.1 };
    double Sustain { 0.6 };
    double Release { 0.1 };
    /// Amplitude `t` seconds after the start of a note held for `hold` seconds.
    double At(double t, double hold) const;
};

/// The colour of a note.
struct Timbre {
    /// Amplitudes of the 2nd and 3rd harmonics relative to the fundamental.
    double Harmonic2 { 0 };
    double Harmonic3 { 0 };
    /// A second oscillator this many cents above (0: none); beating makes the tone warmer.
    double DetuneCents { 0 };
    /// One-pole low-pass cut-off in Hz (0: none).
    double Cutoff { 0 };
    /// Vibrato depth in cents and rate in Hz.
    double VibratoCents { 0 };
    double VibratoHz { 5 };
    /// Pitch at the end of the note relative to its start (1: steady; 0.5: glides an octave down).
    double Glide { 1 };
};

/// Mono samples, -1..1 after Normalize. A looping track wraps what sounds past its end to its start,
/// so the loop point is seamless.
class Track {
public:
    Track(double seconds, bool loop = false);

    /// A note of `hz` starting at `start` s, held `hold` s, then released (its tail is added too).
    void Note(double start, double hold, double hz, double gain, const Envelope& env, const Timbre& timbre);
    /// Several notes at once.
    void Chord(double start, double hold, const std::vector<double>& hz, double gain, const Envelope& env, const Timbre& timbre);
    /// White noise through a low-pass whose cut-off moves from `fromHz` to `toHz` (a page turn, a swish).
    void Noise(double start, double hold, double gain, const Envelope& env, double fromHz, double toHz);
    /// Repeats of the whole track `delay` s later, each `feedback` times the previous.
    void Echo(double delay, double feedback, int repeats = 4);
    /// Scales to the peak; silent tracks stay silent.
    void Normalize(double peak);

    const std::vector<float>& Samples() const { return m_Samples; }
    double Seconds() const { return double(m_Samples.size()) / kRate; }

private:
    void Add(long index, double value);

    std::vector<float> m_Samples;
    bool m_Loop;
};

/// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double Midi(double note);

}
