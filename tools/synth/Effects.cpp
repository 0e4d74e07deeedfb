#include "Effects.h"

#include <algorithm>
#include <cmath>

#include "Instruments.h"

namespace synth {

namespace {

// The last steps every effect shares: no DC, silent ends, common peak.
Buffer Finish(Buffer buffer, double fadeIn, double fadeOut) {
    RemoveDc(buffer);
    FadeEnds(buffer, fadeIn, fadeOut);
    Normalise(buffer, kPeakDb);
    return buffer;
}

// A note of one voice dropped into a clip at `at` seconds.
void AddNote(Buffer& clip, Voice voice, double at, double midi, double length, float velocity,
             std::uint32_t seed = 1) {
    MixInto(clip, RenderNote(voice, MidiToHz(midi), length, velocity, seed), Samples(at), 1.0f);
}

}  // namespace

Buffer MakeBomb() {
    Buffer out(Samples(0.6));
    Phase body;
    Phase pop;
    Noise noise(0xb0b0u);
    LowPass burst;
    Svf rumble;  // two poles, so the rumble stays a low thud with no hiss on top
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeAt(static_cast<int>(i));
        // The falling pitch is what makes it sound cartoony rather than realistic.
        float boom = Sine(body.Advance(42.0 + 120.0 * std::exp(-t / 0.09))) * AttackDecay(t, 0.004, 0.17);
        float click = Sine(pop.Advance(90.0 + 260.0 * std::exp(-t / 0.02))) * AttackDecay(t, 0.001, 0.03);
        float n = noise.Next();
        float hiss = burst.Process(n, 250.0 + 3800.0 * std::exp(-t / 0.05)) * AttackDecay(t, 0.002, 0.08);
        float low = rumble.Process(n, 170.0, 0.7).low * AttackDecay(t, 0.01, 0.22);
        out[i] = SoftClip(0.9f * boom + 0.35f * click + 0.9f * hiss + 2.5f * low, 1.4f);
    }
    return Finish(out, 0.001, 0.05);
}

Buffer MakeSwap() {
    Buffer out(Samples(0.15));
    Phase tone;
    Noise noise(0x5a5au);
    Svf air;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeAt(static_cast<int>(i));
        double f = 520.0 * std::pow(2.4, t / 0.15);  // a little over an octave up
        double p = tone.Advance(f);
        float blip = (0.8f * Sine(p) + 0.2f * Triangle(p)) * Adsr(t, 0.006, 0.05, 0.4, 0.09, 0.055);
        float swish = air.Process(noise.Next(), 1800.0 + 9000.0 * t, 1.2).band *
                      static_cast<float>(std::sin(kPi * t / 0.15));
        out[i] = blip + 0.15f * swish;
    }
    return Finish(out, 0.002, 0.01);
}

Buffer MakeTouched() {
    Buffer out(Samples(0.12));
    Phase tone;
    Noise noise(0x7070u);
    LowPass soft;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeAt(static_cast<int>(i));
        // A quick upward glide gives the "bloop"; the noise tick is the pop on top.
        double f = 640.0 - 380.0 * std::exp(-t / 0.014);
        double p = tone.Advance(f);
        float bloop = (Sine(p) + 0.15f * Sine(2.0 * p)) * AttackDecay(t, 0.003, 0.032);
        float tick = soft.Process(noise.Next(), 2500.0) * AttackDecay(t, 0.0005, 0.004);
        out[i] = bloop + 0.8f * tick;
    }
    return Finish(out, 0.001, 0.015);
}

Buffer MakeThrow() {
    Buffer out(Samples(0.25));
    Noise noise(0x7700u);
    Svf band;
    LowPass body;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeAt(static_cast<int>(i));
        double x = t / 0.25;
        // Swells quickly and trails off, like something flying past.
        float env = static_cast<float>(std::pow(std::sin(kPi * std::pow(x, 0.6)), 2.0));
        float n = noise.Next();
        float whoosh = band.Process(n, 500.0 + 2200.0 * std::sin(kPi * x * 0.8), 2.2).band;
        float air = body.Process(n, 700.0);
        out[i] = env * (whoosh + 0.6f * air);
    }
    return Finish(out, 0.005, 0.02);
}

Buffer MakeVictory() {
    Buffer out(Samples(1.5));
    // C major: a quick climb, a little hop back, then a held chord with sparkles on top.
    const double climb[] = {60, 64, 67, 72};
    for (int k = 0; k < 4; ++k) AddNote(out, Voice::Chip, 0.11 * k, climb[k], 0.09, 0.8f);
    AddNote(out, Voice::Chip, 0.46, 67, 0.09, 0.7f);
    AddNote(out, Voice::Chip, 0.58, 72, 0.78, 0.9f);
    AddNote(out, Voice::Chip, 0.58, 76, 0.78, 0.45f);
    AddNote(out, Voice::Chip, 0.58, 67, 0.78, 0.4f);
    AddNote(out, Voice::Bass, 0.58, 48, 0.7, 0.7f);
    AddNote(out, Voice::Bass, 0.0, 48, 0.3, 0.5f);
    const double sparkle[] = {84, 88, 91, 96};
    for (int k = 0; k < 4; ++k) AddNote(out, Voice::Bell, 0.62 + 0.07 * k, sparkle[k], 0.1, 0.25f);
    AddNote(out, Voice::Kick, 0.58, 0, 0.1, 0.6f);
    return Finish(out, 0.002, 0.12);
}

