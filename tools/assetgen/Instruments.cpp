/*
 * Synthesises single notes and drum hits, each added to a shared buffer from its own start time.
 * The functions follow one pattern: turn seconds into frames, then loop over the frames, work out
 * a waveform and a level for time t, and pass the product to the buffer with a pan position.
 * Oscillator phases, filters and noise generators are local to each call, so notes share nothing
 * but the buffer they are added to. Most levels fall to about zero by the last frame, so a length
 * and the fade that goes with it have to be changed together.
 */
#include "Instruments.hpp"

#include <algorithm>
#include <cmath>

namespace audio {
namespace {

// Rounds to the nearest frame, so a time whose floating-point value falls just short of a whole
// frame is not moved one frame early.
std::size_t frameOf(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * kRate));
}

}  // namespace

void leadPulse(Buffer& b, const Note& n, float duty, float vibrato) {
    Envelope env{0.006f, 0.12f, 0.6f, 0.07f};
    const float f = midiToHz(n.midi);
    const std::size_t start = frameOf(n.start), len = frameOf(env.length(n.length));
    Svf lp;
    lp.set(3800.f, 0.1f);
    float phase = 0.f;
    for (std::size_t i = 0; i < len; ++i) {
        float t = i / float(kRate);
        // Vibrato is in semitones and starts after 0.18 s, so short notes stay steady. At 5.5 Hz
        // that moment is 0.99 of a cycle, where the sine is close to zero and the pitch hardly
        // jumps.
        float vib = t > 0.18f ? vibrato * std::sin(2.f * kPi * 5.5f * t) : 0.f;
        // Summing small phase steps keeps the wave continuous while the pitch bends. A vibrato of
        // 0.25 raises the frequency by at most 2^(0.25 / 12), about 1.5 percent.
        phase += f * std::pow(2.f, vib / 12.f) / kRate;
        float v = 0.7f * pulse(phase, duty, f / kRate) + 0.3f * triangle(phase);
        b.add(start + i, lp.low(v) * env.at(t, n.length) * n.velocity * 0.22f, n.pan);
    }
}

void flute(Buffer& b, const Note& n, std::uint32_t seed) {
    Envelope env{0.03f, 0.15f, 0.75f, 0.12f};
    Rng rng(seed);
    const float f = midiToHz(n.midi);
    const std::size_t start = frameOf(n.start), len = frameOf(env.length(n.length));
    Svf breath;
    // The breath noise is filtered around the octave above the note, so it follows the melody.
    breath.set(f * 2.f, 0.6f);
    float phase = 0.f;
    for (std::size_t i = 0; i < len; ++i) {
        float t = i / float(kRate);
        float vib = t > 0.15f ? 0.12f * std::sin(2.f * kPi * 5.f * t) : 0.f;
        phase += f * std::pow(2.f, vib / 12.f) / kRate;
        float v = sine(phase) + 0.25f * sine(2.f * phase) + 0.08f * sine(3.f * phase) +
                  0.12f * breath.band(rng.bipolar());
        b.add(start + i, v * env.at(t, n.length) * n.velocity * 0.3f, n.pan);
    }
}

