/*
 * Mixes notes and filtered noise into one buffer of float samples. Note and Noise shape their
 * source with a low-pass and an envelope, sample by sample, and hand the result to Add, which
 * wraps or drops indices outside the track. Echo repeats what is already mixed, so it follows the
 * notes, and Normalize comes last because the sums can exceed 1 until then.
 */
#include "Synth.h"
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace synth {

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

double Envelope::At(double t, double hold) const
{
    // The strict comparisons skip a stage of zero length, so no division by a zero Attack or Decay
    // happens for times from 0 up.
    auto held = [&](double time) {
        if (time < Attack)
            return time / Attack;
        if (time < Attack + Decay)
            return 1.0 - (1.0 - Sustain) * (time - Attack) / Decay;
        return Sustain;
    };
    if (t < 0)
        return 0;
    if (t < hold)
        return held(t);
    double released = t - hold;
    if (released >= Release)
        return 0;
    // Exponential-looking fade: smoother on the ear than a straight line.
    double x = 1.0 - released / Release;
    // The fade starts from the level reached at `hold`, so a note released during its attack
    // doesn't jump; halfway through Release, x is 0.5 and a quarter of that level remains.
    return held(hold) * x * x;
}

Track::Track(double seconds, bool loop)
    : m_Samples(size_t(std::lround(seconds * kRate)), 0.f)
    , m_Loop(loop)
{
}

void Track::Add(long index, double value)
{
    long size = long(m_Samples.size());
    // The second modulo handles negative indices: with 100 samples, -1 becomes 99 and 250 becomes
    // 50.
    if (m_Loop)
        index = ((index % size) + size) % size;
    if (index >= 0 && index < size)
        m_Samples[size_t(index)] += float(value);
}

void Track::Note(double start, double hold, double hz, double gain, const Envelope& env, const Timbre& timbre)
{
    long first = std::lround(start * kRate);
    long count = std::lround((hold + env.Release) * kRate);
    double phase = 0, phase2 = 0, lowpass = 0;
    double alpha = timbre.Cutoff > 0 ? 1.0 - std::exp(-kTwoPi * timbre.Cutoff / kRate) : 1.0;
    double detune = std::pow(2.0, timbre.DetuneCents / 1200.0);
    double norm = 1.0 / (1.0 + timbre.Harmonic2 + timbre.Harmonic3);
    for (long i = 0; i < count; ++i) {
        double t = double(i) / kRate;
        double progress = double(i) / double(count);
        double f = hz * std::pow(timbre.Glide, progress)
            * std::pow(2.0, timbre.VibratoCents / 1200.0 * std::sin(kTwoPi * timbre.VibratoHz * t));
        // Phase is accumulated rather than computed as f * t, so glide and vibrato bend the pitch
        // without clicks.
        phase += kTwoPi * f / kRate;
        phase2 += kTwoPi * f * detune / kRate;
        auto voice = [&](double p) { return std::sin(p) + timbre.Harmonic2 * std::sin(2 * p) + timbre.Harmonic3 * std::sin(3 * p); };
        double s = voice(phase);
        if (timbre.DetuneCents != 0)
            s = 0.5 * (s + voice(phase2));
        lowpass += alpha * (s * norm - lowpass);
        Add(first + i, gain * env.At(t, hold) * lowpass);
    }
}

void Track::Chord(double start, double hold, const std::vector<double>& hz, double gain, const Envelope& env, const Timbre& timbre)
{
    // Dividing by the root of the note count keeps chords of different sizes similarly loud: four
    // notes get half the gain each.
    for (double f : hz)
        Note(start, hold, f, gain / std::sqrt(double(hz.size())), env, timbre);
}

void Track::Noise(double start, double hold, double gain, const Envelope& env, double fromHz, double toHz)
{
    long first = std::lround(start * kRate);
    long count = std::lround((hold + env.Release) * kRate);
    uint32_t state = 0x9E3779B9u;   // fixed seed: the same file on every build
    double low = 0, low2 = 0;
    for (long i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        double white = double(state >> 8) / double(1u << 24) * 2.0 - 1.0;
        double cutoff = fromHz + (toHz - fromHz) * double(i) / double(count);
        double alpha = 1.0 - std::exp(-kTwoPi * cutoff / kRate);
        low += alpha * (white - low);
        low2 += alpha * (low - low2);
        Add(first + i, gain * env.At(double(i) / kRate, hold) * low2 * 3.0);
    }
}

void Track::Echo(double delay, double feedback, int repeats)
{
    // Repeats read from this copy, otherwise they would pick up echoes just added; feedback 0.2
    // gives levels 0.2, then 0.04.
    std::vector<float> dry = m_Samples;
    long shift = std::lround(delay * kRate);
    double level = 1;
    for (int r = 1; r <= repeats; ++r) {
        level *= feedback;
        for (size_t i = 0; i < dry.size(); ++i)
            Add(long(i) + shift * r, level * dry[i]);
    }
}

void Track::Normalize(double peak)
{
    float loudest = 0;
    for (float s : m_Samples)
        loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0)
        return;
    float scale = float(peak / loudest);
    for (float& s : m_Samples)
        s *= scale;
}

}
