/*
 * Composes the background loops from tables of scale degrees and step strings, rendering them note
 * by note into stereo buffers. In the four melodic tracks, text lines pass through parseMelody and
 * degreeMidi to a lead instrument, while a per-bar loop turns chord degrees into accompaniment and
 * fires drums through pattern. The voice loop has no written melody and instead draws its
 * syllables from a random walk over a fixed groove. Random generators and noise seeds start from
 * constants, and the builders share no changing state. Each builder sizes its buffer first, adds
 * its voices, applies echo if it has one, and masters last.
 */
#include "Music.hpp"

#include "Instruments.hpp"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace audio {
namespace {

using Scale = std::vector<int>;
// Semitone offsets from the root. Each scale needs exactly seven entries, because degreeMidi
// divides degrees by 7 and indexes without a check.
const Scale kMajor = {0, 2, 4, 5, 7, 9, 11};
const Scale kMinor = {0, 2, 3, 5, 7, 8, 10};
const Scale kDorian = {0, 2, 3, 5, 7, 9, 10};
const Scale kPhrygianDominant = {0, 1, 4, 5, 7, 8, 10};

// Scale degree (1 = root; 8 = root an octave up; 0 = the step below the root).
float degreeMidi(const Scale& s, int root, int degree) {
    int d = degree - 1;
    // Rounds the octave down for degrees below the root, where plain integer division would round
    // towards zero. Degree 0 gives d = -1, octave -1 and index 6, so C major at root 60 yields 60
    // - 12 + 11 = 59. Degree 10 gives octave 1 and index 2, so 76.
    int octave = d >= 0 ? d / 7 : -((-d + 6) / 7);
    int idx = d - octave * 7;
    return static_cast<float>(root + 12 * octave + s[static_cast<size_t>(idx)]);
}

// The triad (or seventh chord) built on a scale degree.
std::vector<float> chord(const Scale& s, int root, int degree, bool seventh = false) {
    // Stacks every other scale degree, so the chord quality follows from the scale. Degree 5 of C
    // major at root 60 takes degrees 5, 7 and 9, giving 67, 71 and 74.
    std::vector<float> c = {degreeMidi(s, root, degree), degreeMidi(s, root, degree + 2),
                            degreeMidi(s, root, degree + 4)};
    if (seventh) c.push_back(degreeMidi(s, root, degree + 6));
    return c;
}

// Timing and pitch stay relative here; the caller adds the first bar, tempo, scale and root, so a
// line can be moved or transposed without editing its text.
struct MelodyNote {
    int step;    // eighth notes from the start of the line
    int length;  // in eighths
    int degree;
};

// A melody line: one token per eighth note; a number is a scale degree,
// "-" holds the previous note, "." is a rest, "|" is ignored.
std::vector<MelodyNote> parseMelody(const std::string& text) {
    std::vector<MelodyNote> notes;
    std::string clean = text;
    // Adjacent string literals join without a space, so a bar line ending one literal touches the
    // first number of the next. Left in place, "|5" would be a single token and std::stoi would
    // throw.
    for (char& c : clean)
        if (c == '|') c = ' ';
    std::istringstream in(clean);
    std::string tok;
    int step = 0;
    bool holding = false;
    while (in >> tok) {
        if (tok == "-") {
            // Only a sounding note is lengthened. A "-" after a rest or at the start of the line
            // adds silence, though it still takes up an eighth.
            if (holding && !notes.empty()) notes.back().length++;
        } else if (tok == ".") {
            holding = false;
        } else {
            // Starts as one eighth and grows with each following "-": "5 - 3" gives step 0, length
            // 2, degree 5, then step 2, length 1, degree 3. A token that doesn't start with a
            // number makes std::stoi throw.
            notes.push_back({step, 1, std::stoi(tok)});
            holding = true;
        }
        // Every token advances time, rests and holds included, so a bar must have exactly eight
        // tokens or all later notes shift against the chords.
        ++step;
    }
    return notes;
}

// Tempo grid in seconds, with four beats to the bar. At 112 bpm a beat is about 0.536 s and 28
// bars last 60 s.
struct Song {
    float bpm;
    int bars;
    double beat() const { return 60.0 / bpm; }
    double bar() const { return 4.0 * beat(); }
    double eighth() const { return beat() / 2.0; }
    double sixteenth() const { return beat() / 4.0; }
    std::size_t frames() const {
        // Rounds once over the whole track, so the loop length is within half a frame of the
        // musical length and bar rounding can't add up.
        return static_cast<std::size_t>(std::llround(bars * bar() * kRate));
    }
};

// Runs `hit` for every step of a 16-step pattern that is not '.'.
template <typename F>
void pattern(const Song& s, int bar, const std::string& steps, F hit) {
    // Characters past the sixteenth are ignored, and a shorter string leaves the rest of the bar
    // silent. The callback gets the time in seconds, the character and the step index.
    for (size_t i = 0; i < steps.size() && i < 16; ++i)
        if (steps[i] != '.')
            hit(bar * s.bar() + static_cast<double>(i) * s.sixteenth(), steps[i],
                static_cast<int>(i));
}

// Gives noise hits in a track different seeds by position and instrument, yet the same ones on
// each run. Use a new voice number for a new noisy part, so that it doesn't share seeds with
// another.
std::uint32_t seedOf(int bar, int step, int voice) {
    return static_cast<std::uint32_t>(bar * 977 + step * 131 + voice * 7919 + 17);
}

// ---------------------------------------------------------------- title

Buffer titleMusicImpl() {
    Song s{112.f, 28};
    Buffer b(s.frames(), true);
    const int root = 60;  // C major
    const std::vector<int> chordsA = {1, 5, 6, 4, 1, 5, 6, 4};
    const std::vector<int> chordsB = {4, 5, 3, 6, 2, 5, 1, 1};
    const std::string melA =
        "5 - 3 4 5 - 8 - | 7 - 5 - 2 - 5 - | 6 - 5 6 8 - 6 5 | 4 - 3 4 6 - 5 - |"
        "5 - 3 4 5 - 8 9 | 10 - 9 8 7 - 5 - | 6 - 8 - 10 - 9 8 | 8 - - - - - . .";
    const std::string melB =
        "6 - 6 5 4 - 6 - | 7 - 7 6 5 - 7 - | 8 - 7 - 5 - 3 - | 6 - 5 - 3 - 1 - |"
        "2 - 4 - 6 - 8 - | 7 - 6 - 5 - 2 - | 3 - - 5 - - 8 - | 8 - - - . . . .";
    // One chord degree per bar, read without a bounds check in the bar loop: 4 + 8 + 8 + 8 entries
    // must cover the 28 bars. The melody entries at bars 4, 12 and 20 line up with these blocks.
    std::vector<int> chords = {1, 5, 6, 4};  // intro
    chords.insert(chords.end(), chordsA.begin(), chordsA.end());
    chords.insert(chords.end(), chordsB.begin(), chordsB.end());
    chords.insert(chords.end(), chordsA.begin(), chordsA.end());
    auto lead = [&](const std::string& mel, int firstBar, float vel) {
        for (const auto& m : parseMelody(mel)) {
            // Sounding for 90 % of the written length leaves a small gap that separates repeated
            // notes. A two-eighth note lasts about 0.48 s of its 0.54 s.
            Note n{firstBar * s.bar() + m.step * s.eighth(),
                   static_cast<float>(m.length * s.eighth() * 0.9),
                   degreeMidi(kMajor, root, m.degree), vel, -0.1f};
            leadPulse(b, n, 0.25f, 0.2f);
        }
    };
    lead(melA, 4, 1.f);
    lead(melB, 12, 1.f);
    lead(melA, 20, 1.f);
    for (int bar = 0; bar < s.bars; ++bar) {
        std::vector<float> c = chord(kMajor, root, chords[static_cast<size_t>(bar)]);
        float bass = c[0] - 24.f;
        pattern(s, bar, "R.R.O.R.R.F.O.R.", [&](double t, char k, int) {
            // The fifth is a fixed seven semitones above the chord root, whatever the scale holds
            // there. In a C bar the bass is 36, F gives 43 and O gives 48.
            float m = k == 'O' ? bass + 12.f : (k == 'F' ? bass + 7.f : bass);
            bassTriangle(b, Note{t, static_cast<float>(s.sixteenth() * 1.6), m, 1.f, 0.f});
        });
        // Digits index the chord, so only 0 to 2 are valid for a triad. The three-note figure
        // drifts across the four-step beats and restarts on the root at each bar.
        pattern(s, bar, "0120120120120120", [&](double t, char k, int) {
            arpPulse(b, Note{t, static_cast<float>(s.sixteenth()),
                             c[static_cast<size_t>(k - '0')] + 12.f, 0.9f, 0.45f});
        });
        pattern(s, bar, "k.......k.k.....", [&](double t, char, int) { kick(b, t, 1.f); });
        pattern(s, bar, "....s.......s...",
                [&](double t, char, int i) { snare(b, t, 0.9f, seedOf(bar, i, 1)); });
        pattern(s, bar, "h.h.h.h.h.h.h.ho",
                [&](double t, char k, int i) { hat(b, t, 0.8f, k == 'o', seedOf(bar, i, 2)); });
    }
    // Runs once all voices are in the buffer, since loudness, peaks and bass share depend on the
    // complete mix.
    b.masterTrack(kMusicLufs, kMusicCeilingDbtp, kMusicMaxBassShare);
    return b;
}

// ---------------------------------------------------------------- fields

Buffer fieldsMusicImpl() {
    Song s{124.f, 28};
    Buffer b(s.frames(), true);
    const int root = 67;  // G major
    const std::vector<int> chordsA = {1, 4, 1, 5, 1, 4, 5, 1};
    const std::vector<int> chordsB = {6, 4, 1, 5, 6, 4, 5, 5};
    const std::string melA =
        "1 2 3 5 - 3 2 1 | 4 - 6 - 5 4 3 - | 3 4 5 8 - 7 6 5 | 2 - - 3 2 - 0 - |"
        "1 2 3 5 - 3 2 1 | 4 - 6 - 8 - 6 4 | 5 - 4 - 3 - 2 - | 1 - - - . . . .";
    const std::string melB =
        "6 - 5 6 8 - 6 - | 4 - 3 4 6 - 4 - | 5 - 3 5 8 - 10 - | 9 - 8 - 7 - 5 - |"
        "6 - 5 6 8 - 9 - | 10 - 9 8 6 - 8 - | 9 - - 8 7 - 5 - | 2 - 3 - 4 - 5 -";
    std::vector<int> chords = {1, 4, 1, 5};
    chords.insert(chords.end(), chordsA.begin(), chordsA.end());
    chords.insert(chords.end(), chordsB.begin(), chordsB.end());
    chords.insert(chords.end(), chordsA.begin(), chordsA.end());
    std::uint32_t seed = 100;
    auto lead = [&](const std::string& mel, int firstBar) {
        for (const auto& m : parseMelody(mel)) {
            Note n{firstBar * s.bar() + m.step * s.eighth(),
                   static_cast<float>(m.length * s.eighth() * 0.92),
                   degreeMidi(kMajor, root, m.degree), 1.f, -0.15f};
            // A new seed per note keeps repeated pitches from using identical noise.
            flute(b, n, ++seed);
        }
    };
    lead(melA, 4);
    lead(melB, 12);
    lead(melA, 20);
    for (int bar = 0; bar < s.bars; ++bar) {
        std::vector<float> c = chord(kMajor, root - 12, chords[static_cast<size_t>(bar)]);
        float bass = c[0] - 12.f;
        pattern(s, bar, "R...F.R.R...F.O.", [&](double t, char k, int) {
            float m = k == 'O' ? bass + 12.f : (k == 'F' ? bass + 7.f : bass);
            bassTriangle(b, Note{t, static_cast<float>(s.sixteenth() * 1.8), m, 0.95f, 0.f});
        });
        pattern(s, bar, "0.1.2.1.0.1.2.1.", [&](double t, char k, int i) {
            // Lifts the top chord note an octave in the second half of the bar only: the 2 at step
            // 4 stays put, the one at step 12 goes up by 12.
            float m = c[static_cast<size_t>(k - '0')] + (i >= 8 && k == '2' ? 12.f : 0.f);
            pluck(b, Note{t, static_cast<float>(s.eighth()), m, 0.55f, 0.4f}, seedOf(bar, i, 3),
                  0.5f);
        });
        pattern(s, bar, "k.......k.......", [&](double t, char, int) { kick(b, t, 0.85f); });
        pattern(s, bar, "....r.......r..r", [&](double t, char, int) { rim(b, t, 0.9f); });
        pattern(s, bar, "ssssssssssssssss", [&](double t, char, int i) {
            shaker(b, t, i % 2 ? 0.5f : 0.9f, seedOf(bar, i, 4));
        });
    }
    // The time argument follows the tempo: three eighths at 124 bpm are about 0.73 s. Echo goes
    // before mastering so that the repeats count towards the final loudness and peaks.
    b.echo(s.eighth() * 3.0, 0.22f, 2);
    b.masterTrack(kMusicLufs, kMusicCeilingDbtp, kMusicMaxBassShare);
    return b;
}

// ---------------------------------------------------------------- desert

Buffer desertMusicImpl() {
    Song s{96.f, 20};
    Buffer b(s.frames(), true);
    const int root = 64;  // E phrygian dominant
    const Scale& sc = kPhrygianDominant;
    const std::vector<int> chordsA = {1, 2, 1, 7, 4, 2, 1, 1};
    const std::vector<int> chordsB = {1, 2, 1, 4, 1, 2, 1, 1};
    const std::string melA =
        "1 - 2 3 2 - 1 - | 3 4 5 - 4 3 2 - | 1 - 2 3 5 - 4 3 | 2 - - 1 0 - 1 - |"
        "5 - 6 5 4 - 3 - | 4 3 2 - 3 2 1 - | 2 3 4 5 6 5 4 3 | 2 - - - 1 - - -";
    const std::string melB =
        "8 - 6 5 6 - 5 4 | 5 - 4 3 4 - 3 2 | 3 - 5 - 8 - 9 8 | 6 - - 5 6 5 4 3 |"
        "8 - 6 5 6 - 5 4 | 5 - 4 3 2 - 3 4 | 3 - 2 - 1 - 2 - | 1 - - - . . . .";
    std::vector<int> chords = {1, 2, 1, 1};
    chords.insert(chords.end(), chordsA.begin(), chordsA.end());
    chords.insert(chords.end(), chordsB.begin(), chordsB.end());
    std::uint32_t seed = 300;
    auto lead = [&](const std::string& mel, int firstBar) {
        for (const auto& m : parseMelody(mel)) {
            double t = firstBar * s.bar() + m.step * s.eighth();
            float midi = degreeMidi(sc, root, m.degree);
            pluck(b, Note{t, static_cast<float>(m.length * s.eighth()), midi, 1.f, -0.2f}, ++seed,
                  0.75f);
            // The softer repeat comes three sixteenths in. A single eighth lasts only two
            // sixteenths, so its repeat would fall after the note had ended.
            if (m.length >= 2)  // a quick ornament on long notes
                pluck(b,
                      Note{t + s.sixteenth() * 3, static_cast<float>((m.length - 1) * s.eighth()),
                           midi, 0.45f, -0.2f},
                      ++seed, 0.6f);
        }
    };
    lead(melA, 4);
    lead(melB, 12);
    for (int bar = 0; bar < s.bars; ++bar) {
        // The bass follows this chord while the drone stays on 40, 47 and 52. Those are root - 24,
        // root - 17 and root - 12 written as plain numbers, so changing the root means changing
        // them too.
        std::vector<float> c = chord(sc, root - 12, chords[static_cast<size_t>(bar)]);
        // drone on the root and fifth all the way
        pad(b, Note{bar * s.bar(), static_cast<float>(s.bar() * 0.95), 0.f, 0.9f, 0.f},
            {40.f, 47.f, 52.f}, 700.f);
        pattern(s, bar, "R.....R...R.R...", [&](double t, char, int) {
            bassTriangle(b,
                         Note{t, static_cast<float>(s.sixteenth() * 2.5), c[0] - 12.f, 0.9f, 0.f});
        });
        pattern(s, bar, "D..t..D.D..t.tt.", [&](double t, char k, int) {
            handDrum(b, t, k == 'D' ? 1.f : 0.7f, k == 'D', k == 'D' ? 0.f : 0.3f);
        });
        pattern(s, bar, "s.ss.ss.s.ss.ss.",
                [&](double t, char, int i) { shaker(b, t, 0.7f, seedOf(bar, i, 5), -0.4f); });
        if (bar % 2 == 1)
            pattern(s, bar, "............r...",
                    [&](double t, char, int) { rim(b, t, 0.8f, -0.3f); });
    }
    b.echo(s.eighth() * 1.5, 0.25f, 3);
    b.masterTrack(kMusicLufs, kMusicCeilingDbtp, kMusicMaxBassShare);
    return b;
}

// ---------------------------------------------------------------- cave

Buffer caveMusicImpl() {
    Song s{72.f, 18};
    Buffer b(s.frames(), true);
    const int root = 69;  // A minor
    const std::vector<int> chordsA = {1, 6, 3, 7, 1, 4, 5, 1};
    std::vector<int> chords = {1, 6};
    chords.insert(chords.end(), chordsA.begin(), chordsA.end());
    chords.insert(chords.end(), chordsA.begin(), chordsA.end());
    const std::string melA =
        "5 - - - 3 - - - | 4 - - 3 1 - - - | 5 - - - 7 - 8 - | 7 - - - 5 - - - |"
        "3 - - - 1 - 2 3 | 4 - - - 6 - - - | 5 - - - 2 - - - | 1 - - - . . . .";
    const std::string melB =
        "8 - - - 7 - 5 - | 6 - - - 8 - - - | 10 - - - 9 - 8 - | 7 - - - . . 5 - |"
        "6 - 5 - 3 - 5 - | 4 - - - 3 - 4 - | 2 - - - 0 - - - | 1 - - - . . . .";
    // Pairs each melody with its first bar: eight bars from bar 2 after the two-bar intro, then
    // eight from bar 10, filling the 18.
    for (const auto& mel : {std::make_pair(melA, 2), std::make_pair(melB, 10)})
        for (const auto& m : parseMelody(mel.first)) {
            Note n{mel.second * s.bar() + m.step * s.eighth(),
                   static_cast<float>(m.length * s.eighth()), degreeMidi(kMinor, root, m.degree),
                   0.9f, 0.15f};
            bell(b, n);
        }
    Rng rng(4242);
    for (int bar = 0; bar < s.bars; ++bar) {
        // Here the chord has four notes; degree 1 gives 45, 48, 52 and 55. The pad plays all of
        // them and the bass takes the lowest, an octave down.
        std::vector<float> c = chord(kMinor, root - 24, chords[static_cast<size_t>(bar)], true);
        pad(b, Note{bar * s.bar(), static_cast<float>(s.bar() * 0.9), 0.f, 1.f, 0.f}, c, 900.f);
        pattern(s, bar, "B.......B...B...", [&](double t, char, int) {
            bassSine(b, Note{t, static_cast<float>(s.beat() * 1.5), c[0] - 12.f, 1.f, 0.f});
        });
        // Percussion waits for the melody's entry, leaving the intro to pad, bass and drips.
        if (bar >= 2) {
            pattern(s, bar, "k.........k.....", [&](double t, char, int) { kick(b, t, 0.7f); });
            pattern(s, bar, "........r.......",
                    [&](double t, char, int) { rim(b, t, 0.55f, 0.35f); });
            pattern(s, bar, "..h...h...h...hh", [&](double t, char, int i) {
                hat(b, t, 0.45f, false, seedOf(bar, i, 6), -0.35f);
            });
        }
        for (int d = 0; d < 2; ++d) {  // water drips somewhere in the dark
            // Drips ignore the sixteenth grid and may start anywhere in the bar. Pitch moves in
            // whole semitones up from 84: a draw of 0.5 gives 84 + 4 = 88.
            double t = bar * s.bar() + rng.unit() * s.bar();
            drip(b, t, 0.6f + 0.3f * rng.unit(), 84.f + std::floor(rng.unit() * 8.f),
                 rng.bipolar() * 0.8f);
        }
    }
    b.echo(s.eighth() * 3.0, 0.35f, 4);
    b.masterTrack(kMusicLufs, kMusicCeilingDbtp, kMusicMaxBassShare);
    return b;
}

// ---------------------------------------------------------------- NPC voice loop

Buffer npcVoiceLoopImpl() {
    Song s{84.f, 18};
    Buffer b(s.frames(), true);
    const int root = 62;  // D dorian, laid back
    const Scale& sc = kDorian;
    const int chordDegrees[2] = {1, 4};
    for (int bar = 0; bar < s.bars; ++bar) {
        // Each chord lasts two bars. Bars 16 and 17 are on degree 1, as are bars 0 and 1, so the
        // harmony stays put across the loop point.
        int deg = chordDegrees[(bar / 2) % 2];
        std::vector<float> c = chord(sc, root - 12, deg, true);
        for (size_t k = 0; k < c.size(); ++k) {
            // Spreads the chord like a light strum, 12 ms per note, so the fourth note comes 36 ms
            // late. Odd bars enter one and a half beats in, which makes the two-bar figure
            // syncopated.
            double t = bar * s.bar() + (bar % 2 ? s.beat() * 1.5 : 0.0) + k * 0.012;
            electricPiano(b, Note{t, static_cast<float>(bar % 2 ? s.beat() * 2.0 : s.beat() * 1.4),
                                  c[k], 0.75f, (k % 2 ? 0.3f : -0.3f)});
        }
        float bass = c[0] - 12.f;
        pattern(s, bar, "R.....R...F.....", [&](double t, char k, int) {
            bassTriangle(b, Note{t, static_cast<float>(s.sixteenth() * 3),
                                 k == 'F' ? bass + 7.f : bass, 0.85f, 0.f});
        });
        pattern(s, bar, "k.....k...k.....", [&](double t, char, int) { kick(b, t, 0.7f); });
        pattern(s, bar, "....s.......s...",
                [&](double t, char, int i) { snare(b, t, 0.45f, seedOf(bar, i, 7)); });
        // lazy swung hats
        pattern(s, bar, "h.h.h.h.h.h.h.h.", [&](double t, char, int i) {
            // Delays only the off-beat eighths, steps 2, 6, 10 and 14, by about 62 ms at this
            // tempo; hits on the beat stay in place.
            double swing = (i % 4 == 2) ? s.sixteenth() * 0.35 : 0.0;
            hat(b, t + swing, i % 4 == 0 ? 0.55f : 0.35f, false, seedOf(bar, i, 8));
        });
    }
    // The murmur: relaxed phrases of syllables, with pauses to breathe.
    Rng rng(777);
    const int talkDegrees[] = {1, 2, 3, 5, 3, 2, 4, 1};
    double t = s.bar() * 1.0;
    // Speech starts after one bar and no syllable begins in the last half bar, about 1.4 s, which
    // gives the final one time to finish before the loop point.
    const double end = s.bars * s.bar() - s.bar() * 0.5;
    int prevVowel = 0;
    while (t < end) {
        // Whole beats, three plus a random extra: a draw of 0.5 gives 5 beats, about 3.6 s. The
        // phrase is then cut short if it would pass the end.
        double phraseLen = s.beat() * (3.0 + std::floor(rng.unit() * 4.0));
        double phraseEnd = std::min(t + phraseLen, end);
        // The modulus must match the number of entries in talkDegrees.
        int deg = talkDegrees[rng.bits() % 8];
        while (t < phraseEnd) {
            Syllable syl;
            syl.start = t;
            syl.length = 0.11f + 0.16f * rng.unit();
            // Moves at most one scale degree up or down per syllable and clamps to 0 to 6, which
            // keeps the voice between MIDI 48 and 59.
            int next = std::max(0, std::min(6, deg + static_cast<int>(rng.bits() % 3) - 1));
            // The 0.1 s margin is wider than the gap added below, at most 0.07 s for a draw of 1,
            // so a phrase doesn't run out before a syllable is marked last. With t = 4.0, length
            // 0.2 and phraseEnd 4.25, 4.3 is past the end and this one closes the phrase.
            bool last = t + syl.length + 0.1 >= phraseEnd;
            syl.midiFrom = degreeMidi(sc, 50, deg);
            // Inside a phrase the glide ends on the degree where the next syllable starts, so the
            // pitch joins up. The closing syllable falls two degrees further, like the end of a
            // sentence.
            syl.midiTo = degreeMidi(sc, 50, last ? std::max(0, next - 2) : next);
            syl.prevVowel = prevVowel;
            syl.vowel = static_cast<int>(rng.bits() % 5);
            syl.velocity = 0.7f + 0.3f * rng.unit();
            syl.consonant = rng.unit() < 0.5f;
            // Stretched only after the test above, which uses the plain length. The step to the
            // next syllable uses the stretched one, so they don't overlap.
            if (last) syl.length *= 1.6f;
            murmur(b, syl, rng.bits());
            // Carried over phrase pauses too, so each syllable is given the vowel spoken before
            // it.
            prevVowel = syl.vowel;
            deg = next;
            t += syl.length + 0.02 + 0.05 * rng.unit();
        }
        t += s.beat() * (1.0 + std::floor(rng.unit() * 3.0));  // pause
    }
    b.echo(s.eighth() * 1.5, 0.18f, 2);
    b.masterTrack(kMusicLufs, kMusicCeilingDbtp, kMusicMaxBassShare);
    return b;
}

}  // namespace

// Public entry points for the builders, which are private to the unnamed namespace. Each call
// renders and masters the whole track again; nothing is cached.
Buffer titleMusic() { return titleMusicImpl(); }
Buffer fieldsMusic() { return fieldsMusicImpl(); }
Buffer desertMusic() { return desertMusicImpl(); }
Buffer caveMusic() { return caveMusicImpl(); }
Buffer npcVoiceLoop() { return npcVoiceLoopImpl(); }

}  // namespace audio