// A plucked string made from a loop of noise one period long: each pass repeats the loop, which
// gives the pitch, and smooths it a little, which dulls and quietens the tone as a real string
// does.
void pluck(Buffer& b, const Note& n, std::uint32_t seed, float brightness) {
    Rng rng(seed);
    const float f = midiToHz(n.midi);
    // The loop length is a whole number of samples, so high notes are tuned more coarsely. At
    // least two are needed for the averaging below to have a neighbour.
    const std::size_t period = std::max<std::size_t>(2, static_cast<std::size_t>(kRate / f));
    std::vector<float> line(period);
    Svf init;
    init.set(1500.f + 5000.f * brightness, 0.f);
    for (auto& s : line) s = init.low(rng.bipolar());
    const float tail = 0.25f;
    const std::size_t start = frameOf(n.start), len = frameOf(n.length + tail);
    const float decay = 0.996f;
    std::size_t idx = 0;
    float prev = 0.f;
    for (std::size_t i = 0; i < len; ++i) {
        float t = i / float(kRate);
        float cur = line[idx];
        float next = line[(idx + 1) % period];
        // The weights of cur, next and prev add up to 1 before the decay of 0.996, so the loop
        // cannot grow. Brightness 1 leaves the plain average of cur and next; brightness 0 gives
        // half the weight to prev and dulls the tone faster.
        line[idx] = decay * (0.5f * (cur + next) * (0.5f + 0.5f * brightness) +
                             prev * (0.5f - 0.5f * brightness));
        // Keeps the value from before the overwrite, which the next step needs as its left
        // neighbour.
        prev = cur;
        idx = (idx + 1) % period;
        float gate = t < n.length ? 1.f : std::max(0.f, 1.f - (t - n.length) / tail);
        float attack = std::min(1.f, t / 0.002f);
        b.add(start + i, cur * gate * attack * n.velocity * 0.5f, n.pan);
    }
}

void bell(Buffer& b, const Note& n) {
    const float f = midiToHz(n.midi);
    // Even a short note rings for 1.2 s; the extra 0.3 s in len is the room for the fade below.
    const float ring = std::max(n.length, 1.2f);
    const std::size_t start = frameOf(n.start), len = frameOf(ring + 0.3f);
    for (std::size_t i = 0; i < len; ++i) {
        float t = i / float(kRate);
        float amp = std::exp(-t * 2.2f) * std::min(1.f, t / 0.004f);
        if (t > ring) amp *= std::max(0.f, 1.f - (t - ring) / 0.3f);
        // The modulation dies away faster than the level (rate 5 against 2.2), so the strike is
        // bright and the ring turns pure. The modulator runs at 3.5 times the pitch, and that
        // uneven ratio gives the metallic partials.
        float index = 1.8f * std::exp(-t * 5.f);
        float v = std::sin(2.f * kPi * f * t + index * std::sin(2.f * kPi * f * 3.5f * t)) +
                  0.2f * std::sin(2.f * kPi * f * 2.f * t);
        b.add(start + i, v * amp * n.velocity * 0.3f, n.pan);
    }
}

// One note of a plain oscillator: `wave(phase)` is the sample, scaled by the
// envelope, the note's velocity and `gain`.
template <typename Wave>
void oscillatorNote(Buffer& b, const Note& n, const Envelope& env, float gain, Wave wave) {
    const float f = midiToHz(n.midi);
    const std::size_t start = frameOf(n.start), len = frameOf(env.length(n.length));
    float phase = 0.f;
    for (std::size_t i = 0; i < len; ++i) {
        float t = i / float(kRate);
        phase += f / kRate;
        b.add(start + i, wave(phase) * env.at(t, n.length) * n.velocity * gain, n.pan);
    }
}

void bassTriangle(Buffer& b, const Note& n) {
    oscillatorNote(b, n, Envelope{0.004f, 0.2f, 0.6f, 0.05f}, 0.38f, [](float phase) {
        float v = 0.7f * triangle(phase) + 0.5f * sine(phase);
        // The tanh rounds off the peaks: the mix can reach 1.2, which comes out as about 0.95,
        // with added harmonics that help a low note to be heard.
        return std::tanh(1.5f * v);
    });
}

void bassSine(Buffer& b, const Note& n) {
    oscillatorNote(b, n, Envelope{0.02f, 0.3f, 0.8f, 0.2f}, 0.42f,
                   [](float phase) { return sine(phase) + 0.15f * sine(2.f * phase); });
}

