#include "Sounds.h"
#include <functional>
#include <cmath>
#include <map>
#include <string>

namespace synth {

namespace {

// ---- the palette ----------------------------------------------------------------------------------

const Envelope kBellEnv { 0.004, 0.25, 0.25, 0.28 };
const Timbre kBell { .Harmonic2 = 0.3, .Harmonic3 = 0.15, .Cutoff = 6000 };
const Envelope kSoftEnv { 0.012, 0.15, 0.4, 0.16 };
const Timbre kSoft { .Harmonic2 = 0.15, .Cutoff = 1800 };
const Envelope kPluckEnv { 0.003, 0.18, 0.0, 0.2 };
const Envelope kThumpEnv { 0.002, 0.06, 0.0, 0.08 };
const Timbre kThump { .Harmonic2 = 0.5, .Cutoff = 900, .Glide = 0.6 };
const Envelope kPadEnv { 0.08, 0.2, 0.7, 0.5 };
const Timbre kPad { .Harmonic2 = 0.3, .DetuneCents = 7, .Cutoff = 1500 };

/// Notes one after another, `step` s apart, each held `hold` s.
void Arpeggio(Track& t, double start, double step, double hold, const std::vector<double>& midi, double gain,
    const Envelope& env, const Timbre& timbre)
{
    for (size_t i = 0; i < midi.size(); ++i)
        t.Note(start + step * double(i), hold, Midi(midi[i]), gain, env, timbre);
}

std::vector<double> Hz(const std::vector<double>& midi)
{
    std::vector<double> out;
    for (double m : midi)
        out.push_back(Midi(m));
    return out;
}

Track Finish(Track t, double echoDelay = 0, double echoFeedback = 0)
{
    if (echoDelay > 0)
        t.Echo(echoDelay, echoFeedback, 2);
    t.Normalize(0.7);
    return t;
}

// ---- effects (durations are the file lengths the game's tests expect) -----------------------------

Track Confirm()   // a bright two-note chime
{
    Track t(0.5);
    t.Note(0, 0.08, Midi(84), 0.6, kBellEnv, kBell);
    t.Note(0.07, 0.12, Midi(91), 0.55, kBellEnv, kBell);
    return Finish(t, 0.09, 0.2);
}

Track Cancel()   // the same gesture, falling and rounder
{
    Track t(0.4);
    t.Note(0, 0.07, Midi(81), 0.45, kSoftEnv, kSoft);
    t.Note(0.08, 0.1, Midi(76), 0.4, kSoftEnv, kSoft);
    return Finish(t);
}

Track ToastSting()   // a bubble pop and a small bell
{
    Track t(0.35);
    t.Note(0, 0.02, 420, 0.7, { 0.002, 0.04, 0.0, 0.05 }, { .Harmonic2 = 0.2, .Glide = 2.2 });
    t.Note(0.03, 0.05, Midi(91), 0.35, { 0.003, 0.12, 0.2, 0.2 }, kBell);
    return Finish(t);
}

Track Lock()   // a latch: two soft thumps with a click
{
    Track t(0.35);
    t.Note(0, 0.03, 180, 0.7, kThumpEnv, kThump);
    t.Noise(0, 0.02, 0.3, { 0.001, 0.02, 0.0, 0.03 }, 3000, 800);
    t.Note(0.12, 0.05, 140, 0.5, kThumpEnv, kThump);
    return Finish(t);
}

Track Locked()   // "not yet": the same low note twice
{
    Track t(0.45);
    const Timbre dull { .Harmonic2 = 0.3, .Cutoff = 1200 };
    t.Note(0, 0.08, Midi(60), 0.5, kSoftEnv, dull);
    t.Note(0.15, 0.12, Midi(60), 0.5, kSoftEnv, dull);
    return Finish(t);
}

Track Join() { Track t(0.6); Arpeggio(t, 0, 0.08, 0.08, { 79, 84, 88 }, 0.5, kBellEnv, kBell); return Finish(t, 0.1, 0.2); }

Track Reward()   // a major arpeggio landing on a held chord
{
    Track t(1.2);
    Arpeggio(t, 0, 0.07, 0.1, { 72, 76, 79, 84 }, 0.45, kBellEnv, kBell);
    t.Chord(0.3, 0.2, Hz({ 84, 88, 91 }), 0.55, { 0.005, 0.3, 0.35, 0.55 }, kBell);
    t.Note(0.45, 0.05, Midi(96), 0.2, kBellEnv, kBell);
    return Finish(t, 0.12, 0.25);
}

Track Purchase() { Track t(0.8); Arpeggio(t, 0, 0.07, 0.08, { 83, 88 }, 0.55, { 0.003, 0.3, 0.3, 0.4 }, kBell); return Finish(t, 0.1, 0.2); }

Track Shop() { Track t(0.6); Arpeggio(t, 0, 0.09, 0.08, { 74, 78, 81 }, 0.5, kPluckEnv, { .Harmonic2 = 0.25, .Harmonic3 = 0.1, .Cutoff = 3500 }); return Finish(t, 0.1, 0.2); }

Track Episode()   // a soft chord swelling in
{
    Track t(0.9);
    t.Chord(0, 0.3, Hz({ 65, 69, 72, 77 }), 0.5, { 0.08, 0.2, 0.7, 0.45 }, kPad);
    t.Note(0.05, 0.1, Midi(84), 0.25, kBellEnv, kBell);
    return Finish(t);
}

Track EpisodeInto()   // a rising run over a pad, as a door opening into the story
{
    Track t(1.6);
    t.Chord(0, 0.5, Hz({ 60, 64, 67 }), 0.35, { 0.3, 0.2, 0.7, 0.6 }, kPad);
    Arpeggio(t, 0, 0.08, 0.15, { 60, 64, 67, 72, 76, 79, 84 }, 0.35, kBellEnv, kBell);
    return Finish(t, 0.15, 0.25);
}

Track Choice()
{
    Track t(0.3);
    t.Note(0, 0.04, Midi(81), 0.5, kPluckEnv, kBell);
    t.Note(0.01, 0.04, Midi(88), 0.2, kPluckEnv, kBell);
    return Finish(t);
}

Track ChoiceSuccess() { Track t(1.0); Arpeggio(t, 0, 0.08, 0.1, { 79, 83, 86, 91 }, 0.45, { 0.004, 0.3, 0.3, 0.5 }, kBell); return Finish(t, 0.12, 0.2); }

Track Gallery()   // a page turn: a swish of paper, then a small bell
{
    Track t(0.7);
    t.Noise(0, 0.18, 0.5, { 0.04, 0.1, 0.5, 0.2 }, 800, 5000);
    t.Note(0.2, 0.08, Midi(88), 0.3, { 0.004, 0.2, 0.25, 0.35 }, kBell);
    return Finish(t);
}

Track Love()   // warm thirds with a slow vibrato
{
    Track t(1.1);
    const Timbre warm { .Harmonic2 = 0.2, .DetuneCents = 5, .Cutoff = 2500, .VibratoCents = 15, .VibratoHz = 5.5 };
    const Envelope env { 0.03, 0.2, 0.6, 0.45 };
    t.Chord(0, 0.25, Hz({ 81, 85 }), 0.5, env, warm);
    t.Chord(0.3, 0.3, Hz({ 83, 86 }), 0.5, env, warm);
    return Finish(t);
}

Track Down()   // a falling glide
{
    Track t(0.5);
    t.Note(0, 0.2, 880, 0.5, kSoftEnv, { .Harmonic2 = 0.15, .Cutoff = 2500, .Glide = 0.5 });
    t.Note(0.15, 0.1, Midi(57), 0.3, kSoftEnv, kSoft);
    return Finish(t);
}

Track DateInto()
{
    Track t(1.5);
    t.Chord(0, 0.5, Hz({ 62, 66, 69 }), 0.35, { 0.25, 0.2, 0.7, 0.6 }, kPad);
    Arpeggio(t, 0.05, 0.1, 0.12, { 74, 78, 81, 86 }, 0.4, { 0.004, 0.3, 0.3, 0.6 }, kBell);
    return Finish(t, 0.14, 0.25);
}

Track ChaLove()   // a heartbeat, then a chime
{
    Track t(1.0);
    t.Note(0, 0.04, 95, 0.8, kThumpEnv, kThump);
    t.Note(0.18, 0.05, 85, 0.7, kThumpEnv, kThump);
    t.Chord(0.4, 0.1, Hz({ 88, 92 }), 0.45, { 0.004, 0.25, 0.3, 0.45 }, kBell);
    return Finish(t);
}

// ---- music ----------------------------------------------------------------------------------------

struct Chord {
    int Root;   // MIDI note of the root in the bass octave
    bool Minor;
};

/// A melody note of a bar: start and length in beats, and the chord tone it sits on (0 root,
/// 1 third, 2 fifth, 3 root an octave up); Passing moves it a step up (+1) or down (-1) in the key.
struct MotifNote {
    double Beat;
    double Beats;
    int Tone;
    int Passing { 0 };
};

struct Song {
    double Bpm;
    /// Pitch class of the major key (0 C, 5 F), so passing notes stay in it.
    int Key;
    std::vector<Chord> Bars;
    /// One motif per bar, taken in turn.
    std::vector<std::vector<MotifNote>> Motifs;
    bool Arpeggio;
    Timbre Lead;
};

/// The MIDI note of a chord tone nearest to `previous` within the melody's range.
double MelodyNote(const Chord& chord, int key, const MotifNote& n, double previous)
{
    const int offsets[] = { 0, chord.Minor ? 3 : 4, 7, 12 };
    auto inKey = [key](int p) {
        const int major = 0b101010110101;   // semitones 0 2 4 5 7 9 11 of the major scale
        return (major >> (((p - key) % 12 + 12) % 12)) & 1;
    };
    int pitch = chord.Root + offsets[n.Tone];
    for (int moved = 0; moved < std::abs(n.Passing);) {
        pitch += n.Passing > 0 ? 1 : -1;
        moved += inKey(pitch);
    }
    double best = pitch;
    for (int octave = -2; octave <= 4; ++octave) {
        double candidate = pitch + 12.0 * octave;
        if (candidate >= 65 && candidate <= 86 && std::abs(candidate - previous) < std::abs(best - previous))
            best = candidate;
    }
    return best;
}

Track Render(const Song& song)
{
    const double beat = 60.0 / song.Bpm;
    const double bar = 4 * beat;
    Track t(bar * double(song.Bars.size()), true);
    double previous = 74;
    for (size_t b = 0; b < song.Bars.size(); ++b) {
        const Chord& c = song.Bars[b];
        const double start = bar * double(b);
        const int third = c.Minor ? 3 : 4;
        t.Chord(start, bar - 0.1, Hz({ c.Root + 12.0, c.Root + 12.0 + third, c.Root + 19.0 }), 0.22,
            { 0.4, 0.5, 0.7, 0.8 }, kPad);
        for (double b2 : { 0.0, 2.0 })
            t.Note(start + b2 * beat, beat * 1.7, Midi(c.Root >= 48 ? c.Root - 12.0 : c.Root), 0.35, { 0.01, 0.3, 0.5, 0.25 },
                { .Harmonic2 = 0.4, .Cutoff = 500 });
        if (song.Arpeggio) {
            const double tones[] = { 0, double(third), 7, 12, 7, double(third), 0, 7 };
            for (int e = 0; e < 8; ++e)
                t.Note(start + e * beat / 2, beat / 2, Midi(c.Root + 24.0 + tones[e]), 0.07, kPluckEnv,
                    { .Harmonic2 = 0.2, .Harmonic3 = 0.1, .Cutoff = 3000 });
        }
        for (const MotifNote& n : song.Motifs[b % song.Motifs.size()]) {
            previous = MelodyNote(c, song.Key, n, previous);
            t.Note(start + n.Beat * beat, n.Beats * beat * 0.92, Midi(previous), 0.3,
                { 0.02, 0.2, 0.6, 0.3 }, song.Lead);
        }
    }
    t.Echo(beat * 0.75, 0.25, 3);
    t.Normalize(0.7);
    return t;
}

Track Title()   // calm, 80 BPM in F, 10 bars of 3 s = 30 s
{
    Song s { 80, 5,
        { { 53, false }, { 57, true }, { 50, true }, { 46, false }, { 53, false }, { 48, false }, { 50, true },
            { 46, false }, { 55, true }, { 48, false } },
        { { { 0, 1.5, 1 }, { 1.5, 0.5, 2 }, { 2, 1, 3 }, { 3, 1, 1, 1 } },
            { { 0, 2, 2 }, { 2, 1, 1 }, { 3, 1, 0 } },
            { { 0, 1.5, 0 }, { 1.5, 0.5, 1 }, { 2, 2, 2 } },
            { { 0, 1, 2, 1 }, { 1, 1, 2 }, { 2, 2, 1 } } },
        false, { .Harmonic2 = 0.2, .Harmonic3 = 0.05, .DetuneCents = 4, .Cutoff = 3000, .VibratoCents = 8, .VibratoHz = 4.5 } };
    return Render(s);
}

Track Lobby()   // light, 120 BPM in C, 16 bars of 2 s = 32 s
{
    Song s { 120, 0,
        { { 48, false }, { 43, false }, { 45, true }, { 41, false }, { 48, false }, { 43, false }, { 41, false },
            { 43, false }, { 45, true }, { 41, false }, { 48, false }, { 43, false }, { 41, false }, { 43, false },
            { 48, false }, { 48, false } },
        { { { 0, 1, 1 }, { 1, 0.5, 2 }, { 1.5, 0.5, 3 }, { 2, 1.5, 2 }, { 3.5, 0.5, 1 } },
            { { 0, 2, 2 }, { 2, 1, 1 }, { 3, 1, 0, 1 } },
            { { 0, 0.5, 0 }, { 0.5, 0.5, 1 }, { 1, 1, 2 }, { 2, 1, 3 }, { 3, 1, 2 } },
            { { 0, 3, 1 }, { 3, 1, 2, -1 } } },
        true, { .Harmonic2 = 0.3, .Harmonic3 = 0.15, .Cutoff = 4500, .VibratoCents = 6, .VibratoHz = 5 } };
    return Render(s);
}

const std::map<std::string_view, std::function<Track()>>& Recipes()
{
    static const std::map<std::string_view, std::function<Track()>> recipes {
        { "LOCK", Lock }, { "JOIN", Join }, { "CONFIRM", Confirm }, { "CANCEL", Cancel }, { "REWARD", Reward },
        { "PURCHASE", Purchase }, { "SHOP", Shop }, { "EPISODE", Episode }, { "EPISODE_INTO", EpisodeInto },
        { "CHOICE", Choice }, { "LOCKED", Locked }, { "CHOICE_SUCCESS", ChoiceSuccess }, { "GALLERY", Gallery },
        { "LOVE", Love }, { "DOWN", Down }, { "DATE_INTO", DateInto }, { "CHA_LOVE", ChaLove },
        { "TOASTSTING", ToastSting }, { "TITLE", Title }, { "LOBBY", Lobby },
    };
    return recipes;
}

}

std::optional<Track> MakeSound(std::string_view name)
{
    auto found = Recipes().find(name);
    if (found == Recipes().end())
        return std::nullopt;
    return found->second();
}

}
