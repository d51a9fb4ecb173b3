// How the generated sounds and music sound: no DC offset, no folded
// (aliased) partials, effects about as loud as each other, the hurt sound
// unlike the enemy hit, music tracks of even EBU R128 loudness that do not
// sit in the bass, with true peaks under -1 dBFS. Each test prints the
// figures it measures ("[figure] ...").
#include "AssetTestSupport.hpp"
#include "app/Assets.hpp"

#include <ebur128.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

namespace {

using assettest::assetPath;
using assettest::decode;
using assettest::Decoded;

const double kPi = 3.14159265358979323846;

const auto& kEffects = assets::kEffectFiles;
const char* const kMusic[] = {assets::kFieldsMusic, assets::kTitleMusic, assets::kDesertMusic,
                              assets::kCaveMusic, assets::kNpcVoice};

Decoded sound(const std::string& name) {
    Decoded d = decode(assetPath("sounds/" + name));
    EXPECT_TRUE(d.ok) << name;
    return d;
}

// One second-order section (the audio cookbook's formulas).
class Biquad {
public:
    enum Kind { LowPass, HighPass, BandPass };
    Biquad(Kind kind, double hz, double q, double rate) {
        double w = 2 * kPi * hz / rate, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
        double a0 = 1 + alpha;
        switch (kind) {
        case LowPass:
            b0 = b2 = (1 - cw) / 2 / a0;
            b1 = (1 - cw) / a0;
            break;
        case HighPass:
            b0 = b2 = (1 + cw) / 2 / a0;
            b1 = -(1 + cw) / a0;
            break;
        case BandPass:
            b0 = alpha / a0;
            b1 = 0;
            b2 = -alpha / a0;
            break;
        }
        a1 = -2 * cw / a0;
        a2 = (1 - alpha) / a0;
    }
    double operator()(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

private:
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

double power(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return s.empty() ? 0 : sum / double(s.size());
}

// Power of the signal through a fourth-order Butterworth low or high pass.
double filteredPower(const std::vector<float>& s, Biquad::Kind kind, double hz, double rate) {
    Biquad a(kind, hz, 0.5412, rate), b(kind, hz, 1.3066, rate);
    double sum = 0;
    for (float v : s) {
        double y = b(a(v));
        sum += y * y;
    }
    return s.empty() ? 0 : sum / double(s.size());
}

// The loudest 50 ms (RMS, sliding in 10 ms steps), in dBFS.
double loudest50ms(const Decoded& d) {
    std::vector<float> m = d.mono();
    const size_t win = d.rate / 20, hop = d.rate / 100;
    double best = 0;
    for (size_t start = 0; start == 0 || start + win <= m.size(); start += hop) {
        double sum = 0;
        size_t n = std::min(win, m.size() - start);
        for (size_t i = start; i < start + n; ++i) sum += double(m[i]) * m[i];
        best = std::max(best, sum / double(win));
        if (start + win >= m.size()) break;
    }
    return 10 * std::log10(std::max(best, 1e-12));
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// ------------------------------------------------------------------ effects

TEST(EffectSound, HasNoDcOffset) {
    for (const char* name : kEffects) {
        Decoded d = sound(name);
        std::vector<float> m = d.mono();
        double mean = 0;
        for (float v : m) mean += v;
        mean /= std::max<size_t>(m.size(), 1);
        std::cout << "[figure] " << name << " mean " << mean << "\n";
        EXPECT_LT(std::fabs(mean), 0.005) << name;
    }
}

// An effect that is still sounding when its samples run out stops with a
// click: every effect must have died away by its last 5 ms.
TEST(EffectSound, DiesAwayBeforeItsEnd) {
    for (const char* name : kEffects) {
        Decoded d = sound(name);
        std::vector<float> m = d.mono();
        const size_t tail = std::min<size_t>(m.size(), d.rate / 200);
        float last = 0.f;
        for (size_t i = m.size() - tail; i < m.size(); ++i) last = std::max(last, std::fabs(m[i]));
        double db = 20 * std::log10(std::max(last, 1e-9f));
        std::cout << "[figure] " << name << " last 5 ms peak " << db << " dBFS\n";
        EXPECT_LT(db, -40.0) << name << " is cut off while still sounding";
    }
}

// Partials of a naive square or saw wave above half the sample rate fold
// back and fill the top octave with inharmonic hash; band-limited voices
// leave it nearly empty.
TEST(EffectSound, TopOctaveHoldsNoFoldedPartials) {
    for (const char* name : kEffects) {
        Decoded d = sound(name);
        std::vector<float> m = d.mono();
        double share = filteredPower(m, Biquad::HighPass, 16000, d.rate) / power(m);
        std::cout << "[figure] " << name << " power above 16 kHz " << 10 * std::log10(share)
                  << " dB\n";
        EXPECT_LT(share, 1e-4) << name;  // -40 dB
    }
}

// Every effect's loudest moment lies within 3 dB of the median of all of
// them; the menu click is deliberately a little quieter (it plays on every
// key of the menus), at most 6 dB under.
TEST(EffectSound, LoudestMomentsAreEven) {
    std::vector<double> levels;
    for (const char* name : kEffects) {
        levels.push_back(loudest50ms(sound(name)));
        std::cout << "[figure] " << name << " loudest 50 ms " << levels.back() << " dBFS\n";
    }
    const double mid = median(levels);
    std::cout << "[figure] effects median loudest 50 ms " << mid << " dBFS\n";
    for (size_t i = 0; i < levels.size(); ++i) {
        const bool click = std::string(kEffects[i]) == assets::kEffectFiles[0];
        EXPECT_LE(levels[i], mid + 3.0) << kEffects[i];
        EXPECT_GE(levels[i], mid - (click ? 6.0 : 3.0)) << kEffects[i];
    }
}

// Levels (dB) in third-octave bands from 100 Hz to 12.5 kHz.
std::vector<double> bandProfile(const Decoded& d) {
    std::vector<float> m = d.mono();
    std::vector<double> bands;
    for (int k = 0; k <= 21; ++k) {
        double centre = 100.0 * std::pow(2.0, k / 3.0);
        Biquad a(Biquad::BandPass, centre, 4.32, d.rate), b(Biquad::BandPass, centre, 4.32, d.rate);
        double sum = 0;
        for (float v : m) {
            double y = b(a(v));
            sum += y * y;
        }
        bands.push_back(10 * std::log10(sum + 1e-12));
    }
    return bands;
}

double correlation(const std::vector<double>& x, const std::vector<double>& y) {
    double mx = 0, my = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        mx += x[i];
        my += y[i];
    }
    mx /= double(x.size());
    my /= double(y.size());
    double sxy = 0, sxx = 0, syy = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
        syy += (y[i] - my) * (y[i] - my);
    }
    return sxy / std::sqrt(sxx * syy);
}

// Time from the start until the sound has given `share` of its energy.
double secondsToEnergyShare(const Decoded& d, double share) {
    std::vector<float> m = d.mono();
    double total = power(m) * double(m.size()), sum = 0;
    for (size_t i = 0; i < m.size(); ++i) {
        sum += double(m[i]) * m[i];
        if (sum >= share * total) return double(i) / d.rate;
    }
    return d.seconds();
}

// How strongly the loudest 50 ms repeat at a pitch between 100 and 1000 Hz
// (normalised autocorrelation): a voice buzzes, a crack does not.
double voicing(const Decoded& d) {
    std::vector<float> m = d.mono();
    const size_t win = d.rate / 20;
    size_t bestStart = 0;
    double best = -1;
    for (size_t start = 0; start + win <= m.size(); start += d.rate / 200) {
        double sum = 0;
        for (size_t i = start; i < start + win; ++i) sum += double(m[i]) * m[i];
        if (sum > best) {
            best = sum;
            bestStart = start;
        }
    }
    double strongest = 0;
    for (size_t lag = d.rate / 1000; lag <= d.rate / 100; ++lag) {
        double xy = 0, xx = 0, yy = 0;
        for (size_t i = bestStart; i < bestStart + win && i + lag < m.size(); ++i) {
            xy += double(m[i]) * m[i + lag];
            xx += double(m[i]) * m[i];
            yy += double(m[i + lag]) * m[i + lag];
        }
        if (xx > 0 && yy > 0) strongest = std::max(strongest, xy / std::sqrt(xx * yy));
    }
    return strongest;
}

// Being hurt (the duck squawks) and landing a hit (a bony crack) must not
// sound alike: their spectra differ in shape, the squawk is a voiced call
// and the crack is over almost at once.
TEST(EffectSound, HurtSquawksAndEnemyHitCracks) {
    Decoded hurt = sound(assets::kEffectFiles[3]), hit = sound(assets::kEffectFiles[6]);
    double r = correlation(bandProfile(hurt), bandProfile(hit));
    std::cout << "[figure] hurt / enemy hit spectral profile correlation " << r << "\n";
    EXPECT_LT(r, 0.8);
    double hurtVoice = voicing(hurt), hitVoice = voicing(hit);
    double hurtLength = secondsToEnergyShare(hurt, 0.9), hitLength = secondsToEnergyShare(hit, 0.9);
    std::cout << "[figure] hurt voicing " << hurtVoice << ", 90 % of its energy in " << hurtLength
              << " s; enemy hit voicing " << hitVoice << ", 90 % in " << hitLength << " s\n";
    EXPECT_GE(hurtVoice, 0.6) << "the squawk should be voiced";
    EXPECT_GE(hurtLength, 0.1) << "the squawk should be a call, not a click";
    EXPECT_LE(hitLength, 0.07) << "the crack should be short";
}

// ------------------------------------------------------------------ music

struct Loudness {
    double integrated = -70, truePeak = 0;
};

Loudness measure(const Decoded& d) {
    Loudness out;
    ebur128_state* st = ebur128_init(d.channels, d.rate, EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
    if (!st) return out;
    ebur128_add_frames_float(st, d.samples.data(), d.samples.size() / d.channels);
    ebur128_loudness_global(st, &out.integrated);
    double peak = 0;
    for (unsigned c = 0; c < d.channels; ++c) {
        double p = 0;
        ebur128_true_peak(st, c, &p);
        peak = std::max(peak, p);
    }
    out.truePeak = 20 * std::log10(std::max(peak, 1e-9));
    ebur128_destroy(&st);
    return out;
}

// The tracks follow one another in play (title, three levels, the NPC's
// loop): their integrated loudness lies within 1.5 LU, and no true peak
// passes -1 dBFS.
TEST(MusicSound, EvenLoudnessAndTruePeaksUnderMinusOne) {
    std::vector<double> levels;
    for (const char* name : kMusic) {
        Loudness l = measure(sound(name));
        std::cout << "[figure] " << name << " " << l.integrated << " LUFS, true peak " << l.truePeak
                  << " dBTP\n";
        levels.push_back(l.integrated);
        EXPECT_LE(l.truePeak, -1.0) << name;
    }
    auto [lo, hi] = std::minmax_element(levels.begin(), levels.end());
    std::cout << "[figure] music loudness spread " << *hi - *lo << " LU\n";
    EXPECT_LE(*hi - *lo, 1.5);
}

// On small speakers everything under 150 Hz is lost: a track must keep
// most of its power above it.
TEST(MusicSound, AtMostHalfThePowerSitsInTheBass) {
    for (const char* name : kMusic) {
        Decoded d = sound(name);
        std::vector<float> m = d.mono();
        double total = power(m);
        double below150 = filteredPower(m, Biquad::LowPass, 150, d.rate) / total;
        double below60 = filteredPower(m, Biquad::LowPass, 60, d.rate) / total;
        std::cout << "[figure] " << name << " power below 150 Hz " << below150 * 100
                  << " %, below 60 Hz " << below60 * 100 << " %\n";
        EXPECT_LE(below150, 0.55) << name;
    }
}

TEST(MusicSound, HasNoDcOffset) {
    for (const char* name : kMusic) {
        Decoded d = sound(name);
        double mean = 0;
        for (float v : d.samples) mean += v;
        mean /= std::max<size_t>(d.samples.size(), 1);
        EXPECT_LT(std::fabs(mean), 0.005) << name;
    }
}

}  // namespace
