#include "Palette.h"
#include "Sounds.h"
#include <cstdint>

namespace synth {

namespace {

// Small deterministic noise for scattered events (rain drops), so every build writes the same file.
class Scatter {
public:
    double Next() { m_State = m_State * 6364136223846793005ULL + 1442695040888963407ULL; return double(m_State >> 11) / double(1ULL << 53); }
private:
    uint64_t m_State { 0x5eed };
};

Track DoorBell()   // the brass bell over Lamplight's door, swinging twice
{
    Track t(1.6);
    const Envelope ring { 0.002, 0.4, 0.2, 0.6 };
    const Timbre brass { .Harmonic2 = 0.45, .Harmonic3 = 0.35, .DetuneCents = 12, .Cutoff = 7000 };
    for (double start : { 0.0, 0.16, 0.34 }) {
        t.Note(start, 0.12, Midi(93), 0.45, ring, brass);
        t.Note(start + 0.02, 0.1, Midi(98.4), 0.25, ring, brass);   // a bell's slightly sharp partial
    }
    return Finish(t, 0.07, 0.2);
}

Track Rain()   // steady rain with single drops on the window
{
    Track t(4.0);
    t.Noise(0, 3.2, 0.35, { 0.5, 0.2, 0.8, 0.7 }, 2500, 3200);
    Scatter scatter;
    for (int i = 0; i < 60; ++i) {
        double at = 0.2 + scatter.Next() * 3.0;
        t.Noise(at, 0.004, 0.25 + 0.2 * scatter.Next(), { 0.001, 0.01, 0.0, 0.02 }, 6000, 3000);
    }
    return Finish(t);
}

Track Waves()   // the sea at the pier: three slow swells
{
    Track t(6.0);
    for (double start : { 0.0, 1.7, 3.4 })
        t.Noise(start, 0.9, 0.5, { 0.6, 0.3, 0.6, 1.2 }, 300, 1800);
    return Finish(t);
}

Track Footsteps()   // four steps on wooden stairs
{
    Track t(1.8);
    for (int i = 0; i < 4; ++i) {
        double at = 0.05 + 0.38 * i;
        t.Note(at, 0.03, i % 2 ? 110 : 125, 0.6, kThumpEnv, kThump);
        t.Noise(at, 0.02, 0.2, { 0.001, 0.03, 0.0, 0.04 }, 2500, 600);
    }
    return Finish(t);
}

Track Camera()   // a film camera: shutter, then the advance lever
{
    Track t(0.7);
    t.Noise(0, 0.008, 0.7, { 0.0005, 0.01, 0.0, 0.015 }, 8000, 4000);
    t.Note(0.005, 0.02, 300, 0.4, kThumpEnv, kThump);
    t.Noise(0.07, 0.006, 0.5, { 0.0005, 0.01, 0.0, 0.015 }, 7000, 3000);
    t.Noise(0.25, 0.18, 0.25, { 0.01, 0.05, 0.6, 0.05 }, 3000, 1500);
    return Finish(t);
}

Track Phone()   // a phone buzzing on a table, twice
{
    Track t(1.5);
    const Timbre buzz { .Harmonic2 = 0.8, .Harmonic3 = 0.6, .DetuneCents = 30, .Cutoff = 1200 };
    for (double start : { 0.0, 0.65 })
        t.Note(start, 0.4, 160, 0.6, { 0.01, 0.05, 0.9, 0.04 }, buzz);
    return Finish(t);
}

Track Thunder()   // a near strike: the crack, then a long rolling rumble
{
    Track t(4.5);
    t.Noise(0, 0.05, 0.8, { 0.001, 0.08, 0.3, 0.3 }, 7000, 1500);
    t.Noise(0.05, 1.6, 0.9, { 0.08, 0.6, 0.5, 2.2 }, 500, 90);
    for (double at : { 0.1, 0.6, 1.3 })
        t.Note(at, 0.2, 45, 0.5, { 0.02, 0.3, 0.3, 0.6 }, { .Harmonic2 = 0.6, .Cutoff = 200, .Glide = 0.8 });
    return Finish(t);
}

Track Heartbeat()   // two heartbeats, a little fast
{
    Track t(1.7);
    for (double at : { 0.0, 0.75 }) {
        t.Note(at, 0.05, 70, 0.9, kThumpEnv, kThump);
        t.Note(at + 0.2, 0.05, 62, 0.7, kThumpEnv, kThump);
    }
    return Finish(t);
}

Track Cup()   // a cup set down on its saucer
{
    Track t(0.6);
    const Timbre china { .Harmonic2 = 0.2, .Harmonic3 = 0.5, .Cutoff = 9000 };
    t.Note(0, 0.02, Midi(100), 0.5, { 0.001, 0.12, 0.1, 0.25 }, china);
    t.Note(0.09, 0.02, Midi(103.3), 0.3, { 0.001, 0.1, 0.1, 0.2 }, china);
    t.Note(0, 0.02, 220, 0.3, kThumpEnv, kThump);
    return Finish(t);
}

Track Meow()   // Moru: a rising then falling meow
{
    Track t(1.0);
    const Timbre voice { .Harmonic2 = 0.7, .Harmonic3 = 0.5, .Cutoff = 2800, .VibratoCents = 25, .VibratoHz = 7 };
    Timbre rising = voice, falling = voice;
    rising.Glide = 1.6;
    falling.Glide = 0.6;
    t.Note(0, 0.2, 520, 0.6, { 0.04, 0.1, 0.8, 0.05 }, rising);
    t.Note(0.22, 0.3, 830, 0.6, { 0.02, 0.1, 0.8, 0.25 }, falling);
    return Finish(t);
}

}

const RecipeBook& StoryEffects()
{
    static const RecipeBook recipes {
        { "sfx_door_bell", DoorBell }, { "sfx_rain", Rain }, { "sfx_waves", Waves }, { "sfx_footsteps", Footsteps },
        { "sfx_camera", Camera }, { "sfx_phone", Phone }, { "sfx_thunder", Thunder }, { "sfx_heartbeat", Heartbeat },
        { "sfx_cup", Cup }, { "sfx_meow", Meow },
    };
    return recipes;
}

}
