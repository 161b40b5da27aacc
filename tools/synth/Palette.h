#pragma once
// The shared sound palette of every recipe: envelopes and timbres of the game's instruments, and the
// small helpers that write arpeggios and chords and finish a sound.
#include "Synth.h"
#include <vector>

namespace synth {

inline const Envelope kBellEnv { 0.004, 0.25, 0.25, 0.28 };
inline const Timbre kBell { .Harmonic2 = 0.3, .Harmonic3 = 0.15, .Cutoff = 6000 };
inline const Envelope kSoftEnv { 0.012, 0.15, 0.4, 0.16 };
inline const Timbre kSoft { .Harmonic2 = 0.15, .Cutoff = 1800 };
inline const Envelope kPluckEnv { 0.003, 0.18, 0.0, 0.2 };
inline const Envelope kThumpEnv { 0.002, 0.06, 0.0, 0.08 };
inline const Timbre kThump { .Harmonic2 = 0.5, .Cutoff = 900, .Glide = 0.6 };
inline const Envelope kPadEnv { 0.08, 0.2, 0.7, 0.5 };
inline const Timbre kPad { .Harmonic2 = 0.3, .DetuneCents = 7, .Cutoff = 1500 };

/// Notes one after another, `step` s apart, each held `hold` s.
inline void Arpeggio(Track& t, double start, double step, double hold, const std::vector<double>& midi, double gain,
    const Envelope& env, const Timbre& timbre)
{
    for (size_t i = 0; i < midi.size(); ++i)
        t.Note(start + step * double(i), hold, Midi(midi[i]), gain, env, timbre);
}

/// Frequencies of MIDI notes.
inline std::vector<double> Hz(const std::vector<double>& midi)
{
    std::vector<double> out;
    for (double m : midi)
        out.push_back(Midi(m));
    return out;
}

/// An optional echo, then the common peak level of every sound.
inline Track Finish(Track t, double echoDelay = 0, double echoFeedback = 0)
{
    if (echoDelay > 0)
        t.Echo(echoDelay, echoFeedback, 2);
    t.Normalize(0.7);
    return t;
}

}
