// Small synthesiser: oscillators, noise, envelopes, filters and a stereo
// buffer that wraps around, so that a track loops without a seam.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace audio {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265358979f;

// Deterministic noise (xorshift32): the same seed gives the same sound.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state(seed ? seed : 1u) {}
    std::uint32_t bits();
    float bipolar();  // -1 .. 1
    float unit();     // 0 .. 1
private:
    std::uint32_t state;
};

float midiToHz(float midi);

// Basic waves of phase in [0, 1). The pulse and the saw are band-limited
// (polyBLEP: their steps are smoothed over one sample, so partials above
// half the sample rate do not fold back); `dt` is the phase step per sample
// (frequency / sample rate). The pulse has no DC whatever its duty.
float sine(float phase);
float triangle(float phase);
float pulse(float phase, float duty, float dt);
float saw(float phase, float dt);

// Attack / decay / sustain / release, in seconds; the note is held `hold` s.
struct Envelope {
    float attack = 0.005f, decay = 0.1f, sustain = 0.7f, release = 0.08f;
    float at(float t, float hold) const;
    float length(float hold) const { return hold + release; }
};

// Chamberlin state-variable filter.
class Svf {
public:
    void set(float cutoffHz, float resonance);  // resonance 0 (none) .. ~0.9
    float low(float x);
    float band(float x);
    float high(float x);

private:
    void step(float x);
    float f = 0.1f, q = 1.f, lp = 0.f, bp = 0.f, hp = 0.f;
};

// One second-order section (the audio cookbook's low pass, high pass and
// low shelf), in double precision.
class Biquad {
public:
    static Biquad lowPass(double hz, double q);
    static Biquad highPass(double hz, double q);
    static Biquad lowShelf(double hz, double gainDb);
    float operator()(float x);

private:
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// Interleaved-free stereo buffer of a fixed length. With `wrap` set, writes
// past the end continue at the start (a looping track); otherwise they are
// dropped.
class Buffer {
public:
    Buffer(std::size_t frames, bool wrap);
    std::size_t frames() const { return left.size(); }
    void add(std::size_t frame, float value, float pan);  // pan -1 left .. 1 right
    void addAt(double seconds, std::size_t offset, float value, float pan) {
        add(static_cast<std::size_t>(seconds * kRate) + offset, value, pan);
    }
    std::vector<float> left, right;
    // Feedback-free echo taps, computed around the loop.
    void echo(double delaySeconds, float gain, int taps);
    // Runs a filter (a fresh copy per channel) over the buffer. A looping
    // buffer is filtered twice round and the second turn kept, so the filter
    // meets the loop's end in the state it left the start: no seam.
    void filter(const Biquad& f);
    // Masters a looping track: sub-bass rumble removed, the low end shelved
    // down until at most `maxBassShare` of the power lies below 150 Hz, then
    // gain and a soft limiter so that its EBU R128 integrated loudness is
    // `targetLufs` with true peaks at or under `ceilingDbtp`.
    void masterTrack(double targetLufs, double ceilingDbtp, double maxBassShare);
    // Masters an effect: DC removed, the top octave cleared, the loudest 50 ms
    // (RMS) at `loudestDbfs` and sample peaks under `ceilingDbfs`.
    void masterEffect(double loudestDbfs, double ceilingDbfs);
    float peak() const;
    float rms() const;

private:
    bool wrap;
};

}  // namespace audio
