/*
 * Keeps one constant set of rules for each mode and works out from it how many enemies spawn, how
 * much health a boss has and when a wave wakes. The methods hold no running state: waveWakes gets
 * the clock and the number of waves awake from its caller.
 */
#include "gameplay/ModeRules.hpp"

#include <algorithm>
#include <cmath>

namespace {

// clang-format off
//                          wind-up, recovery, slimes in view, share, slimes, distance, waves, first, interval, wake, boss, resume, retry
const ModeRules kClassic = {0.f,   0.f,  false, 1.f,  1.f,   260.f, 1, 0.f, 0.f,  0.f,   1.f,  false, false};
const ModeRules kRelaxed = {0.35f, 0.5f, true,  0.6f, 0.17f, 600.f, 3, 8.f, 60.f, 160.f, 0.35f, true,  true};
// clang-format on

struct ModeName {
    PlayMode mode;
    const char* name;
};
constexpr ModeName kNames[] = {{PlayMode::Classic, "classic"}, {PlayMode::Relaxed, "relaxed"}};

}  // namespace

const ModeRules& ModeRules::of(PlayMode mode) {
    return mode == PlayMode::Relaxed ? kRelaxed : kClassic;
}

namespace {

// Zero stays zero, but rounding never removes a kind the level has: 6 slimes at 0.17 make 1.02, so
// 1, and a single slime makes 0.17, raised to 1.
int shareOf(int count, float share) {
    if (count <= 0) return 0;
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(count) * share)));
}

}  // namespace

EnemyCounts ModeRules::enemiesOf(const EnemyCounts& counts) const {
    return {shareOf(counts.skeletons, enemyShare), shareOf(counts.brutes, enemyShare),
            shareOf(counts.bats, enemyShare), shareOf(counts.slimes, slimeShare)};
}

int ModeRules::bossHealthOf(int health) const {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(health) * bossHealthShare)));
}

int ModeRules::waveOf(int index) const { return waves > 1 ? index % waves : 0; }

// Waves wake strictly in order, so only the one numbered wavesAwake is tested. In the relaxed
// rules wave 1 is due at 8 + 60 = 68 s, and wave 2 at 128 s even if wave 1 woke early.
bool ModeRules::waveWakes(int wave, float secondsPlayed, int wavesAwake, bool awakeBeaten) const {
    if (wave < wavesAwake) return true;
    if (wave != wavesAwake) return false;
    const float due = firstWave + waveInterval * static_cast<float>(wave);
    // With no wave awake there is nothing to have beaten.
    return (wave > 0 && awakeBeaten) || secondsPlayed >= due;
}

const char* modeName(PlayMode mode) {
    for (const ModeName& n : kNames) {
        if (n.mode == mode) return n.name;
    }
    return kNames[0].name;
}

bool modeNamed(const std::string& name, PlayMode& mode) {
    // The caller's mode is written only on a match.
    for (const ModeName& n : kNames) {
        if (name == n.name) {
            mode = n.mode;
            return true;
        }
    }
    return false;
}
