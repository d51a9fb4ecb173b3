#include "Effects.hpp"

#include "Instruments.hpp"

#include <algorithm>
#include <cmath>

namespace audio {
namespace {

const float kEffectPeak = 0.71f;  // -3 dBFS

Buffer finish(Buffer b) {
    float p = b.peak();
    if (p > 0.f)
        for (size_t i = 0; i < b.frames(); ++i) {
            b.left[i] *= kEffectPeak / p;
            b.right[i] *= kEffectPeak / p;
        }
    return b;
}

std::size_t frames(double seconds) { return static_cast<std::size_t>(seconds * kRate); }

// A tone whose pitch glides from f0 to f1 (exponentially) with an envelope.
void sweep(Buffer& b, double start, double length, float f0, float f1, float vel,
           float (*wave)(float), float attack, float decayRate) {
    const std::size_t s = frames(start), n = frames(length);
    float phase = 0.f;
    for (std::size_t i = 0; i < n; ++i) {
        float u = i / float(n);
        float t = i / float(kRate);
        float f = f0 * std::pow(f1 / f0, u);
        phase += f / kRate;
        float amp =
            std::min(1.f, t / attack) * std::exp(-t * decayRate) * std::min(1.f, (n - i) / 120.f);
        b.add(s + i, wave(phase) * amp * vel, 0.f);
    }
}

float square50(float p) { return pulse(p, 0.5f); }
float square25(float p) { return pulse(p, 0.25f); }

}  // namespace

Buffer menuClick() {
    Buffer b(frames(0.06), false);
    sweep(b, 0.0, 0.045, 1900.f, 1300.f, 0.6f, square50, 0.001f, 60.f);
    Rng rng(1);
    for (std::size_t i = 0; i < frames(0.008); ++i)
        b.add(i, rng.bipolar() * 0.5f * (1.f - i / float(frames(0.008))), 0.f);
    return finish(b);
}

Buffer dialogueBlip() {
    Buffer b(frames(0.09), false);
    sweep(b, 0.0, 0.08, 660.f, 880.f, 0.6f, square25, 0.003f, 18.f);
    sweep(b, 0.0, 0.08, 1320.f, 1760.f, 0.15f, sine, 0.003f, 25.f);
    return finish(b);
}

Buffer pickupSound() {
    Buffer b(frames(0.45), false);
    const float notes[] = {76.f, 83.f, 88.f};  // E5 B5 E6: a bright rising chime
    for (int i = 0; i < 3; ++i) {
        double t = i * 0.06;
        sweep(b, t, 0.25, midiToHz(notes[i]), midiToHz(notes[i]), 0.45f, square25, 0.002f, 10.f);
        sweep(b, t, 0.3, midiToHz(notes[i] + 12.f), midiToHz(notes[i] + 12.f), 0.2f, sine, 0.002f,
              8.f);
    }
    return finish(b);
}

Buffer hurtSound() {
    Buffer b(frames(0.32), false);
    sweep(b, 0.0, 0.3, 520.f, 140.f, 0.6f, square50, 0.002f, 6.f);
    Rng rng(3);
    Svf lp;
    lp.set(2500.f, 0.1f);
    for (std::size_t i = 0; i < frames(0.12); ++i)
        b.add(i, lp.low(rng.bipolar()) * 0.7f * std::exp(-(i / float(kRate)) * 25.f), 0.f);
    return finish(b);
}

Buffer deathSound() {
    Buffer b(frames(1.5), false);
    const float notes[] = {72.f, 67.f, 63.f, 60.f, 55.f};  // a falling minor line
    double t = 0.0;
    for (int i = 0; i < 5; ++i) {
        double len = 0.16 + i * 0.05;
        sweep(b, t, len + 0.1, midiToHz(notes[i]), midiToHz(notes[i] - (i == 4 ? 2.f : 0.f)), 0.5f,
              triangle, 0.005f, 3.f);
        sweep(b, t, len + 0.05, midiToHz(notes[i]), midiToHz(notes[i]), 0.18f, square25, 0.005f,
              8.f);
        t += len;
    }
    sweep(b, t - 0.1, 0.5, 110.f, 55.f, 0.4f, sine, 0.01f, 4.f);
    return finish(b);
}

Buffer attackSound() {
    Buffer b(frames(0.5), false);
    Rng rng(5);
    Svf lp;
    for (std::size_t i = 0; i < frames(0.45); ++i) {
        float t = i / float(kRate);
        lp.set(6000.f * std::exp(-t * 9.f) + 300.f, 0.1f);
        float amp = std::exp(-t * 11.f) * std::min(1.f, t / 0.0008f);
        b.add(i, lp.low(rng.bipolar()) * amp * 1.1f, 0.f);
    }
    sweep(b, 0.0, 0.25, 140.f, 40.f, 0.9f, sine, 0.0008f, 12.f);
    return finish(b);
}

Buffer enemyHitSound() {
    Buffer b(frames(0.2), false);
    Rng rng(7);
    Svf bp;
    bp.set(1400.f, 0.5f);
    for (std::size_t i = 0; i < frames(0.09); ++i) {
        float t = i / float(kRate);
        b.add(i, bp.band(rng.bipolar()) * 1.4f * std::exp(-t * 30.f), 0.f);
    }
    sweep(b, 0.0, 0.16, 360.f, 110.f, 0.5f, square50, 0.001f, 14.f);
    return finish(b);
}

Buffer winSound() {
    Buffer b(frames(1.3), false);
    const float notes[] = {60.f, 64.f, 67.f, 72.f};  // C E G C, then the chord
    for (int i = 0; i < 4; ++i)
        sweep(b, i * 0.1, 0.2, midiToHz(notes[i]), midiToHz(notes[i]), 0.35f, square25, 0.003f,
              6.f);
    for (float m : {72.f, 76.f, 79.f, 84.f}) {
        Note n{0.42, 0.5f, m, 0.8f, 0.f};
        leadPulse(b, n, 0.5f, 0.25f);
    }
    return finish(b);
}

Buffer dashSound() {
    Buffer b(frames(0.4), false);
    Rng rng(9);
    Svf bp;
    const std::size_t n = frames(0.36);
    for (std::size_t i = 0; i < n; ++i) {
        float u = i / float(n);
        float f = 500.f * std::pow(7.f, std::sin(kPi * u * 0.8f));
        bp.set(f, 0.6f);
        float amp = std::sin(kPi * std::pow(u, 0.6f));
        b.add(i, bp.band(rng.bipolar()) * amp, 0.f);
    }
    return finish(b);
}

Buffer hopSound() {
    Buffer b(frames(0.26), false);
    sweep(b, 0.0, 0.22, 260.f, 720.f, 0.7f, triangle, 0.003f, 7.f);
    sweep(b, 0.0, 0.22, 520.f, 1440.f, 0.12f, sine, 0.003f, 9.f);
    return finish(b);
}

}  // namespace audio
