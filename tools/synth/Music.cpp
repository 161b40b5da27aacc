#include "Palette.h"
#include "Sounds.h"
#include <cmath>

namespace synth {

namespace {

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
    /// Eighth-note bass pulses under the chords instead of two long bass notes: urgency.
    bool Pulse { false };
    /// Level of the melody against the accompaniment.
    double LeadGain { 0.3 };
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
        const double bass = Midi(c.Root >= 48 ? c.Root - 12.0 : c.Root);
        if (song.Pulse) {
            for (int e = 0; e < 8; ++e)
                t.Note(start + e * beat / 2, beat * 0.35, bass, e % 2 ? 0.22 : 0.32, { 0.005, 0.1, 0.4, 0.08 },
                    { .Harmonic2 = 0.5, .Harmonic3 = 0.2, .Cutoff = 700 });
        } else {
            for (double b2 : { 0.0, 2.0 })
                t.Note(start + b2 * beat, beat * 1.7, bass, 0.35, { 0.01, 0.3, 0.5, 0.25 }, { .Harmonic2 = 0.4, .Cutoff = 500 });
        }
        if (song.Arpeggio) {
            const double tones[] = { 0, double(third), 7, 12, 7, double(third), 0, 7 };
            for (int e = 0; e < 8; ++e)
                t.Note(start + e * beat / 2, beat / 2, Midi(c.Root + 24.0 + tones[e]), 0.07, kPluckEnv,
                    { .Harmonic2 = 0.2, .Harmonic3 = 0.1, .Cutoff = 3000 });
        }
        for (const MotifNote& n : song.Motifs[b % song.Motifs.size()]) {
            previous = MelodyNote(c, song.Key, n, previous);
            t.Note(start + n.Beat * beat, n.Beats * beat * 0.92, Midi(previous), song.LeadGain,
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


// ---- the story's themes -------------------------------------------------------------------------

Track Daily()   // everyday life at the café: bright, 104 BPM in G, 16 bars (about 37 s)
{
    Song s { 104, 7,
        { { 43, false }, { 50, false }, { 52, true }, { 48, false }, { 43, false }, { 50, false }, { 48, false },
            { 50, false }, { 52, true }, { 48, false }, { 43, false }, { 50, false }, { 48, false }, { 50, false },
            { 43, false }, { 43, false } },
        { { { 0, 0.5, 0 }, { 0.5, 0.5, 1 }, { 1, 1, 2 }, { 2, 0.5, 3 }, { 2.5, 0.5, 2 }, { 3, 1, 1 } },
            { { 0, 1.5, 2 }, { 1.5, 0.5, 2, 1 }, { 2, 2, 1 } },
            { { 0, 1, 1 }, { 1, 1, 0, 1 }, { 2, 1, 0 }, { 3, 1, 2 } },
            { { 0, 2.5, 3 }, { 2.5, 0.5, 2 }, { 3, 1, 1, -1 } } },
        true, { .Harmonic2 = 0.35, .Harmonic3 = 0.1, .Cutoff = 5000, .VibratoCents = 5, .VibratoHz = 5.5 } };
    return Render(s);
}

Track Tender()   // closeness and quiet talks: slow, 70 BPM in E flat, 10 bars (about 34 s)
{
    Song s { 70, 3,
        { { 51, false }, { 48, true }, { 44, false }, { 46, false }, { 43, true }, { 48, true }, { 44, false },
            { 41, true }, { 44, false }, { 46, false } },
        { { { 0, 2, 2 }, { 2, 1, 1 }, { 3, 1, 2, 1 } },
            { { 0, 3, 3 }, { 3, 1, 2 } },
            { { 0, 1.5, 1 }, { 1.5, 0.5, 1, 1 }, { 2, 2, 2 } },
            { { 0, 2, 1, -1 }, { 2, 2, 0 } } },
        false, { .Harmonic2 = 0.15, .DetuneCents = 6, .Cutoff = 2200, .VibratoCents = 12, .VibratoHz = 4.8 },
        false, 0.34 };
    return Render(s);
}

Track Tense()   // a storm, an argument, a loss: A minor, 96 BPM, pulsing bass, 12 bars (30 s)
{
    Song s { 96, 0,
        { { 45, true }, { 45, true }, { 41, false }, { 52, false }, { 45, true }, { 45, true }, { 41, false },
            { 43, false }, { 50, true }, { 45, true }, { 52, false }, { 52, false } },
        { { { 0, 1, 0 }, { 1, 0.5, 1 }, { 1.5, 1.5, 0 }, { 3, 1, 2, -1 } },
            { { 0, 0.5, 2 }, { 0.5, 0.5, 1 }, { 1, 2, 0 }, { 3, 1, 1, 1 } },
            { { 0, 3, 1 }, { 3, 1, 0 } } },
        true, { .Harmonic2 = 0.45, .Harmonic3 = 0.25, .Cutoff = 1800, .VibratoCents = 4, .VibratoHz = 6 },
        true, 0.26 };
    return Render(s);
}

Track Night()   // the lantern festival and the pier at night: 88 BPM in D, 12 bars (about 33 s)
{
    Song s { 88, 2,
        { { 50, false }, { 47, true }, { 43, false }, { 45, false }, { 50, false }, { 42, true }, { 43, false },
            { 45, false }, { 52, true }, { 43, false }, { 45, false }, { 45, false } },
        { { { 0, 1, 1 }, { 1, 1, 2 }, { 2, 1.5, 3 }, { 3.5, 0.5, 2 } },
            { { 0, 2, 2, 1 }, { 2, 2, 2 } },
            { { 0, 0.5, 3 }, { 0.5, 0.5, 2 }, { 1, 1, 1 }, { 2, 2, 0 } } },
        true, { .Harmonic2 = 0.25, .Harmonic3 = 0.2, .DetuneCents = 3, .Cutoff = 6000, .VibratoCents = 7, .VibratoHz = 4 },
        false, 0.3 };
    return Render(s);
}

}

const RecipeBook& MusicLoops()
{
    static const RecipeBook recipes {
        { "TITLE", Title }, { "LOBBY", Lobby }, { "bgm_daily", Daily }, { "bgm_tender", Tender },
        { "bgm_tense", Tense }, { "bgm_night", Night },
    };
    return recipes;
}

}
