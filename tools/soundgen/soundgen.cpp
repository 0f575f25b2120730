// soundgen: synthesises every sound effect and the music loop of the game from code.
//
//   g++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -o /tmp/soundgen tools/soundgen/soundgen.cpp
//   /tmp/soundgen assets/audio
//
// Writes 16-bit PCM mono WAV files at 22050 Hz into the given folder. All noise comes from
// fixed-seed generators, so the same build writes the same bytes on every run.
// Everything here is tuned for small ears: soft attacks, every start and end faded, no sharp
// highs, effects peaking at -3 dBFS and the music at -6 dBFS.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kEffectPeakDb = -3.0;
constexpr double kMusicPeakDb = -6.0;

using Samples = std::vector<double>;

long samplesFor(double seconds) { return std::lround(seconds * kRate); }

double midiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// 0 at x <= 0, 1 at x >= 1, a raised-cosine curve in between (no corner, so no click).
double smoothRamp(double x) {
    if (x <= 0.0) return 0.0;
    if (x >= 1.0) return 1.0;
    return 0.5 - 0.5 * std::cos(kPi * x);
}

// Soft rise over `attack` seconds, then an exponential fall with time constant `decay`.
double attackDecay(double t, double attack, double decay) {
    if (t < attack) return smoothRamp(t / attack);
    return std::exp(-(t - attack) / decay);
}

// Small fixed-seed generator (splitmix64): the same numbers on every machine and run.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double unit() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    double white() { return range(-1.0, 1.0); }

private:
    std::uint64_t state_;
};

// Second-order filter (transposed direct form II). Coefficients can be changed while it
// runs, which is how the swept noises move their colour.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };

    Biquad(Kind kind, double freq, double q) : kind_(kind) { tune(freq, q); }

    void tune(double freq, double q) {
        freq = std::clamp(freq, 10.0, kRate * 0.45);
        const double w = kTwoPi * freq / kRate;
        const double cw = std::cos(w);
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        double b0 = 0, b1 = 0, b2 = 0;
        switch (kind_) {
        case Kind::LowPass:
            b0 = (1.0 - cw) / 2.0;
            b1 = 1.0 - cw;
            b2 = b0;
            break;
        case Kind::HighPass:
            b0 = (1.0 + cw) / 2.0;
            b1 = -(1.0 + cw);
            b2 = b0;
            break;
        case Kind::BandPass:
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            break;
        }
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = -2.0 * cw / a0;
        a2_ = (1.0 - alpha) / a0;
    }

    double process(double x) {
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

    void run(Samples& s) {
        for (double& v : s) v = process(v);
    }

    // Filters a looping buffer as if it repeated for ever: one pass to settle the filter on
    // the loop's own end, then the real pass, so the start and end still join up.
    void runLooped(Samples& s) {
        for (double v : s) process(v);
        run(s);
    }

private:
    Kind kind_;
    double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

using Kind = Biquad::Kind;

double peakOf(const Samples& s) {
    double peak = 0.0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    return peak;
}

void scaleToPeak(Samples& s, double peak) {
    const double current = peakOf(s);
    if (current <= 0.0) return;
    const double gain = peak / current;
    for (double& v : s) v *= gain;
}

void fadeEdges(Samples& s, double fadeIn, double fadeOut) {
    const long n = static_cast<long>(s.size());
    const long in = std::min(n, samplesFor(fadeIn));
    const long out = std::min(n, samplesFor(fadeOut));
    for (long i = 0; i < in; ++i) s[i] *= smoothRamp(static_cast<double>(i) / in);
    for (long i = 0; i < out; ++i) s[n - 1 - i] *= smoothRamp(static_cast<double>(i) / out);
}

// Adds `src` into `dst` from `startSec` on; whatever runs past the end is dropped.
void mixAt(Samples& dst, const Samples& src, double startSec, double gain) {
    const long start = samplesFor(startSec);
    for (std::size_t i = 0; i < src.size(); ++i) {
        const long at = start + static_cast<long>(i);
        if (at >= 0 && at < static_cast<long>(dst.size())) dst[at] += gain * src[i];
    }
}

// Adds `src` into the looping buffer `dst`: a tail that runs past the end carries on at the
// start, which is what makes the music loop seamless.
void mixWrapped(Samples& dst, const Samples& src, long start, double gain) {
    const long n = static_cast<long>(dst.size());
    for (std::size_t i = 0; i < src.size(); ++i) {
        dst[(start + static_cast<long>(i)) % n] += gain * src[i];
    }
}

// ---- voices ---------------------------------------------------------------------------------

struct Partial {
    double ratio;      // frequency relative to the note
    double amp;        // level relative to the fundamental
    double decayScale; // how long it rings relative to the fundamental
};

struct ToneShape {
    std::vector<Partial> partials;
    double attack; // seconds
    double decay;  // time constant of the fundamental, seconds
    double length; // rendered length, seconds (the last quarter, at most 120 ms, fades out)
};

// Struck-bar voice: wooden bar with its bright fourth partial dying away quickly.
ToneShape marimba(double decay, double length) {
    return {{{1.0, 1.0, 1.0}, {3.93, 0.22, 0.28}, {2.0, 0.08, 0.5}}, 0.004, decay, length};
}

// Tiny comb-tooth voice: sine with a touch of octave and a faint high shimmer.
ToneShape musicBox(double decay, double length) {
    return {{{1.0, 1.0, 1.0}, {2.0, 0.2, 0.45}, {5.04, 0.05, 0.2}}, 0.003, decay, length};
}

Samples renderTone(double freq, const ToneShape& shape) {
    Samples out(samplesFor(shape.length));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0.0;
        for (const Partial& p : shape.partials) {
            const double f = freq * p.ratio;
            if (f > 7000.0) continue; // keep the top end gentle
            v += p.amp * std::exp(-t / (shape.decay * p.decayScale)) * std::sin(kTwoPi * f * t);
        }
        out[i] = v * smoothRamp(t / shape.attack);
    }
    // Let the ring die out gently instead of stopping it.
    fadeEdges(out, 0.0, std::min(0.12, shape.length * 0.25));
    return out;
}