// The pitches come from chordMidi alone; the note supplies only start, length and velocity. An
// empty chord adds silence.
void pad(Buffer& b, const Note& n, const std::vector<float>& chordMidi, float cutoffHz) {
    Envelope env{0.6f, 0.5f, 0.85f, 0.8f};
    const std::size_t start = frameOf(n.start), len = frameOf(env.length(n.length));
    // Two phases for each chord note, the left one at 2k and the right one at 2k + 1.
    std::vector<float> phases(chordMidi.size() * 2, 0.f);
    Svf lpL, lpR;
    lpL.set(cutoffHz, 0.2f);
    lpR.set(cutoffHz * 1.1f, 0.2f);
    for (std::size_t i = 0; i < len; ++i) {
        float t = i / float(kRate);
        float l = 0.f, r = 0.f;
        for (std::size_t k = 0; k < chordMidi.size(); ++k) {
            float f = midiToHz(chordMidi[k]);
            // The two sides are detuned in opposite directions: 440 Hz becomes 441.32 on the left
            // and 438.68 on the right, which makes the sound wide and slowly moving.
            phases[2 * k] += f * 1.003f / kRate;
            phases[2 * k + 1] += f * 0.997f / kRate;
            l += saw(phases[2 * k], f * 1.003f / kRate);
            r += saw(phases[2 * k + 1], f * 0.997f / kRate);
        }
        float e = env.at(t, n.length) * n.velocity * 0.08f;
        // The sides are placed at fixed positions, so the note's own pan has no effect here.
        b.add(start + i, lpL.low(l) * e, -0.6f);
        b.add(start + i, lpR.low(r) * e, 0.6f);
    }
}

void electricPiano(Buffer& b, const Note& n) {
    const float f = midiToHz(n.midi);
    const float hold = n.length;
    const std::size_t start = frameOf(n.start), len = frameOf(hold + 0.25f);
    for (std::size_t i = 0; i < len; ++i) {
        float t = i / float(kRate);
        float amp = std::exp(-t * 1.6f) * std::min(1.f, t / 0.003f);
        if (t > hold) amp *= std::max(0.f, 1.f - (t - hold) / 0.25f);
        // A 4 Hz tremolo that moves the level between 0.85 and 1.15.
        float trem = 1.f + 0.15f * std::sin(2.f * kPi * 4.f * t);
        // The modulator has the same pitch as the carrier, so all the overtones stay harmonic, and
        // they fade as the index falls.
        float index = 0.9f * std::exp(-t * 6.f);
        float v = std::sin(2.f * kPi * f * t + index * std::sin(2.f * kPi * f * t)) +
                  0.1f * std::sin(2.f * kPi * f * 4.f * t) * std::exp(-t * 8.f);
        b.add(start + i, v * amp * trem * n.velocity * 0.2f, n.pan);
    }
}

void arpPulse(Buffer& b, const Note& n) {
    const float f = midiToHz(n.midi);
    const std::size_t start = frameOf(n.start), len = frameOf(n.length + 0.02f);
    float phase = 0.f;
    Svf lp;
    lp.set(2600.f, 0.f);
    for (std::size_t i = 0; i < len; ++i) {
        float t = i / float(kRate);
        phase += f / kRate;
        // The level falls at a fixed rate whatever the note's length, to about a quarter after 0.1
        // s. The last 80 frames ramp down so that the cut does not click.
        float amp =
            std::exp(-t * 14.f) * std::min(1.f, t / 0.002f) * std::min(1.f, (len - i) / 80.f);
        b.add(start + i, lp.low(pulse(phase, 0.125f, f / kRate)) * amp * n.velocity * 0.12f, n.pan);
    }
}

void kick(Buffer& b, double t0, float vel, float pan) {
    const std::size_t start = frameOf(t0), len = frameOf(0.32);
    float phase = 0.f;
    for (std::size_t i = 0; i < len; ++i) {
        float t = i / float(kRate);
        // The pitch drops from 155 Hz towards 45 and is already near 50 after 0.1 s; this quick
        // fall makes the thump.
        float f = 45.f + 110.f * std::exp(-t * 30.f);
        phase += f / kRate;
        float amp =
            std::exp(-t * 9.f) * std::min(1.f, t / 0.001f) * std::min(1.f, (len - i) / 200.f);
        b.add(start + i, std::tanh(2.f * sine(phase)) * amp * vel * 0.55f, pan);
    }
}

