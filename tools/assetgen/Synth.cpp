/*
 * Makes sound samples at kRate and finishes them. The generators and the envelope are pure
 * functions of phase or time, while Rng, Svf and Biquad carry state from one sample to the next,
 * so each stream needs its own instance. Samples are summed into a Buffer, which can then be
 * echoed, filtered and mastered. Both mastering methods filter first, then try a gain on a dry
 * copy, measure the result and correct the gain until it fits or the passes run out.
 */
#include "Synth.hpp"

#include <algorithm>
#include <cmath>

#include <ebur128.h>

namespace audio {

// A state of 0 would stay 0 for good, which is why the constructor swaps a seed of 0 for 1. Seed 1
// gives 270369 as its first value.
std::uint32_t Rng::bits() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// Keeps the top 24 bits, as many as a float holds exactly, so the result stays below 1.
float Rng::unit() { return (bits() >> 8) / float(1u << 24); }
float Rng::bipolar() { return unit() * 2.f - 1.f; }

// Note 69 is 440 Hz and 12 notes double the frequency: note 81 gives 880 Hz.
float midiToHz(float midi) { return 440.f * std::pow(2.f, (midi - 69.f) / 12.f); }

float sine(float phase) { return std::sin(2.f * kPi * phase); }
// Starts at -1 for phase 0, reaches 1 at 0.5 and falls back; the floor makes it hold for phases
// outside 0 to 1 too.
float triangle(float phase) { return 4.f * std::fabs(phase - std::floor(phase + 0.5f)) - 1.f; }
namespace {

// The polyBLEP correction of a unit step at phase 0, for a wave whose phase
// advances by dt per sample.
float polyBlep(float t, float dt) {
    // Just after the step the correction runs from -1 up to 0, just before it from 0 up to 1, and
    // elsewhere it is 0. Half a sample after the step it is 0.5 + 0.5 - 0.25 - 1 = -0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.f;
    }
    if (t > 1.f - dt) {
        t = (t - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}

float frac(float x) { return x - std::floor(x); }

}  // namespace

float saw(float phase, float dt) {
    float t = frac(phase);
    // The saw drops by 2 where the phase wraps, so the correction is subtracted; at t = 0 the
    // result is 0, the middle of the drop.
    return 2.f * t - 1.f - polyBlep(t, dt);
}

float pulse(float phase, float duty, float dt) {
    float t = frac(phase);
    float v = t < duty ? 1.f : -1.f;
    v += polyBlep(t, dt);
    // The falling edge lies at t = duty. Shifting the phase by duty puts that edge at 0 for
    // polyBlep, and the sign is reversed because the wave steps down.
    v -= polyBlep(frac(t - duty + 1.f), dt);
    // The mean of the raw wave is 2 * duty - 1. At duty 0.25 that is -0.5, so the levels become
    // 1.5 for a quarter of the cycle and -0.5 for the rest, which cancel out.
    return v - (2.f * duty - 1.f);  // centred: no DC at any duty
}

Biquad Biquad::lowPass(double hz, double q) {
    Biquad f;
    // All coefficients are divided by a0 here, so operator() needs no division. The cutoff has to
    // lie below half of kRate and q above 0.
    double w = 2 * kPi * hz / kRate, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    double a0 = 1 + alpha;
    f.b0 = f.b2 = (1 - cw) / 2 / a0;
    f.b1 = (1 - cw) / a0;
    f.a1 = -2 * cw / a0;
    f.a2 = (1 - alpha) / a0;
    return f;
}

Biquad Biquad::highPass(double hz, double q) {
    Biquad f;
    double w = 2 * kPi * hz / kRate, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    double a0 = 1 + alpha;
    // The three b coefficients add up to 0, so a constant offset is removed entirely.
    f.b0 = f.b2 = (1 + cw) / 2 / a0;
    f.b1 = -(1 + cw) / a0;
    f.a1 = -2 * cw / a0;
    f.a2 = (1 - alpha) / a0;
    return f;
}

Biquad Biquad::lowShelf(double hz, double gainDb) {
    Biquad f;
    // A is the square root of the linear gain, and the shelf reaches A * A at the bottom: -2 dB
    // gives A = 0.891 and a gain of 0.794. With 0 dB the filter passes its input unchanged.
    double A = std::pow(10.0, gainDb / 40.0), w = 2 * kPi * hz / kRate, cw = std::cos(w);
    double alpha = std::sin(w) / 2 * std::sqrt(2.0), sq = 2 * std::sqrt(A) * alpha;
    double a0 = (A + 1) + (A - 1) * cw + sq;
    f.b0 = A * ((A + 1) - (A - 1) * cw + sq) / a0;
    f.b1 = 2 * A * ((A - 1) - (A + 1) * cw) / a0;
    f.b2 = A * ((A + 1) - (A - 1) * cw - sq) / a0;
    f.a1 = -2 * ((A - 1) + (A + 1) * cw) / a0;
    f.a2 = ((A + 1) + (A - 1) * cw - sq) / a0;
    return f;
}

float Biquad::operator()(float x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older value must be moved before the newer one overwrites it. The history keeps y as a
    // double, so the rounding to float does not feed back into the filter.
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return static_cast<float>(y);
}

float Envelope::at(float t, float hold) const {
    if (t < 0) return 0.f;
    // An attack or decay of 0 is skipped by the comparisons before it could be divided by.
    auto held = [&](float u) {
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1.f - (1.f - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < hold) return held(t);
    // The release starts from the level reached at `hold`, so a note let go early does not jump.
    // With the default values and a hold of 0.055 s the level is 0.85; halfway through the release
    // it is 0.85 * 0.25 = 0.2125.
    float level = held(hold);
    float r = (t - hold) / release;
    return r >= 1.f ? 0.f : level * (1.f - r) * (1.f - r);
}

void Svf::set(float cutoffHz, float resonance) {
    // The cutoff is capped at kRate / 6 = 7350 Hz, where f reaches 1; a larger f would bring this
    // filter towards instability.
    f = 2.f * std::sin(kPi * std::min(cutoffHz, kRate / 6.f) / kRate);
    // q is the damping: resonance 0 gives 2, and the cap of 0.95 leaves 0.1, so the filter does
    // not ring on for ever.
    q = 1.f - std::min(std::max(resonance, 0.f), 0.95f);
    q *= 2.f;
}

void Svf::step(float x) {
    // The order matters: lp uses the previous bp, hp the new lp, and bp the new hp.
    lp += f * bp;
    hp = x - lp - q * bp;
    bp += f * hp;
}

// Each of low, band and high advances the filter by one sample, so call just one of them per input
// sample.
float Svf::low(float x) {
    step(x);
    return lp;
}
float Svf::band(float x) {
    step(x);
    return bp;
}
float Svf::high(float x) {
    step(x);
    return hp;
}

Buffer::Buffer(std::size_t frames, bool wrapAround)
    : left(frames, 0.f), right(frames, 0.f), wrap(wrapAround) {}

void Buffer::add(std::size_t frame, float value, float pan) {
    if (frame >= left.size()) {
        if (!wrap) return;
        frame %= left.size();
    }
    // Equal-power panning: the squares of l and r add up to 1, with 0.707 each in the centre. A
    // pan outside -1 to 1 would take the root of a negative number.
    float l = std::sqrt(0.5f * (1.f - pan)), r = std::sqrt(0.5f * (1.f + pan));
    left[frame] += value * l;
    right[frame] += value * r;
}

void Buffer::echo(double delaySeconds, float gain, int taps) {
    const std::size_t n = left.size();
    const std::size_t d = static_cast<std::size_t>(delaySeconds * kRate);
    // The taps read from these copies, so one tap does not echo another. Tap k comes k delays late
    // with the gain to the power k.
    std::vector<float> l = left, r = right;
    float g = gain;
    for (int k = 1; k <= taps; ++k, g *= gain) {
        std::size_t shift = (d * static_cast<std::size_t>(k));
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t src;
            // Adding n before subtracting keeps the unsigned sum from going below 0: with n 100, i
            // 10 and shift 230 it gives 110 - 30 = 80.
            if (wrap) src = (i + n - shift % n) % n;
            else if (i >= shift) src = i - shift;
            else continue;
            // alternate sides for a little width
            if (k % 2) {
                left[i] += g * r[src] * 0.8f;
                right[i] += g * l[src];
            } else {
                left[i] += g * l[src];
                right[i] += g * r[src] * 0.8f;
            }
        }
    }
}

float Buffer::peak() const {
    float p = 0.f;
    for (std::size_t i = 0; i < left.size(); ++i)
        p = std::max({p, std::fabs(left[i]), std::fabs(right[i])});
    return p;
}

float Buffer::rms() const {
    double sum = 0.0;
    for (std::size_t i = 0; i < left.size(); ++i) sum += left[i] * left[i] + right[i] * right[i];
    return static_cast<float>(std::sqrt(sum / (2.0 * std::max<std::size_t>(left.size(), 1))));
}

void Buffer::filter(const Biquad& f) {
    for (std::vector<float>* channel : {&left, &right}) {
        Biquad run = f;
        std::vector<float>& c = *channel;
        if (wrap)
            for (float v : c) run(v);
        for (float& v : c) v = run(v);
    }
}

namespace {

// Share of the power (both channels) below 150 Hz: a fourth-order low pass.
double bassShare(const Buffer& b) {
    // Filters a copy. The two q values together make a Butterworth low pass, and the ratio of the
    // squared RMS values is the share of power. Silence gives 0.
    Buffer low = b;
    low.filter(Biquad::lowPass(150.0, 0.5412));
    low.filter(Biquad::lowPass(150.0, 1.3066));
    double r = b.rms();
    return r > 0 ? double(low.rms()) * low.rms() / (double(r) * r) : 0.0;
}

struct Measured {
    double lufs = -70, truePeakDb = -100;
};

Measured measureLoudness(const Buffer& b) {
    Measured m;
    ebur128_state* st = ebur128_init(2, kRate, EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
    if (!st) return m;
    // The library takes left and right samples interleaved.
    std::vector<float> frames(b.frames() * 2);
    for (std::size_t i = 0; i < b.frames(); ++i) {
        frames[2 * i] = b.left[i];
        frames[2 * i + 1] = b.right[i];
    }
    ebur128_add_frames_float(st, frames.data(), b.frames());
    ebur128_loudness_global(st, &m.lufs);
    double peak = 0, p = 0;
    for (unsigned c = 0; c < 2; ++c)
        if (ebur128_true_peak(st, c, &p) == EBUR128_SUCCESS) peak = std::max(peak, p);
    // The floor of 1e-9 keeps the logarithm finite for a silent buffer.
    m.truePeakDb = 20 * std::log10(std::max(peak, 1e-9));
    ebur128_destroy(&st);
    return m;
}

// Gain, then a soft knee that bends peaks towards `ceiling` (linear).
void gainAndLimit(std::vector<float>& c, float gain, float ceiling) {
    // Below three quarters of the ceiling nothing changes but the gain. Above it tanh joins with
    // the same slope and does not pass the ceiling: with ceiling 0.8 and knee 0.6, a peak of 1.0
    // becomes about 0.793.
    const float knee = ceiling * 0.75f;
    for (float& v : c) {
        float a = std::fabs(v * gain);
        if (a > knee) a = knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee));
        v = v < 0 ? -a : a;
    }
}

}  // namespace

void Buffer::masterTrack(double targetLufs, double ceilingDbtp, double maxBassShare) {
    // What lies above 15 kHz the MP3 and Vorbis encoders drop anyway; left
    // in, it would count towards the loudness the listener never hears.
    for (double q : {0.5098, 0.6013, 0.9000, 2.5629})  // eighth-order Butterworth
        filter(Biquad::lowPass(15000.0, q));
    filter(Biquad::highPass(35.0, 0.7071));
    // Each turn lowers the bass by another 2 dB, up to 24 dB in all.
    for (int i = 0; i < 12 && bassShare(*this) > maxBassShare; ++i)
        filter(Biquad::lowShelf(150.0, -2.0));
    // Every pass starts again from this copy, so the limiter's bending does not pile up.
    const Buffer dry = *this;
    double gainDb = targetLufs - measureLoudness(dry).lufs;
    float ceiling = static_cast<float>(std::pow(10.0, ceilingDbtp / 20.0));
    for (int pass = 0; pass < 8; ++pass) {
        *this = dry;
        float g = static_cast<float>(std::pow(10.0, gainDb / 20.0));
        gainAndLimit(left, g, ceiling);
        gainAndLimit(right, g, ceiling);
        Measured m = measureLoudness(*this);
        bool loudOk = std::fabs(m.lufs - targetLufs) < 0.1;
        // Lowers the limiter's ceiling by the overshoot plus 0.05 dB: a true peak 0.3 dB too high
        // scales it by 10^(-0.35 / 20), about 0.96. Good loudness alone does not end the loop
        // while the peak is over.
        if (m.truePeakDb > ceilingDbtp)
            ceiling *=
                static_cast<float>(std::pow(10.0, (ceilingDbtp - m.truePeakDb - 0.05) / 20.0));
        else if (loudOk) return;
        // The limiter takes loudness away, so the gain makes up for what was measured after it.
        // When no pass meets both goals, the result of the eighth stays.
        gainDb += targetLufs - m.lufs;
    }
}

void Buffer::masterEffect(double loudestDbfs, double ceilingDbfs) {
    filter(Biquad::highPass(20.0, 0.7071));  // DC blocker
    auto loudest = [](const Buffer& b) {
        // Windows of 2205 frames, 50 ms, moved on by 441 frames, 10 ms.
        const std::size_t win = kRate / 20, hop = kRate / 100;
        double best = 0;
        for (std::size_t start = 0; start < b.frames(); start += hop) {
            double sum = 0;
            for (std::size_t i = start; i < std::min(start + win, b.frames()); ++i)
                sum += 0.5 * (double(b.left[i]) * b.left[i] + double(b.right[i]) * b.right[i]);
            // Divides by the full window even when the buffer ends sooner, so an effect shorter
            // than 50 ms is measured as if padded with silence.
            best = std::max(best, sum / win);
            if (start + win >= b.frames()) break;
        }
        return 10 * std::log10(std::max(best, 1e-12));
    };
    const Buffer dry = *this;
    const float ceiling = static_cast<float>(std::pow(10.0, ceilingDbfs / 20.0));
    double gainDb = loudestDbfs - loudest(dry);
    for (int pass = 0; pass < 6; ++pass) {
        *this = dry;
        float g = static_cast<float>(std::pow(10.0, gainDb / 20.0));
        gainAndLimit(left, g, ceiling);
        gainAndLimit(right, g, ceiling);
        // A steep low pass at 11 kHz, after the limiter so that nothing it
        // bends reaches the top octave.
        for (double q : {0.5098, 0.6013, 0.9000, 2.5629})  // eighth-order Butterworth
            filter(Biquad::lowPass(11000.0, q));
        // Measured after the low pass, so the next gain also makes up for what the filter removed.
        double now = loudest(*this);
        if (std::fabs(now - loudestDbfs) < 0.1) break;
        gainDb += loudestDbfs - now;
    }
    // The filter may lift a bent peak a little over the ceiling: scale it back.
    const float p = peak();
    if (p > ceiling)
        for (std::size_t i = 0; i < frames(); ++i) {
            left[i] *= ceiling / p;
            right[i] *= ceiling / p;
        }
    // Whatever offset is left (a limited, lopsided wave) is taken out.
    for (std::vector<float>* channel : {&left, &right}) {
        double mean = 0;
        for (float v : *channel) mean += v;
        mean /= std::max<std::size_t>(channel->size(), 1);
        for (float& v : *channel) v -= static_cast<float>(mean);
    }
}

}  // namespace audio