// Sine whose pitch and level follow the given functions of time (phase is accumulated, so a
// pitch sweep stays smooth).
template <class FreqFn, class AmpFn>
Samples sweepTone(double length, FreqFn freqAt, AmpFn ampAt) {
    Samples out(samplesFor(length));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        out[i] = ampAt(t) * std::sin(phase);
        phase += kTwoPi * freqAt(t) / kRate;
        if (phase > kTwoPi) phase -= kTwoPi;
    }
    fadeEdges(out, 0.0, 0.005);
    return out;
}

// FM bell: the modulation index falls faster than the level, so the strike is bright and the
// ring is a pure tone.
Samples fmBell(double carrier, double ratio, double index, double decay, double length) {
    Samples out(samplesFor(length));
    const double mod = carrier * ratio;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double idx = index * std::exp(-t / (decay * 0.45));
        out[i] = attackDecay(t, 0.003, decay) *
                 std::sin(kTwoPi * carrier * t + idx * std::sin(kTwoPi * mod * t));
    }
    fadeEdges(out, 0.0, 0.01);
    return out;
}

// White noise through a filter whose frequency follows `freqAt`, shaped by `ampAt`, scaled
// to a peak of 1 so callers can mix by simple gains.
template <class FreqFn, class AmpFn>
Samples shapedNoise(Random& rng, double length, Kind kind, double q, FreqFn freqAt, AmpFn ampAt) {
    Samples out(samplesFor(length));
    Biquad filter(kind, freqAt(0.0), q);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        if (i % 16 == 0) filter.tune(freqAt(t), q);
        out[i] = filter.process(rng.white()) * ampAt(t);
    }
    fadeEdges(out, 0.0, 0.004);
    scaleToPeak(out, 1.0);
    return out;
}

// A short filtered-noise hit: soft attack, exponential decay.
Samples noiseHit(Random& rng, Kind kind, double freq, double q, double attack, double decay) {
    return shapedNoise(
        rng, attack + decay * 6.0, kind, q, [freq](double) { return freq; },
        [attack, decay](double t) { return attackDecay(t, attack, decay); });
}

// A short sine ping (ice tinkle, glitter speck).
Samples ping(double freq, double decay) {
    return sweepTone(
        decay * 6.0, [freq](double) { return freq; },
        [decay](double t) { return attackDecay(t, 0.002, decay); });
}

// A little pitch-drop thump (landing, bite, burst).
Samples thump(double from, double to, double decay) {
    return sweepTone(
        decay * 6.0, [=](double t) { return to + (from - to) * std::exp(-t / (decay * 0.6)); },
        [decay](double t) { return attackDecay(t, 0.003, decay); });
}

// Final touch for an effect: take out rumble and hiss, fade the edges, set the level.
Samples finishEffect(Samples s, double fadeIn = 0.004, double fadeOut = 0.03) {
    Biquad(Kind::HighPass, 40.0, 0.707).run(s);
    Biquad(Kind::LowPass, 6500.0, 0.707).run(s);
    Biquad(Kind::LowPass, 6500.0, 0.707).run(s);
    fadeEdges(s, fadeIn, fadeOut);
    scaleToPeak(s, std::pow(10.0, kEffectPeakDb / 20.0));
    return s;
}