void snare(Buffer& b, double t0, float vel, std::uint32_t seed, float pan) {
    Rng rng(seed);
    Svf hp;
    hp.set(1800.f, 0.1f);
    const std::size_t start = frameOf(t0), len = frameOf(0.2);
    float phase = 0.f;
    for (std::size_t i = 0; i < len; ++i) {
        float t = i / float(kRate);
        phase += (180.f + 60.f * std::exp(-t * 40.f)) / kRate;
        float tone = sine(phase) * std::exp(-t * 30.f);
        // The noise decays more slowly than the tone (18 against 30), so the hit starts with a
        // body and ends as a rattle.
        float noise = hp.band(rng.bipolar()) * std::exp(-t * 18.f);
        float amp = std::min(1.f, t / 0.001f) * std::min(1.f, (len - i) / 100.f);
        b.add(start + i, (0.5f * tone + 0.9f * noise) * amp * vel * 0.4f, pan);
    }
}

void hat(Buffer& b, double t0, float vel, bool open, std::uint32_t seed, float pan) {
    Rng rng(seed);
    // A band of noise from 7 to 12 kHz (a resonant filter tuned this high
    // would ring near half the sample rate, where no speaker or encoder goes).
    Biquad hp = Biquad::highPass(7000.0, 0.7071), lp = Biquad::lowPass(12000.0, 0.7071);
    const float decay = open ? 9.f : 45.f;
    const std::size_t start = frameOf(t0), len = frameOf(open ? 0.3 : 0.08);
    for (std::size_t i = 0; i < len; ++i) {
        float t = i / float(kRate);
        // There is no attack ramp, so the hit starts at full level. An open hat is still at about
        // 7 percent after 0.3 s, which is why the closing ramp is needed.
        float amp = std::exp(-t * decay) * std::min(1.f, (len - i) / 60.f);
        b.add(start + i, lp(hp(rng.bipolar())) * amp * vel * 0.2f, pan);
    }
}

void shaker(Buffer& b, double t0, float vel, std::uint32_t seed, float pan) {
    Rng rng(seed);
    Svf bp;
    bp.set(5200.f, 0.3f);
    const std::size_t start = frameOf(t0), len = frameOf(0.09);
    for (std::size_t i = 0; i < len; ++i) {
        float t = i / float(kRate);
        // Half a sine over 0.09 s, the same time as len, squared below: the level swells to its
        // peak at 0.045 s and returns to zero.
        float amp = std::sin(kPi * t / 0.09f);
        amp *= amp;
        b.add(start + i, bp.band(rng.bipolar()) * amp * vel * 0.16f, pan);
    }
}

void rim(Buffer& b, double t0, float vel, float pan) {
    const std::size_t start = frameOf(t0), len = frameOf(0.06);
    for (std::size_t i = 0; i < len; ++i) {
        float t = i / float(kRate);
        // Both sines start at zero, so no attack ramp is needed.
        float v = std::sin(2.f * kPi * 1650.f * t) * 0.6f + std::sin(2.f * kPi * 520.f * t) * 0.5f;
        b.add(start + i, v * std::exp(-t * 70.f) * vel * 0.25f * std::min(1.f, (len - i) / 40.f),
              pan);
    }
}

void handDrum(Buffer& b, double t0, float vel, bool low, float pan) {
    const std::size_t start = frameOf(t0), len = frameOf(low ? 0.35 : 0.12);
    float phase = 0.f;
    // The seeds are fixed, so every low hit repeats the same slap noise, and so does every high
    // one.
    Rng rng(low ? 7u : 9u);
    for (std::size_t i = 0; i < len; ++i) {
        float t = i / float(kRate);
        // A low hit falls from 155 to 95 Hz, a high one from 580 to 380 and faster.
        float f = low ? 95.f + 60.f * std::exp(-t * 25.f) : 380.f + 200.f * std::exp(-t * 60.f);
        phase += f / kRate;
        float body = sine(phase) * std::exp(-t * (low ? 8.f : 30.f));
        float slap = rng.bipolar() * std::exp(-t * (low ? 80.f : 120.f)) * (low ? 0.2f : 0.6f);
        float amp = std::min(1.f, t / 0.001f) * std::min(1.f, (len - i) / 80.f);
        b.add(start + i, (body + slap) * amp * vel * 0.45f, pan);
    }
}