Buffer MakeFailed() {
    Buffer out(Samples(1.2));
    // Two short falling notes, then a long one that sags and wobbles; a swept filter makes each "wah".
    struct Wah {
        double start;
        double length;
        double from;
        double to;
    };
    const Wah notes[] = {{0.0, 0.28, 70.0, 69.6}, {0.3, 0.28, 69.0, 68.6}, {0.6, 0.58, 67.0, 65.8}};
    for (const Wah& w : notes) {
        Phase osc;
        Phase wobble;
        Svf filter;
        int begin = Samples(w.start);
        int count = Samples(w.length);
        for (int i = 0; i < count && begin + i < static_cast<int>(out.size()); ++i) {
            double t = TimeAt(i);
            double x = t / w.length;
            double vib = w.length > 0.4 ? 0.25 * std::clamp((t - 0.15) / 0.1, 0.0, 1.0) : 0.0;
            double midi = w.from + (w.to - w.from) * x + vib * Sine(wobble.Advance(6.0));
            double p = osc.Advance(MidiToHz(midi));
            double cutoff = 350.0 + 1500.0 * std::sin(kPi * std::min(1.0, x * 1.4));
            float env = Adsr(t, 0.02, 0.1, 0.8, w.length - 0.06, 0.06);
            float raw = 0.7f * Saw(p, osc.Step()) + 0.3f * Pulse(p, osc.Step(), 0.5);
            out[begin + i] += 0.6f * env * filter.Process(raw, cutoff, 3.0).low;
        }
    }
    return Finish(out, 0.002, 0.05);
}

Buffer MakeButton() {
    Buffer out(Samples(0.06));
    Phase high;
    Phase low;
    Noise noise(0xc1c1u);
    LowPass soft;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeAt(static_cast<int>(i));
        float tick = Sine(high.Advance(1900.0 - 500.0 * t / 0.06)) * AttackDecay(t, 0.0008, 0.008);
        float body = Sine(low.Advance(620.0)) * AttackDecay(t, 0.001, 0.014);
        float grit = soft.Process(noise.Next(), 4000.0) * AttackDecay(t, 0.0003, 0.002);
        out[i] = 0.7f * tick + 0.6f * body + 0.5f * grit;
    }
    return Finish(out, 0.0005, 0.01);
}

Buffer MakeWarning() {
    // Three beeps, each a high tone falling to a lower one, like a small alarm; square-ish
    // for urgency, softened by a low-pass so it does not hurt over the music.
    constexpr double kBeep = 0.16;
    constexpr double kGap = 0.2;
    Buffer out(Samples(0.6));
    Phase tone;
    LowPass soft;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeAt(static_cast<int>(i));
        double local = std::fmod(t, kGap);
        double f = local < kBeep / 2 ? 988.0 : 740.0;  // B5 then F#5
        double p = tone.Advance(f);
        float wave = 0.6f * Sine(p) + 0.4f * Triangle(p) + 0.25f * (Sine(p) > 0 ? 1.0f : -1.0f);
        float env = local < kBeep ? Adsr(local, 0.004, 0.03, 0.7, kBeep - 0.02, 0.02) : 0.0f;
        out[i] = soft.Process(wave * env, 3500.0);
    }
    return Finish(out, 0.002, 0.01);
}

Buffer MakeStar() {
    Buffer out(Samples(0.4));
    AddNote(out, Voice::Bell, 0.0, 88, 0.1, 0.8f);   // E6
    AddNote(out, Voice::Bell, 0.05, 95, 0.1, 0.7f);  // B6
    // A few tiny high glints scattered over the ring; the fixed seed keeps them in place.
    Noise scatter(0x57a2u);
    const double glints[] = {100, 103, 98, 105, 101};
    for (int k = 0; k < 5; ++k) {
        double at = 0.04 + 0.05 * k + 0.015 * scatter.Next();
        AddNote(out, Voice::Bell, at, glints[k], 0.05, 0.18f);
    }
    return Finish(out, 0.001, 0.08);
}

Buffer MakeLowShots() {
    // Two soft, low bell notes falling a fourth: a gentle "mind your shots", nothing like the
    // endless alarm.
    Buffer out(Samples(0.45));
    AddNote(out, Voice::Bell, 0.0, 76, 0.12, 0.6f);    // E5
    AddNote(out, Voice::Bell, 0.14, 71, 0.16, 0.55f);  // B4
    return Finish(out, 0.001, 0.1);
}

}  // namespace synth