// ---- effects --------------------------------------------------------------------------------

Samples makePop() {
    // The pitch blips up fast from 260 Hz and settles near 900 Hz.
    const auto pitch = [](double t) { return 260.0 + 640.0 * (1.0 - std::exp(-t / 0.018)); };
    Samples s = sweepTone(0.15, pitch, [](double t) { return attackDecay(t, 0.003, 0.032); });
    // A little second harmonic makes it rounder, like a bubble rather than a beep.
    const Samples body = sweepTone(
        0.15, [&pitch](double t) { return 2.0 * pitch(t); },
        [](double t) { return attackDecay(t, 0.003, 0.018); });
    mixAt(s, body, 0.0, 0.15);
    return finishEffect(s, 0.002, 0.02);
}

Samples makeBlip() {
    Samples s(samplesFor(0.18));
    mixAt(s, renderTone(midiToHz(79), marimba(0.04, 0.1)), 0.0, 1.0);   // G5
    mixAt(s, renderTone(midiToHz(84), marimba(0.045, 0.1)), 0.075, 0.9); // C6
    return finishEffect(s, 0.002, 0.02);
}

Samples makeBell() {
    Samples s = fmBell(midiToHz(88), 1.4, 1.2, 0.065, 0.25); // E6
    mixAt(s, ping(midiToHz(88) * 2.0, 0.03), 0.0, 0.08);
    return finishEffect(s, 0.002, 0.03);
}

Samples makePour() {
    const double length = 2.2;
    Random rng(0x706F7572ull);
    // The stream: low-passed noise, with a slow, uneven swell like soft-serve coming out.
    Random flowRng(0x666C6F77ull);
    Biquad flowSmooth(Kind::LowPass, 6.0, 0.707);
    Samples flow(samplesFor(length));
    for (double& v : flow) v = flowSmooth.process(flowRng.white());
    scaleToPeak(flow, 1.0);
    Samples s = shapedNoise(
        rng, length, Kind::LowPass, 0.6,
        [&flow](double t) { return 1300.0 + 250.0 * flow[samplesFor(t) % flow.size()]; },
        [&flow](double t) {
            return 1.0 + 0.18 * flow[samplesFor(t) % flow.size()] +
                   0.06 * std::sin(kTwoPi * 3.1 * t);
        });
    Biquad(Kind::LowPass, 2200.0, 0.707).run(s);
    scaleToPeak(s, 1.0);
    // The machine: a quiet motor hum with a few harmonics and a slow wobble.
    const double hum = 98.0;
    Samples motor(s.size());
    double phase = 0.0;
    for (std::size_t i = 0; i < motor.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        motor[i] = std::sin(phase) + 0.55 * std::sin(2 * phase) + 0.3 * std::sin(3 * phase) +
                   0.12 * std::sin(4 * phase);
        phase += kTwoPi * hum * (1.0 + 0.003 * std::sin(kTwoPi * 0.7 * t)) / kRate;
        if (phase > kTwoPi) phase -= kTwoPi;
    }
    scaleToPeak(motor, 1.0);
    mixAt(s, motor, 0.0, 0.28);
    return finishEffect(s, 0.25, 0.45);
}

Samples makeScoopLand() {
    Samples s(samplesFor(0.35));
    Random rng(0x73636F6Full);
    mixAt(s, thump(230.0, 105.0, 0.07), 0.0, 1.0);
    // The wet "bloop" of soft ice cream settling.
    const Samples bloop = sweepTone(
        0.12, [](double t) { return 280.0 + 320.0 * smoothRamp(t / 0.08); },
        [](double t) { return attackDecay(t, 0.006, 0.03); });
    mixAt(s, bloop, 0.012, 0.45);
    mixAt(s, noiseHit(rng, Kind::LowPass, 900.0, 0.7, 0.003, 0.02), 0.0, 0.35);
    return finishEffect(s, 0.003, 0.05);
}

