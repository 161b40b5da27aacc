#include "Palette.h"
#include "Sounds.h"

namespace synth {

namespace {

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

}

const RecipeBook& InterfaceEffects()
{
    static const RecipeBook recipes {
        { "LOCK", Lock }, { "JOIN", Join }, { "CONFIRM", Confirm }, { "CANCEL", Cancel }, { "REWARD", Reward },
        { "PURCHASE", Purchase }, { "SHOP", Shop }, { "EPISODE", Episode }, { "EPISODE_INTO", EpisodeInto },
        { "CHOICE", Choice }, { "LOCKED", Locked }, { "CHOICE_SUCCESS", ChoiceSuccess }, { "GALLERY", Gallery },
        { "LOVE", Love }, { "DOWN", Down }, { "DATE_INTO", DateInto }, { "CHA_LOVE", ChaLove },
        { "TOASTSTING", ToastSting },
    };
    return recipes;
}

}
