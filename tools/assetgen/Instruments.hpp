// The voices of the music and effects: each renders one note into a buffer.
#pragma once

#include "Synth.hpp"

#include <vector>

namespace audio {

struct Note {
    double start = 0.0;    // seconds
    float length = 0.25f;  // seconds held
    float midi = 60.f;
    float velocity = 1.f;
    float pan = 0.f;
};

void leadPulse(Buffer& b, const Note& n, float duty, float vibrato);
void flute(Buffer& b, const Note& n, std::uint32_t seed);
void pluck(Buffer& b, const Note& n, std::uint32_t seed, float brightness);
void bell(Buffer& b, const Note& n);
void bassTriangle(Buffer& b, const Note& n);
void bassSine(Buffer& b, const Note& n);
void pad(Buffer& b, const Note& n, const std::vector<float>& chordMidi, float cutoffHz);
void electricPiano(Buffer& b, const Note& n);
void arpPulse(Buffer& b, const Note& n);

void kick(Buffer& b, double t, float vel, float pan = 0.f);
void snare(Buffer& b, double t, float vel, std::uint32_t seed, float pan = 0.f);
void hat(Buffer& b, double t, float vel, bool open, std::uint32_t seed, float pan = 0.3f);
void shaker(Buffer& b, double t, float vel, std::uint32_t seed, float pan = -0.3f);
void rim(Buffer& b, double t, float vel, float pan = 0.2f);
void handDrum(Buffer& b, double t, float vel, bool low, float pan = 0.f);
void drip(Buffer& b, double t, float vel, float midi, float pan);

// A murmured syllable: a buzzing voice through vowel formants.
struct Syllable {
    double start = 0.0;
    float length = 0.2f;
    float midiFrom = 50.f, midiTo = 50.f;
    int vowel = 0, prevVowel = 0;  // 0 a, 1 e, 2 i, 3 o, 4 u
    float velocity = 1.f;
    bool consonant = false;
};
void murmur(Buffer& b, const Syllable& s, std::uint32_t seed);

}  // namespace audio