Samples makeSlush() {
    const double length = 1.5;
    Random rng(0x736C7573ull);
    // Crunch: many tiny grains riding on a swirling band of noise.
    Samples grains(samplesFor(length));
    for (double t = 0.0; t < length; t += rng.range(0.012, 0.03)) {
        const double amp = rng.range(0.3, 1.0);
        const double decay = rng.range(0.006, 0.016);
        const long start = samplesFor(t);
        for (long i = 0; i < samplesFor(decay * 6.0); ++i) {
            if (start + i >= static_cast<long>(grains.size())) break;
            grains[start + i] += amp * attackDecay(static_cast<double>(i) / kRate, 0.002, decay);
        }
    }
    Samples s = shapedNoise(
        rng, length, Kind::BandPass, 1.4,
        [](double t) { return 1500.0 + 600.0 * std::sin(kTwoPi * 0.9 * t); },
        [&grains](double t) { return 0.25 + grains[samplesFor(t) % grains.size()]; });
    // Bubbles: little rising chirps.
    for (int i = 0; i < 14; ++i) {
        const double at = rng.range(0.05, length - 0.2);
        const double f0 = rng.range(380.0, 850.0);
        const double len = rng.range(0.04, 0.07);
        const Samples bubble = sweepTone(
            len, [f0, len](double t) { return f0 * (1.0 + 1.4 * t / len); },
            [](double t) { return attackDecay(t, 0.003, 0.016); });
        mixAt(s, bubble, at, rng.range(0.25, 0.45));
    }
    // Ice tinkles.
    for (int i = 0; i < 9; ++i) {
        const double at = rng.range(0.08, length - 0.25);
        mixAt(s, ping(rng.range(2000.0, 3400.0), rng.range(0.02, 0.04)), at,
              rng.range(0.12, 0.22));
    }
    return finishEffect(s, 0.12, 0.35);
}

Samples makeSparkle() {
    Samples s(samplesFor(0.6));
    Random rng(0x73706172ull);
    const int notes[] = {79, 84, 88, 91, 96, 100}; // G5 C6 E6 G6 C7 E7
    for (int i = 0; i < 6; ++i) {
        const double f = midiToHz(notes[i]);
        const ToneShape shape = musicBox(0.1, 0.3);
        // Two slightly detuned copies shimmer against each other.
        mixAt(s, renderTone(f * 1.002, shape), 0.06 * i, 0.55 - 0.05 * i);
        mixAt(s, renderTone(f * 0.998, shape), 0.06 * i + 0.004, 0.45 - 0.04 * i);
    }
    for (int i = 0; i < 10; ++i) {
        mixAt(s, ping(rng.range(2600.0, 4000.0), rng.range(0.015, 0.03)),
              rng.range(0.05, 0.42), rng.range(0.06, 0.12));
    }
    return finishEffect(s, 0.003, 0.06);
}

Samples makeCamera() {
    Samples s(samplesFor(0.4));
    Random rng(0x63616D65ull);
    // "Click": the shutter opening, light and small.
    mixAt(s, noiseHit(rng, Kind::BandPass, 2800.0, 2.0, 0.001, 0.006), 0.03, 0.55);
    mixAt(s, ping(1100.0, 0.012), 0.03, 0.45);
    // "Clack": closing, lower and woodier.
    mixAt(s, noiseHit(rng, Kind::BandPass, 1700.0, 1.5, 0.001, 0.01), 0.17, 0.7);
    mixAt(s, thump(620.0, 520.0, 0.025), 0.17, 0.7);
    mixAt(s, thump(200.0, 150.0, 0.03), 0.17, 0.3);
    return finishEffect(s, 0.003, 0.05);
}

Samples makeMunch() {
    Samples s(samplesFor(0.3));
    Random rng(0x6D756E63ull);
    mixAt(s, thump(170.0, 90.0, 0.05), 0.01, 0.55);
    // Crunch: a burst of grains, thinning out as the bite closes.
    for (int i = 0; i < 16; ++i) {
        const double at = 0.01 + 0.19 * std::pow(rng.unit(), 1.6);
        const double level = rng.range(0.4, 1.0) * (1.0 - 0.6 * (at / 0.2));
        mixAt(s, noiseHit(rng, Kind::BandPass, rng.range(1200.0, 2800.0), 1.5, 0.001,
                          rng.range(0.006, 0.014)),
              at, level);
    }
    return finishEffect(s, 0.003, 0.04);
}

