/*
 * Renders single notes, each voice filling a buffer of its own from oscillators, noise, envelopes
 * and filters. RenderNote picks the voice and then fades the end of whatever it returns.
 * Oscillators, filters and noise are created afresh for each note, so notes do not affect one
 * another and can be rendered in any order. A buffer includes the note's tail, so it may outlast
 * the requested length, which Marimba, Bell and the drums do not use at all.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

// This is 9922.5 Hz, a little below the limit of 11025 Hz at half the sample rate.
constexpr double kNyquistGuard = kSampleRate * 0.45;

// A partial of a struck or bell-like tone: ratio to the fundamental, level, decay time.
struct Partial {
    double ratio;
    double level;
    // Time constant in seconds: the level falls to about 37% after each such span.
    double decay;
};

// Adds up one sine per partial, each with its own phase and decay. The sum can exceed 1, since
// levels are not scaled here.
Buffer Partials(double hz, double seconds, const Partial* partials, int count, double attack) {
    Buffer out(Samples(seconds));
    for (int p = 0; p < count; ++p) {
        double f = hz * partials[p].ratio;
        // For a Bell at 2637 Hz, the 5.40 partial would be about 14240 Hz and is skipped, while
        // the 2.76 one at 7278 Hz stays.
        if (f > kNyquistGuard) continue;  // above the rate it would fold back as a wrong pitch
        Phase phase;
        for (std::size_t i = 0; i < out.size(); ++i) {
            double t = TimeAt(static_cast<int>(i));
            out[i] += static_cast<float>(partials[p].level) * AttackDecay(t, attack, partials[p].decay) *
                      Sine(phase.Advance(f));
        }
    }
    return out;
}

Buffer Marimba(double hz, float velocity) {
    // Higher bars ring shorter, as real ones do.
    double body = std::clamp(0.55 * std::pow(440.0 / hz, 0.5), 0.15, 0.8);
    // At 440 Hz the body decays over 0.55 s, at 1760 Hz over 0.275 s; at 110 Hz the clamp holds it
    // to 0.8 s.
    const Partial partials[] = {{1.0, 1.0, body}, {3.93, 0.28, body * 0.18}, {9.7, 0.08, 0.02}};
    // Four time constants leave about 2% of the fundamental, little enough for the closing fade in
    // RenderNote to hide.
    Buffer out = Partials(hz, body * 4.0, partials, 3, 0.002);
    for (float& s : out) s *= velocity;
    return out;
}

Buffer Bell(double hz, float velocity) {
    const Partial partials[] = {{1.0, 1.0, 0.22}, {2.76, 0.45, 0.09}, {5.40, 0.22, 0.05}, {2.0, 0.3, 0.15}};
    Buffer out = Partials(hz, 0.9, partials, 4, 0.0015);
    for (float& s : out) s *= velocity;
    return out;
}

Buffer Chip(double hz, double length, float velocity) {
    const double release = 0.07;
    // The room for the release lets the envelope run down to zero before the buffer ends.
    Buffer out(Samples(length + release));
    Phase phase;
    Phase wobble;
    LowPass tone;
    LowPass tone2;  // two poles: the square keeps its hollow colour without the fizz on top
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeAt(static_cast<int>(i));
        // Vibrato fades in after the attack so short notes stay straight.
        double depth = 0.004 * std::clamp((t - 0.12) / 0.15, 0.0, 1.0);
        // At full depth the pitch swings by 0.4%, about 7 cents, reached 0.27 s into the note.
        double f = hz * (1.0 + depth * Sine(wobble.Advance(5.5)));
        double p = phase.Advance(f);
        float raw = 0.7f * Pulse(p, phase.Step(), 0.5) + 0.3f * Triangle(p);
        float env = Adsr(t, 0.006, 0.12, 0.65, length, release);
        // The cutoff follows the envelope, so the tone is brightest at the peak, 3600 Hz, and
        // settles at 3110 Hz on the sustain level.
        double cutoff = 2200.0 + 1400.0 * env;
        out[i] = velocity * env * tone2.Process(tone.Process(raw, cutoff), cutoff);
    }
    return out;
}

// Here length only decides how much of the tail is kept: the envelope has no hold and starts to
// decay after 3 ms.
Buffer Pluck(double hz, double length, float velocity) {
    Buffer out(Samples(length + 0.25));
    Phase phase;
    LowPass tone;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeAt(static_cast<int>(i));
        double p = phase.Advance(hz);
        float env = AttackDecay(t, 0.003, 0.07);
        out[i] = velocity * env * tone.Process(Pulse(p, phase.Step(), 0.25), 1500.0 + 3000.0 * env);
    }
    return out;
}

Buffer Bass(double hz, double length, float velocity) {
    const double release = 0.05;
    Buffer out(Samples(length + release));
    Phase phase;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeAt(static_cast<int>(i));
        double p = phase.Advance(hz);
        float env = Adsr(t, 0.005, 0.18, 0.55, length, release);
        // Doubling the phase gives the octave above, locked to the fundamental; Sine repeats every
        // cycle, so it needs no wrapping.
        out[i] = velocity * env * (0.75f * Triangle(p) + 0.35f * Sine(p * 2.0));
    }
    return out;
}

Buffer Kick(float velocity) {
    Buffer out(Samples(0.3));
    Phase phase;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeAt(static_cast<int>(i));
        // The pitch drops from 143 Hz towards 48 Hz and is down to about 83 Hz after 30 ms, which
        // gives the thump.
        double f = 48.0 + 95.0 * std::exp(-t / 0.03);
        out[i] = velocity * AttackDecay(t, 0.002, 0.09) * Sine(phase.Advance(f));
    }
    return out;
}

// The same seed gives the same hit, so callers vary it to keep repeated hits from sounding
// identical.
Buffer Snare(float velocity, std::uint32_t seed) {
    Buffer out(Samples(0.25));
    Noise noise(seed);
    Svf band;
    Phase body;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeAt(static_cast<int>(i));
        float n = band.Process(noise.Next(), 2200.0, 0.8).band;
        float tone = Sine(body.Advance(190.0 - 30.0 * t)) * AttackDecay(t, 0.001, 0.03);
        out[i] = velocity * (1.6f * n * AttackDecay(t, 0.001, 0.06) + 0.5f * tone);
    }
    return out;
}

Buffer Hiss(float velocity, std::uint32_t seed, double attack, double decay, double cutoff) {
    // Six time constants bring the level down to about 0.25%. The hat lasts 0.109 s and the shaker
    // 0.192 s.
    Buffer out(Samples(attack + decay * 6.0));
    Noise noise(seed);
    HighPass high;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeAt(static_cast<int>(i));
        out[i] = velocity * AttackDecay(t, attack, decay) * high.Process(noise.Next(), cutoff);
    }
    return out;
}

}  // namespace

Buffer RenderNote(Voice voice, double hz, double length, float velocity, std::uint32_t seed) {
    Buffer out;
    switch (voice) {
        case Voice::Marimba:
            out = Marimba(hz, velocity);
            break;
        case Voice::Chip:
            out = Chip(hz, length, velocity);
            break;
        case Voice::Pluck:
            out = Pluck(hz, length, velocity);
            break;
        case Voice::Bass:
            out = Bass(hz, length, velocity);
            break;
        case Voice::Bell:
            out = Bell(hz, velocity);
            break;
        case Voice::Kick:
            out = Kick(velocity);
            break;
        case Voice::Snare:
            out = Snare(velocity, seed);
            break;
        case Voice::Hat:
            out = Hiss(velocity, seed, 0.001, 0.018, 6000.0);
            break;
        case Voice::Shaker:
            out = Hiss(velocity, seed, 0.012, 0.03, 4500.0);
            break;
    }
    // The tails decay towards zero but never reach it; a short fade makes the end exact.
    FadeEnds(out, 0.0, std::min(0.02, TimeAt(static_cast<int>(out.size())) * 0.2));
    return out;
}

}  // namespace synth
