#pragma once
// Building blocks for the synthesiser: a sample buffer, noise, oscillators, envelopes and filters.
// Everything works on floats in -1 … 1 at one fixed rate, and nothing reads a clock or a global
// random source, so the same build writes the same files every time.
#include <cstdint>
#include <vector>

namespace synth {

constexpr int kSampleRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

/// Whole samples in a span of seconds (rounded to nearest).
int Samples(double seconds);

/// Seconds at sample index `i`.
inline double TimeAt(int i) {
    return static_cast<double>(i) / kSampleRate;
}

/// Frequency of a MIDI note number (69 = 440 Hz).
double MidiToHz(double note);

/// White noise from a small xorshift generator; the seed makes every clip repeatable.
class Noise {
public:
    explicit Noise(std::uint32_t seed);
    float Next();  ///< uniform in -1 … 1

private:
    std::uint32_t state;
};

/// A phase accumulator in cycles (0 … 1); the frequency may change every sample.
class Phase {
public:
    /// Returns the phase before advancing, so a note starts exactly at phase 0.
    double Advance(double hz);
    double Step() const { return step; }

private:
    double phase = 0.0;
    double step = 0.0;
};

float Sine(double phase);
float Triangle(double phase);
/// Band-limited pulse (polyBLEP) so high notes do not alias into a hiss.
float Pulse(double phase, double step, double duty);
/// Band-limited rising saw (polyBLEP).
float Saw(double phase, double step);

/// A linear attack followed by an exponential decay with time constant `decay`.
float AttackDecay(double t, double attack, double decay);

/// Attack, decay to a sustain level, hold until `length`, then a linear release.
float Adsr(double t, double attack, double decay, double sustain, double length, double release);

/// One-pole low-pass: gentle, stable, cheap; its cutoff may be changed every sample.
class LowPass {
public:
    float Process(float in, double cutoffHz);

private:
    float state = 0.0f;
};

/// One-pole high-pass, the complement of LowPass.
class HighPass {
public:
    float Process(float in, double cutoffHz);

private:
    LowPass low;
};

/// State-variable filter (trapezoidal form), stable under fast cutoff sweeps.
class Svf {
public:
    struct Out {
        float low;
        float band;
        float high;
    };
    Out Process(float in, double cutoffHz, double q);

private:
    float ic1 = 0.0f;
    float ic2 = 0.0f;
};

/// Adds `src` into `dst` at `offset`, scaled; samples past the end of `dst` are dropped.
void MixInto(Buffer& dst, const Buffer& src, int offset, float gain);

/// Adds `src` into `dst` at `offset`, wrapping past the end back to the start (for loops).
void MixWrapped(Buffer& dst, const Buffer& src, int offset, float gain);

/// Short linear fades at both ends so a one-shot starts and stops at silence.
void FadeEnds(Buffer& buffer, double fadeIn, double fadeOut);

/// Removes any DC drift with a very low high-pass (noise bursts and saturation can leave some).
void RemoveDc(Buffer& buffer);

/// Scales so the largest sample sits at `peakDb` dBFS.
void Normalise(Buffer& buffer, double peakDb);

/// Soft saturation that rounds off peaks instead of clipping them.
float SoftClip(float x, float drive);

}  // namespace synth