Samples makeFireworks() {
    const double length = 1.2;
    Samples s(samplesFor(length));
    Random rng(0x66697265ull);
    // The rising whoosh.
    const Samples whoosh = shapedNoise(
        rng, 0.55, Kind::BandPass, 1.2,
        [](double t) { return 300.0 * std::pow(6.0, t / 0.5); },
        [](double t) { return smoothRamp(t / 0.4) * (1.0 - smoothRamp((t - 0.4) / 0.15)); });
    mixAt(s, whoosh, 0.0, 0.55);
    // Soft, rounded bursts, each followed by a few twinkles.
    const double bursts[] = {0.45, 0.62, 0.78, 0.9};
    const double sizes[] = {1.0, 0.7, 0.85, 0.6};
    for (int b = 0; b < 4; ++b) {
        mixAt(s, noiseHit(rng, Kind::LowPass, 1400.0, 0.7, 0.002, 0.03), bursts[b],
              0.75 * sizes[b]);
        mixAt(s, thump(220.0, 90.0, 0.05), bursts[b], 0.45 * sizes[b]);
        for (int k = 0; k < 7; ++k) {
            const double at = bursts[b] + 0.03 + 0.28 * std::pow(rng.unit(), 1.5);
            if (at > length - 0.08) continue;
            mixAt(s, ping(rng.range(1500.0, 3000.0), rng.range(0.02, 0.04)), at,
                  rng.range(0.08, 0.16) * sizes[b]);
        }
    }
    return finishEffect(s, 0.01, 0.15);
}

// ---- music ----------------------------------------------------------------------------------
//
// A cheerful tune in C major at 116 bpm, 12 bars of 4/4. Everything is mixed into a circular
// buffer exactly one loop long: a note ringing past the end carries on at the start, so the
// file loops with no seam.

constexpr double kBpm = 116.0;
constexpr int kBars = 12;
constexpr double kSamplesPerBeat = kRate * 60.0 / kBpm;

struct Note {
    double beat; // from the start of the loop
    double beats;
    int midi;
};

// Melody, bar by bar (bar number, beat within bar, length in beats, note).
std::vector<Note> melody() {
    struct BarNote {
        int bar;
        double beat, beats;
        int midi;
    };
    const BarNote tune[] = {
        // C
        {0, 0, 1, 76}, {0, 1, .5, 79}, {0, 1.5, .5, 76}, {0, 2, 1, 84}, {0, 3, 1, 79},
        // Am
        {1, 0, 1, 81}, {1, 1, .5, 84}, {1, 1.5, .5, 81}, {1, 2, 2, 76},
        // F
        {2, 0, 1, 77}, {2, 1, .5, 81}, {2, 1.5, .5, 84}, {2, 2, 1, 81}, {2, 3, 1, 77},
        // G
        {3, 0, 1.5, 79}, {3, 1.5, .5, 77}, {3, 2, 1, 76}, {3, 3, 1, 74},
        // C
        {4, 0, 1, 76}, {4, 1, .5, 79}, {4, 1.5, .5, 76}, {4, 2, 1, 84}, {4, 3, 1, 88},
        // Am
        {5, 0, .5, 86}, {5, .5, .5, 84}, {5, 1, 1, 81}, {5, 2, 1, 76}, {5, 3, 1, 81},
        // F | G
        {6, 0, 1, 81}, {6, 1, 1, 77}, {6, 2, .5, 79}, {6, 2.5, .5, 81}, {6, 3, 1, 83},
        // C
        {7, 0, 1.5, 84}, {7, 2, .5, 79}, {7, 2.5, .5, 76}, {7, 3, 1, 72},
        // F
        {8, 0, .5, 81}, {8, .5, .5, 81}, {8, 1, 1, 84}, {8, 2, 1, 81}, {8, 3, 1, 77},
        // C
        {9, 0, .5, 79}, {9, .5, .5, 79}, {9, 1, 1, 76}, {9, 2, 1, 72}, {9, 3, 1, 76},
        // Dm
        {10, 0, 1, 77}, {10, 1, 1, 81}, {10, 2, 1, 86}, {10, 3, .5, 84}, {10, 3.5, .5, 81},
        // G, leading back to the top
        {11, 0, 1.5, 83}, {11, 1.5, .5, 81}, {11, 2, 1, 79}, {11, 3, .5, 77}, {11, 3.5, .5, 74},
    };
    std::vector<Note> notes;
    for (const BarNote& n : tune) notes.push_back({n.bar * 4 + n.beat, n.beats, n.midi});
    return notes;
}

struct Chord {
    int bass;     // root, played on beat 1 (and on beat 3 when the chord changes there)
    int fifth;    // played on beat 3 when the chord holds for the whole bar
    int tones[3]; // middle-register chord tones for the plinks
};

const Chord kC{48, 43, {60, 64, 67}};
const Chord kAm{45, 52, {57, 60, 64}};
const Chord kF{41, 48, {57, 60, 65}};
const Chord kG{43, 50, {55, 59, 62}};
const Chord kDm{50, 45, {57, 62, 65}};

// One chord per half bar.
std::vector<Chord> harmony() {
    return {kC,  kC, kAm, kAm, kF, kF, kG,  kG,  kC, kC, kAm, kAm,
            kF,  kG, kC,  kC,  kF, kF, kC,  kC,  kDm, kDm, kG, kG};
}

