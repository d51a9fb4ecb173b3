#include "Effects.hpp"

#include "Instruments.hpp"

#include <algorithm>
#include <cmath>

namespace audio {
namespace {

// Every effect's loudest 50 ms sits at the same level, so none is lost or
// jumps out in play; the menu click, heard on every key of the menus, is
// kept a little quieter on purpose. Sample peaks stay under -2 dBFS (under
// -1 once encoded).
const double kEffectLoudest = -10.5;
const double kClickLoudest = -13.5;
// The later effects sit a little under the rest, so that the crack of a hit
// (held down by its sharp peak) stays close to the middle of them all.
const double kLaterEffectLoudest = -11.5;
const double kEffectCeiling = -2.0;

Buffer finish(Buffer b, double loudest = kEffectLoudest) {
    b.masterEffect(loudest, kEffectCeiling);
    return b;
}

std::size_t frames(double seconds) { return static_cast<std::size_t>(seconds * kRate); }

// A wave of phase in [0, 1) at `dt` phase per sample.
using Wave = float (*)(float phase, float dt);

float sineWave(float p, float) { return sine(p); }
float triangleWave(float p, float) { return triangle(p); }
float square50(float p, float dt) { return pulse(p, 0.5f, dt); }
float square25(float p, float dt) { return pulse(p, 0.25f, dt); }

// A tone whose pitch glides from f0 to f1 (exponentially) with an envelope.
void sweep(Buffer& b, double start, double length, float f0, float f1, float vel, Wave wave,
           float attack, float decayRate) {
    const std::size_t s = frames(start), n = frames(length);
    float phase = 0.f;
    for (std::size_t i = 0; i < n; ++i) {
        float u = i / float(n);
        float t = i / float(kRate);
        float f = f0 * std::pow(f1 / f0, u);
        phase += f / kRate;
        float amp =
            std::min(1.f, t / attack) * std::exp(-t * decayRate) * std::min(1.f, (n - i) / 120.f);
        b.add(s + i, wave(phase, f / kRate) * amp * vel, 0.f);
    }
}

// Lowers the last `seconds` of the buffer smoothly (half a cosine) to silence.
void fadeOut(Buffer& b, double seconds) {
    const std::size_t n = std::min(frames(seconds), b.frames()), from = b.frames() - n;
    for (std::size_t i = 0; i < n; ++i) {
        float g = 0.5f + 0.5f * std::cos(kPi * (i + 1) / float(n));
        b.left[from + i] *= g;
        b.right[from + i] *= g;
    }
}

}  // namespace

Buffer menuClick() {
    Buffer b(frames(0.06), false);
    sweep(b, 0.0, 0.045, 1900.f, 1300.f, 0.6f, square50, 0.001f, 60.f);
    Rng rng(1);
    for (std::size_t i = 0; i < frames(0.008); ++i)
        b.add(i, rng.bipolar() * 0.5f * (1.f - i / float(frames(0.008))), 0.f);
    return finish(b, kClickLoudest);
}

Buffer dialogueBlip() {
    Buffer b(frames(0.09), false);
    sweep(b, 0.0, 0.08, 660.f, 880.f, 0.6f, square25, 0.003f, 18.f);
    sweep(b, 0.0, 0.08, 1320.f, 1760.f, 0.15f, sineWave, 0.003f, 25.f);
    return finish(b);
}

Buffer pickupSound() {
    Buffer b(frames(0.45), false);
    const float notes[] = {76.f, 83.f, 88.f};  // E5 B5 E6: a bright rising chime
    for (int i = 0; i < 3; ++i) {
        double t = i * 0.06;
        sweep(b, t, 0.25, midiToHz(notes[i]), midiToHz(notes[i]), 0.45f, square25, 0.002f, 10.f);
        sweep(b, t, 0.3, midiToHz(notes[i] + 12.f), midiToHz(notes[i] + 12.f), 0.2f, sineWave,
              0.002f, 8.f);
    }
    return finish(b);
}

// The duck squawks: a nasal, buzzing "kwaak" whose pitch jumps up and
// falls, through the formants of a duck's bill, after a short throaty "k".
Buffer hurtSound() {
    Buffer b(frames(0.3), false);
    Rng rng(3);
    const std::size_t n = frames(0.26);
    Svf f1, f2, f3;
    f1.set(900.f, 0.75f);
    f2.set(1650.f, 0.8f);
    f3.set(2800.f, 0.7f);
    float phase = 0.f;
    for (std::size_t i = 0; i < n; ++i) {
        float t = i / float(kRate);
        float pitch =
            t < 0.025f ? 560.f + 4000.f * t : 660.f * std::pow(0.55f, (t - 0.025f) / 0.23f);
        pitch *= 1.f + 0.02f * std::sin(2.f * kPi * 28.f * t);  // a rough wobble
        const float dt = pitch / kRate;
        phase += dt;
        float src = pulse(phase, 0.3f, dt);
        float v = f1.band(src) * 1.0f + f2.band(src) * 0.8f + f3.band(src) * 0.35f;
        float amp = std::min(1.f, t / 0.012f) * (t < 0.12f ? 1.f : std::exp(-(t - 0.12f) * 14.f)) *
                    std::min(1.f, (n - i) / 200.f);
        b.add(i, v * amp, 0.f);
    }
    Svf hp;
    hp.set(2500.f, 0.2f);
    for (std::size_t i = 0; i < frames(0.012); ++i)  // the "k"
        b.add(i, hp.high(rng.bipolar()) * 0.5f * (1.f - i / float(frames(0.012))), 0.f);
    return finish(b);
}

Buffer deathSound() {
    Buffer b(frames(1.5), false);
    const float notes[] = {72.f, 67.f, 63.f, 60.f, 55.f};  // a falling minor line
    double t = 0.0;
    for (int i = 0; i < 5; ++i) {
        double len = 0.16 + i * 0.05;
        sweep(b, t, len + 0.1, midiToHz(notes[i]), midiToHz(notes[i] - (i == 4 ? 2.f : 0.f)), 0.5f,
              triangleWave, 0.005f, 3.f);
        sweep(b, t, len + 0.05, midiToHz(notes[i]), midiToHz(notes[i]), 0.18f, square25, 0.005f,
              8.f);
        t += len;
    }
    // a low thud under the last note, faded out with the sound so that it
    // has died away before the samples end
    sweep(b, t - 0.1, 0.3, 110.f, 55.f, 0.4f, sineWave, 0.01f, 4.f);
    fadeOut(b, 0.2);
    return finish(b);
}

// A melee blow: a club swishing through the air and landing with a dull
// thud (the shotgun has a sound of its own).
Buffer attackSound() {
    Buffer b(frames(0.32), false);
    Rng rng(5);
    Svf bp;
    const std::size_t n = frames(0.16);
    for (std::size_t i = 0; i < n; ++i) {
        float u = i / float(n);
        bp.set(700.f + 2600.f * u, 1.2f);
        float amp = std::sin(kPi * u) * std::sin(kPi * u);
        b.add(i, bp.band(rng.bipolar()) * amp * 1.6f, 0.f);
    }
    sweep(b, 0.14, 0.16, 180.f, 70.f, 0.9f, sineWave, 0.002f, 22.f);
    Svf lp;
    lp.set(900.f, 0.3f);
    for (std::size_t i = 0; i < frames(0.03); ++i)
        b.add(frames(0.14) + i, lp.low(rng.bipolar()) * 0.8f * (1.f - i / float(frames(0.03))),
              0.f);
    return finish(b);
}

// A bony crack: a sharp click that rings in a few short, inharmonic modes
// (dry bone, like a wood block), a dull knock under it and two smaller
// clatters of loose bones after it.
Buffer enemyHitSound() {
    Buffer b(frames(0.12), false);
    Rng rng(7);
    auto knock = [&](double start, float vel, float tune) {
        const float modes[4][3] = {
            {1250.f, 1.f, 55.f}, {2130.f, 0.7f, 70.f}, {3370.f, 0.5f, 95.f}, {4900.f, 0.3f, 130.f}};
        const std::size_t s0 = frames(start), len = frames(0.07);
        Svf hp;
        hp.set(1500.f, 0.1f);
        for (std::size_t i = 0; i < len; ++i) {
            float t = i / float(kRate);
            float v = 0.f;
            for (const auto& m : modes)
                v += m[1] * std::sin(2.f * kPi * m[0] * tune * t) * std::exp(-t * m[2]);
            float click = i < frames(0.002) ? hp.high(rng.bipolar()) * 1.5f : 0.f;
            b.add(s0 + i, (v * 0.5f + click) * vel * std::min(1.f, t / 0.0003f), 0.f);
        }
    };
    knock(0.0, 1.f, 1.f);
    knock(0.028, 0.35f, 1.18f);
    knock(0.047, 0.22f, 0.9f);
    sweep(b, 0.0, 0.05, 190.f, 150.f, 0.35f, sineWave, 0.0005f, 45.f);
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
    sweep(b, 0.0, 0.22, 260.f, 720.f, 0.7f, triangleWave, 0.003f, 7.f);
    sweep(b, 0.0, 0.22, 520.f, 1440.f, 0.12f, sineWave, 0.003f, 9.f);
    return finish(b);
}

// The shotgun: a sharp crack of bright noise, a low boom under it, and the
// short rattle of the spent shell.
Buffer shotgunSound() {
    Buffer b(frames(0.6), false);
    Rng rng(11);
    Svf lp;
    for (std::size_t i = 0; i < frames(0.5); ++i) {
        float t = i / float(kRate);
        lp.set(6000.f * std::exp(-t * 14.f) + 250.f, 0.15f);
        float amp = std::exp(-t * 9.f) * std::min(1.f, t / 0.0005f);
        b.add(i, lp.low(rng.bipolar()) * amp * 1.3f, 0.f);
    }
    sweep(b, 0.0, 0.3, 95.f, 38.f, 1.f, sineWave, 0.0008f, 9.f);
    Svf hp;
    hp.set(3200.f, 0.4f);
    for (double at : {0.36, 0.42}) {
        const std::size_t s0 = frames(at);
        for (std::size_t i = 0; i < frames(0.012); ++i)
            b.add(s0 + i, hp.band(rng.bipolar()) * 0.35f * (1.f - i / float(frames(0.012))), 0.f);
    }
    fadeOut(b, 0.05);
    return finish(b, kLaterEffectLoudest);
}

// The gun will not fire: a dry, dull double click, low and short.
Buffer refuseSound() {
    Buffer b(frames(0.16), false);
    sweep(b, 0.0, 0.05, 240.f, 190.f, 0.7f, square25, 0.001f, 40.f);
    sweep(b, 0.07, 0.06, 180.f, 140.f, 0.7f, square25, 0.001f, 40.f);
    return finish(b, kLaterEffectLoudest);
}

// A slime spits: a wet "blop" that rises, with a little bubbling.
Buffer slimeShotSound() {
    Buffer b(frames(0.28), false);
    sweep(b, 0.0, 0.2, 170.f, 520.f, 0.8f, sineWave, 0.004f, 9.f);
    sweep(b, 0.03, 0.08, 900.f, 1400.f, 0.2f, sineWave, 0.002f, 30.f);
    sweep(b, 0.1, 0.08, 700.f, 1200.f, 0.15f, sineWave, 0.002f, 30.f);
    fadeOut(b, 0.04);
    return finish(b, kLaterEffectLoudest);
}

// A boss falls: a heavy low crash, then a triumphant rising fanfare.
Buffer bossDefeatedSound() {
    Buffer b(frames(1.6), false);
    Rng rng(13);
    Svf lp;
    lp.set(600.f, 0.2f);
    for (std::size_t i = 0; i < frames(0.5); ++i) {
        float t = i / float(kRate);
        b.add(i, lp.low(rng.bipolar()) * std::exp(-t * 7.f) * 1.2f, 0.f);
    }
    sweep(b, 0.0, 0.45, 90.f, 35.f, 0.9f, sineWave, 0.002f, 6.f);
    const float notes[] = {67.f, 71.f, 74.f, 79.f};  // G B D G
    for (int i = 0; i < 4; ++i)
        sweep(b, 0.25 + i * 0.09, 0.22, midiToHz(notes[i]), midiToHz(notes[i]), 0.3f, square25,
              0.003f, 6.f);
    for (float m : {79.f, 83.f, 86.f}) {
        Note note{0.62, 0.7f, m, 0.7f, 0.f};
        leadPulse(b, note, 0.45f, 0.25f);
    }
    fadeOut(b, 0.25);
    return finish(b, kLaterEffectLoudest);
}

}  // namespace audio
