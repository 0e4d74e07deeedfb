/*
 * Generates and shapes audio one sample at a time, then mixes and finishes whole buffers in place.
 * Phase turns a frequency into a position in the cycle, the oscillators turn that into a wave, and
 * envelopes and filters shape it. Pulse and Saw also need the step, which Advance sets, so Advance
 * comes first for each sample. Phases and filters remember the previous sample, so each signal
 * needs its own object, fed in order.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace synth {

int Samples(double seconds) {
    return static_cast<int>(std::lround(seconds * kSampleRate));
}

double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Xorshift maps 0 to 0 for ever, so a zero seed is replaced by a nonzero constant.
Noise::Noise(std::uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}

float Noise::Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state / 4294967295.0 * 2.0 - 1.0);
}

double Phase::Advance(double hz) {
    double before = phase;
    step = hz / kSampleRate;
    phase += step;
    // Dropping whole cycles keeps the phase in range, while step keeps the full increment for the
    // edge smoothing.
    phase -= std::floor(phase);
    return before;
}

float Sine(double phase) {
    return static_cast<float>(std::sin(2.0 * kPi * phase));
}

float Triangle(double phase) {
    // Starts at 0 and rises, like Sine, so notes begin without a step.
    double p = phase + 0.25;
    p -= std::floor(p);
    return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
}

namespace {

// Smooths the jump of a naive waveform across one sample either side of the edge.
double PolyBlep(double t, double dt) {
    // A zero step would divide by zero. Right at an edge the correction is 1 in size, which puts
    // the sample midway between the two levels.
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Wrap(double x) {
    return x - std::floor(x);
}

}  // namespace

// The phase must already be within one cycle, as it is compared directly with duty. The rising
// edge is at 0 and the falling one at duty. With duty 0.25 the mean is -0.5, so removing it leaves
// levels of 1.5 and -0.5.
float Pulse(double phase, double step, double duty) {
    double value = phase < duty ? 1.0 : -1.0;
    value += PolyBlep(phase, step);
    value -= PolyBlep(Wrap(phase + 1.0 - duty), step);
    // Remove the pulse's own DC so narrow duties do not push the mix off centre.
    return static_cast<float>(value - (2.0 * duty - 1.0));
}

float Saw(double phase, double step) {
    double value = 2.0 * Wrap(phase + 0.5) - 1.0;  // starts at 0 like the others
    value -= PolyBlep(Wrap(phase + 0.5), step);
    return static_cast<float>(value);
}

float AttackDecay(double t, double attack, double decay) {
    if (t < 0.0) return 0.0f;
    // With a zero attack this branch is never taken, so nothing divides by zero.
    if (t < attack) return static_cast<float>(t / attack);
    return static_cast<float>(std::exp(-(t - attack) / decay));
}

float Adsr(double t, double attack, double decay, double sustain, double length, double release) {
    auto level = [&](double at) {
        if (at < attack) return at / attack;
        return sustain + (1.0 - sustain) * std::exp(-(at - attack) / decay);
    };
    if (t < 0.0) return 0.0f;
    if (t < length) return static_cast<float>(level(t));
    double tail = t - length;
    if (tail >= release) return 0.0f;
    // The release starts from the level reached at length, even in mid-attack, so a very short
    // note does not jump.
    return static_cast<float>(level(length) * (1.0 - tail / release));
}

float LowPass::Process(float in, double cutoffHz) {
    // Staying under half the sample rate keeps the coefficient between 0 and 1, so the state never
    // overshoots its input.
    double c = std::clamp(cutoffHz, 1.0, kSampleRate * 0.49);
    double a = 1.0 - std::exp(-2.0 * kPi * c / kSampleRate);
    state += static_cast<float>(a * (in - state));
    return state;
}

float HighPass::Process(float in, double cutoffHz) {
    return in - low.Process(in, cutoffHz);
}

Svf::Out Svf::Process(float in, double cutoffHz, double q) {
    double c = std::clamp(cutoffHz, 10.0, kSampleRate * 0.45);
    double g = std::tan(kPi * c / kSampleRate);
    // The floor on q caps the damping at 10, and the cutoff clamp above keeps the tangent finite.
    double k = 1.0 / std::max(q, 0.1);
    double a1 = 1.0 / (1.0 + g * (g + k));
    double a2 = g * a1;
    double a3 = g * a2;
    double v3 = in - ic2;
    double v1 = a1 * ic1 + a2 * v3;
    double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = static_cast<float>(2.0 * v1 - ic1);
    ic2 = static_cast<float>(2.0 * v2 - ic2);
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(in - k * v1 - v2)};
}

void MixInto(Buffer& dst, const Buffer& src, int offset, float gain) {
    for (std::size_t i = 0; i < src.size(); ++i) {
        long at = static_cast<long>(offset) + static_cast<long>(i);
        if (at >= 0 && at < static_cast<long>(dst.size())) dst[at] += gain * src[i];
    }
}

void MixWrapped(Buffer& dst, const Buffer& src, int offset, float gain) {
    if (dst.empty()) return;
    long size = static_cast<long>(dst.size());
    for (std::size_t i = 0; i < src.size(); ++i) {
        long at = (static_cast<long>(offset) + static_cast<long>(i)) % size;
        // The remainder keeps the sign of a negative position: with size 10, -3 becomes 7.
        if (at < 0) at += size;
        dst[at] += gain * src[i];
    }
}

void FadeEnds(Buffer& buffer, double fadeIn, double fadeOut) {
    int n = static_cast<int>(buffer.size());
    int in = std::min(Samples(fadeIn), n);
    int out = std::min(Samples(fadeOut), n);
    // A zero-length fade skips its loop, and so the division. Otherwise the outermost sample
    // becomes exactly 0.
    for (int i = 0; i < in; ++i) buffer[i] *= static_cast<float>(i) / in;
    for (int i = 0; i < out; ++i) buffer[n - 1 - i] *= static_cast<float>(i) / out;
}

void RemoveDc(Buffer& buffer) {
    HighPass dc;
    for (float& s : buffer) s = dc.Process(s, 15.0);
}

void Normalise(Buffer& buffer, double peakDb) {
    float peak = 0.0f;
    for (float s : buffer) peak = std::max(peak, std::fabs(s));
    // Silence has no peak to scale from and is left as it is.
    if (peak <= 0.0f) return;
    float gain = static_cast<float>(std::pow(10.0, peakDb / 20.0) / peak);
    for (float& s : buffer) s *= gain;
}

float SoftClip(float x, float drive) {
    // The division maps an input of 1 to 1; drive must not be zero.
    return std::tanh(x * drive) / std::tanh(drive);
}

}  // namespace synth