long beatToSample(double beat, long loopLength) {
    return std::lround(beat * kSamplesPerBeat) % loopLength;
}

Samples makeMusic() {
    const long loop = std::lround(kBars * 4 * kSamplesPerBeat);
    Samples s(loop);
    const double beatSec = 60.0 / kBpm;

    // Melody: marimba with a music-box layer an octave up, quietly.
    for (const Note& n : melody()) {
        const long at = beatToSample(n.beat, loop);
        const double ring = std::max(0.6, n.beats * beatSec + 0.45);
        mixWrapped(s, renderTone(midiToHz(n.midi), marimba(0.28, ring)), at, 0.5);
        mixWrapped(s, renderTone(midiToHz(n.midi + 12), musicBox(0.12, 0.5)), at, 0.07);
    }

    // Bass on beats 1 and 3, soft chord plinks on beats 2 and 4.
    const ToneShape bass{{{1.0, 1.0, 1.0}, {2.0, 0.45, 0.5}, {3.0, 0.18, 0.35}},
                         0.012, 0.45, beatSec * 1.9};
    const ToneShape plink{{{1.0, 1.0, 1.0}, {2.0, 0.2, 0.5}}, 0.006, 0.14, 0.45};
    const std::vector<Chord> chords = harmony();
    for (std::size_t half = 0; half < chords.size(); ++half) {
        const Chord& c = chords[half];
        const double beat = 2.0 * static_cast<double>(half);
        const bool secondHalf = half % 2 == 1;
        const bool sameChordAsBefore = secondHalf && chords[half - 1].bass == c.bass;
        const int bassNote = sameChordAsBefore ? c.fifth : c.bass;
        mixWrapped(s, renderTone(midiToHz(bassNote), bass), beatToSample(beat, loop), 0.38);
        for (int tone : c.tones) {
            mixWrapped(s, renderTone(midiToHz(tone), plink), beatToSample(beat + 1.0, loop),
                       0.085);
        }
    }

    // Percussion: a soft shaker on every eighth (leaning on the off-beats), a woody tick on
    // beats 2 and 4, and a little shaker roll at the end of the last bar.
    Random rng(0x6D757369ull);
    const int beats = kBars * 4;
    for (int eighth = 0; eighth < beats * 2; ++eighth) {
        const bool offBeat = eighth % 2 == 1;
        mixWrapped(s, noiseHit(rng, Kind::BandPass, 3800.0, 1.2, 0.006, 0.022),
                   beatToSample(eighth * 0.5, loop), offBeat ? 0.07 : 0.04);
    }
    for (int beat = 1; beat < beats; beat += 2) {
        mixWrapped(s, noiseHit(rng, Kind::BandPass, 1900.0, 5.0, 0.002, 0.012),
                   beatToSample(beat, loop), 0.09);
    }
    for (int k = 0; k < 4; ++k) {
        mixWrapped(s, noiseHit(rng, Kind::BandPass, 3800.0, 1.2, 0.006, 0.018),
                   beatToSample(beats - 1.0 + 0.25 * k, loop), 0.025 + 0.012 * k);
    }

    // Round off the top of the shaker and the marimba strikes.
    Biquad(Kind::LowPass, 6000.0, 0.707).runLooped(s);
    scaleToPeak(s, std::pow(10.0, kMusicPeakDb / 20.0));
    return s;
}

// ---- output ---------------------------------------------------------------------------------

