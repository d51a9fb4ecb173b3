#include "Synth.hpp"

#include <algorithm>
#include <cmath>

namespace audio {

std::uint32_t Rng::bits() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

float Rng::unit() { return (bits() >> 8) / float(1u << 24); }
float Rng::bipolar() { return unit() * 2.f - 1.f; }

float midiToHz(float midi) { return 440.f * std::pow(2.f, (midi - 69.f) / 12.f); }

float sine(float phase) { return std::sin(2.f * kPi * phase); }
float triangle(float phase) { return 4.f * std::fabs(phase - std::floor(phase + 0.5f)) - 1.f; }
float pulse(float phase, float duty) { return (phase - std::floor(phase)) < duty ? 1.f : -1.f; }
float saw(float phase) { return 2.f * (phase - std::floor(phase)) - 1.f; }

float Envelope::at(float t, float hold) const {
    if (t < 0) return 0.f;
    auto held = [&](float u) {
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1.f - (1.f - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < hold) return held(t);
    float level = held(hold);
    float r = (t - hold) / release;
    return r >= 1.f ? 0.f : level * (1.f - r) * (1.f - r);
}

void Svf::set(float cutoffHz, float resonance) {
    f = 2.f * std::sin(kPi * std::min(cutoffHz, kRate / 6.f) / kRate);
    q = 1.f - std::min(std::max(resonance, 0.f), 0.95f);
    q *= 2.f;
}

void Svf::step(float x) {
    lp += f * bp;
    hp = x - lp - q * bp;
    bp += f * hp;
}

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
    float l = std::sqrt(0.5f * (1.f - pan)), r = std::sqrt(0.5f * (1.f + pan));
    left[frame] += value * l;
    right[frame] += value * r;
}

void Buffer::echo(double delaySeconds, float gain, int taps) {
    const std::size_t n = left.size();
    const std::size_t d = static_cast<std::size_t>(delaySeconds * kRate);
    std::vector<float> l = left, r = right;
    float g = gain;
    for (int k = 1; k <= taps; ++k, g *= gain) {
        std::size_t shift = (d * static_cast<std::size_t>(k));
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t src;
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

void Buffer::master(float targetRms, float ceiling) {
    float r = rms();
    if (r <= 0.f) return;
    float gain = targetRms / r;
    const float knee = ceiling * 0.7f;
    auto limit = [&](float x) {
        float a = std::fabs(x * gain);
        if (a > knee) a = knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee));
        return x < 0 ? -a : a;
    };
    for (std::size_t i = 0; i < left.size(); ++i) {
        left[i] = limit(left[i]);
        right[i] = limit(right[i]);
    }
}

}  // namespace audio