void drip(Buffer& b, double t0, float vel, float midi, float pan) {
    const std::size_t start = frameOf(t0), len = frameOf(0.18);
    float phase = 0.f;
    const float f0 = midiToHz(midi);
    for (std::size_t i = 0; i < len; ++i) {
        float t = i / float(kRate);
        // The pitch rises from f0 towards 1.8 times f0, and has reached about 1.66 times after
        // 0.05 s.
        phase += f0 * (1.f + 0.8f * (1.f - std::exp(-t * 35.f))) / kRate;
        float amp =
            std::exp(-t * 22.f) * std::min(1.f, t / 0.002f) * std::min(1.f, (len - i) / 60.f);
        b.add(start + i, sine(phase) * amp * vel * 0.25f, pan);
    }
}

void murmur(Buffer& b, const Syllable& s, std::uint32_t seed) {
    // One row of three resonance frequencies for each vowel; vowel and prevVowel index it
    // directly, so both must be 0 to 4.
    static const float formants[5][3] = {{730.f, 1090.f, 2440.f},
                                         {530.f, 1840.f, 2480.f},
                                         {300.f, 2200.f, 2950.f},
                                         {570.f, 840.f, 2410.f},
                                         {330.f, 870.f, 2240.f}};
    Rng rng(seed);
    const std::size_t start = frameOf(s.start), len = frameOf(s.length + 0.05f);
    Svf f1, f2, f3, soft;
    soft.set(2200.f, 0.f);
    float phase = 0.f;
    const float glide = 0.06f;
    for (std::size_t i = 0; i < len; ++i) {
        float t = i / float(kRate);
        // The mouth shape slides from the previous vowel in 0.06 s: halfway from row 0 to row 2,
        // the first resonance is at 515 Hz.
        float k = std::min(1.f, t / glide);
        float fr[3];
        for (int j = 0; j < 3; ++j)
            fr[j] = formants[s.prevVowel][j] * (1.f - k) + formants[s.vowel][j] * k;
        // The filters are retuned only every 32 samples to save work. Sample 0 is included, so
        // they are set before their first use.
        if (i % 32 == 0) {
            f1.set(fr[0], 0.85f);
            f2.set(fr[1], 0.85f);
            f3.set(fr[2], 0.8f);
        }
        // Held at 1 after the syllable's end, so the pitch rests on midiTo during the 0.05 s fade.
        float u = std::min(1.f, t / s.length);
        float midi = s.midiFrom + (s.midiTo - s.midiFrom) * u;
        const float dt = midiToHz(midi) * (1.f + 0.004f * std::sin(2.f * kPi * 6.f * t)) / kRate;
        phase += dt;
        // glottal buzz: a softened saw with a little breath
        float src = saw(phase, dt) * 0.8f + rng.bipolar() * 0.08f;
        float v = f1.band(src) * 1.0f + f2.band(src) * 0.55f + f3.band(src) * 0.25f;
        float amp = std::min(1.f, t / 0.025f);
        if (t > s.length) amp *= std::max(0.f, 1.f - (t - s.length) / 0.05f);
        float cons = 0.f;
        // The consonant is a 30 ms burst of noise. It is added after the level is applied, so the
        // slow attack of the voice does not mute it.
        if (s.consonant && t < 0.03f) cons = rng.bipolar() * (1.f - t / 0.03f) * 0.5f;
        b.add(start + i, soft.low(v * amp + cons) * s.velocity * 0.5f, 0.05f);
    }
}

}  // namespace audio