void putLE(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool writeWav(const std::filesystem::path& path, const Samples& s) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(s.size() * 2);
    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    putLE(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    putLE(bytes, 16, 4);        // fmt chunk size
    putLE(bytes, 1, 2);         // PCM
    putLE(bytes, 1, 2);         // mono
    putLE(bytes, kRate, 4);     // sample rate
    putLE(bytes, kRate * 2, 4); // byte rate
    putLE(bytes, 2, 2);         // block align
    putLE(bytes, 16, 2);        // bits per sample
    bytes += "data";
    putLE(bytes, dataBytes, 4);
    for (double v : s) {
        const long q = std::clamp(std::lround(v * 32767.0), -32767L, 32767L);
        putLE(bytes, static_cast<std::uint32_t>(static_cast<std::int16_t>(q)) & 0xFFFF, 2);
    }
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// ---- the friend's voice ---------------------------------------------------------------------

// A small cartoon voice: a buzz of harmonics at the pitch `pitchAt` sung through two vowel
// resonances (`f1At`, `f2At`), shaped by `ampAt`. A high pitch and soft resonances keep it a
// friendly little creature rather than a person.
template <class PitchFn, class F1Fn, class F2Fn, class AmpFn>
Samples voice(double length, PitchFn pitchAt, F1Fn f1At, F2Fn f2At, AmpFn ampAt) {
    Samples buzz(samplesFor(length));
    double phase = 0.0;
    for (std::size_t i = 0; i < buzz.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = pitchAt(t);
        double v = 0.0;
        for (int h = 1; h <= 12 && h * f < kRate * 0.45; ++h) v += std::sin(phase * h) / h;
        buzz[i] = v;
        phase += kTwoPi * f / kRate;
        if (phase > kTwoPi * 64) phase -= kTwoPi * 64;
    }
    Samples out(buzz.size());
    Biquad r1(Kind::BandPass, f1At(0.0), 5.0), r2(Kind::BandPass, f2At(0.0), 6.0);
    for (std::size_t i = 0; i < buzz.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        if (i % 16 == 0) r1.tune(f1At(t), 5.0), r2.tune(f2At(t), 6.0);
        out[i] = (r1.process(buzz[i]) + 0.6 * r2.process(buzz[i]) + 0.08 * buzz[i]) * ampAt(t);
    }
    fadeEdges(out, 0.01, 0.03);
    scaleToPeak(out, 1.0);
    return out;
}

// "mmm": a closed-mouth hum, a little shiver for the cold.
Samples makeFriendCold() {
    Samples s(samplesFor(0.55));
    mixAt(s, voice(0.5, [](double t) { return 330.0 + 40.0 * t + 14.0 * std::sin(kTwoPi * 11.0 * t); },
                   [](double) { return 280.0; }, [](double) { return 1200.0; },
                   [](double t) { return attackDecay(t, 0.05, 0.3); }), 0.0, 0.9);
    return finishEffect(s, 0.01, 0.08);
}

// "nom nom" over a crunch: two short syllables and grains between them.
Samples makeFriendCrunch() {
    Samples s(samplesFor(0.5));
    Random rng(0x6372756eull);
    for (int k = 0; k < 2; ++k)
        mixAt(s, voice(0.16, [k](double t) { return 380.0 - 60.0 * t + 30.0 * k; },
                       [](double t) { return 300.0 + 2400.0 * t; }, [](double) { return 1100.0; },
                       [](double t) { return attackDecay(t, 0.02, 0.06); }), 0.02 + 0.2 * k, 0.7);
    for (int i = 0; i < 12; ++i)
        mixAt(s, noiseHit(rng, Kind::BandPass, rng.range(1500.0, 3000.0), 1.5, 0.001, rng.range(0.005, 0.012)),
              rng.range(0.0, 0.36), rng.range(0.25, 0.5));
    return finishEffect(s, 0.003, 0.06);
}

// A sip through the straw: a rising airy slurp with a bubble or two.
Samples makeFriendSlurp() {
    Samples s(samplesFor(0.55));
    Random rng(0x736c7570ull);
    mixAt(s, shapedNoise(rng, 0.45, Kind::BandPass, 4.0, [](double t) { return 600.0 + 1800.0 * t; },
                         [](double t) { return attackDecay(t, 0.06, 0.25); }), 0.0, 0.6);
    for (int i = 0; i < 3; ++i) mixAt(s, thump(500.0 + 120.0 * i, 900.0 + 150.0 * i, 0.02), 0.12 + 0.1 * i, 0.35);
    return finishEffect(s, 0.01, 0.06);
}

// "ooh": an interested rising then falling "oo".
Samples makeFriendOoh() {
    Samples s(samplesFor(0.6));
    mixAt(s, voice(0.55, [](double t) { return 360.0 + 180.0 * std::sin(kPi * std::min(1.0, t / 0.55)); },
                   [](double) { return 320.0; }, [](double) { return 800.0; },
                   [](double t) { return attackDecay(t, 0.06, 0.3); }), 0.0, 0.9);
    return finishEffect(s, 0.01, 0.08);
}

// "mm-hmm!" with a chime: it loves this one.
Samples makeFriendLove() {
    Samples s(samplesFor(0.8));
    mixAt(s, voice(0.3, [](double t) { return 340.0 + 60.0 * t; }, [](double) { return 280.0; },
                   [](double) { return 1200.0; }, [](double t) { return attackDecay(t, 0.03, 0.15); }), 0.0, 0.7);
    mixAt(s, voice(0.35, [](double t) { return 420.0 + 300.0 * t; }, [](double) { return 300.0; },
                   [](double) { return 1300.0; }, [](double t) { return attackDecay(t, 0.03, 0.2); }), 0.3, 0.75);
    mixAt(s, renderTone(midiToHz(88), musicBox(0.2, 0.4)), 0.36, 0.25);
    mixAt(s, renderTone(midiToHz(91), musicBox(0.2, 0.4)), 0.44, 0.22);
    return finishEffect(s, 0.01, 0.1);
}

// "wo-oh?": a funny surprised glide up, down and up again.
Samples makeFriendSurprise() {
    Samples s(samplesFor(0.7));
    mixAt(s, voice(0.65, [](double t) { return 300.0 + 320.0 * std::fabs(std::sin(kTwoPi * 1.2 * t)); },
                   [](double t) { return 350.0 + 350.0 * t; }, [](double) { return 900.0; },
                   [](double t) { return attackDecay(t, 0.03, 0.35); }), 0.0, 0.9);
    return finishEffect(s, 0.01, 0.08);
}

// "mmm-yum": a hum that opens into a bright vowel.
Samples makeFriendYum() {
    Samples s(samplesFor(0.6));
    mixAt(s, voice(0.55, [](double t) { return 380.0 - 40.0 * t; },
                   [](double t) { return t < 0.3 ? 280.0 : 600.0; }, [](double t) { return t < 0.3 ? 1200.0 : 1500.0; },
                   [](double t) { return attackDecay(t, 0.04, 0.3); }), 0.0, 0.9);
    return finishEffect(s, 0.01, 0.08);
}

// "ya-ay!": cheering at all gone.
Samples makeFriendYay() {
    Samples s(samplesFor(0.8));
    mixAt(s, voice(0.25, [](double) { return 440.0; }, [](double) { return 700.0; },
                   [](double t) { return 1900.0 - 600.0 * t; }, [](double t) { return attackDecay(t, 0.02, 0.12); }), 0.0, 0.7);
    mixAt(s, voice(0.45, [](double t) { return 520.0 + 160.0 * t; }, [](double) { return 750.0; },
                   [](double) { return 1800.0; }, [](double t) { return attackDecay(t, 0.02, 0.25); }), 0.24, 0.8);
    return finishEffect(s, 0.005, 0.1);
}

// All gone: a short rising fanfare on the music box with a shimmer on top.
Samples makeAllGone() {
    Samples s(samplesFor(1.1));
    Random rng(0x676f6e65ull);
    const int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        const ToneShape shape = marimba(i == 3 ? 0.35 : 0.15, i == 3 ? 0.8 : 0.35);
        mixAt(s, renderTone(midiToHz(notes[i]), shape), 0.11 * i, 0.7);
        mixAt(s, renderTone(midiToHz(notes[i] + 12) * 1.003, musicBox(0.12, 0.3)), 0.11 * i + 0.01, 0.2);
    }
    for (int i = 0; i < 8; ++i)
        mixAt(s, ping(rng.range(2600.0, 3800.0), rng.range(0.015, 0.03)), rng.range(0.33, 0.8), rng.range(0.05, 0.1));
    return finishEffect(s, 0.003, 0.12);
}

struct SoundFile {
    const char* name;
    Samples (*make)();
};

const SoundFile kSounds[] = {
    {"btn_pop.wav", makePop},           {"btn_blip.wav", makeBlip},
    {"btn_bell.wav", makeBell},         {"music_loop.wav", makeMusic},
    {"pour.wav", makePour},             {"scoop_land.wav", makeScoopLand},
    {"slush.wav", makeSlush},           {"sparkle.wav", makeSparkle},
    {"camera.wav", makeCamera},         {"munch.wav", makeMunch},
    {"fireworks.wav", makeFireworks},
    {"friend_cold.wav", makeFriendCold},   {"friend_crunch.wav", makeFriendCrunch},
    {"friend_slurp.wav", makeFriendSlurp}, {"friend_ooh.wav", makeFriendOoh},
    {"friend_love.wav", makeFriendLove},   {"friend_surprise.wav", makeFriendSurprise},
    {"friend_yum.wav", makeFriendYum},     {"friend_yay.wav", makeFriendYay},
    {"all_gone.wav", makeAllGone},
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", dir.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    int failures = 0;
    for (const SoundFile& sound : kSounds) {
        const Samples s = sound.make();
        const std::filesystem::path path = dir / sound.name;
        if (!writeWav(path, s)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.string().c_str());
            ++failures;
            continue;
        }
        std::printf("%-16s %6.3f s  peak %5.1f dBFS\n", sound.name,
                    static_cast<double>(s.size()) / kRate, 20.0 * std::log10(peakOf(s)));
    }
    return failures == 0 ? 0 : 1;
}
