#pragma once

// The two ways of playing and the numbers that tell them apart. CLASSIC is
// the game as it has always been; RELAXED gives a new player room to learn:
// a blow is wound up before it lands, slimes only shoot at a duck they are
// on screen with, fewer enemies start farther from the NPC and wake a wave
// at a time, bosses are weaker, a paused introduction goes on where it
// stopped, and a lost level can be played again.
//
// Everything here is a plain rule on numbers, testable without a game.

#include "gameplay/EnemyCounts.hpp"

#include <string>

enum class PlayMode : int { Classic = 0, Relaxed = 1 };

struct ModeRules {
    // How long a strike is wound up before it lands (0: it lands at once).
    float strikeWindUp = 0.f;
    // After a wind-up the duck got away from, the striker waits this long.
    float missRecovery = 0.f;
    // Slimes shoot only while they are inside the duck's view.
    bool slimesNeedView = false;
    // The share of each level's skeletons, brutes and bats that spawn, and
    // of its slimes (whose balls a new player finds the hardest to live
    // with).
    float enemyShare = 1.f;
    float slimeShare = 1.f;
    // How far from the duck's start and the NPC enemies spawn, px.
    float spawnDistance = 260.f;
    // The enemies wake in this many waves after the introduction: the first
    // after `firstWave` s of play, so that none walks up to a duck still
    // talking to the NPC; each next one `waveInterval` s later, or once the
    // waves awake are beaten. The waves' clock stands still during a talk.
    int waves = 1;
    float firstWave = 0.f;
    float waveInterval = 0.f;
    // A sleeping enemy wakes when the duck comes this close, px.
    float wakeRadius = 0.f;
    // The share of a boss's health.
    float bossHealthShare = 1.f;
    // Escape during the introduction pauses it rather than starting it over.
    bool introResumes = false;
    // The death screen offers to play the level again.
    bool retryLevel = false;

    static const ModeRules& of(PlayMode mode);

    // How many of a level's enemies spawn: each kind's share, rounded, at
    // least one of a kind the level has.
    EnemyCounts enemiesOf(const EnemyCounts& counts) const;
    // A boss's health with the share applied (at least 1).
    int bossHealthOf(int health) const;
    // The wave of the `index`-th enemy spawned: dealt out in turn, so that
    // every wave has some of each kind.
    int waveOf(int index) const;
    // How many waves are awake when the level starts.
    int wavesAwakeAtStart() const { return firstWave > 0.f ? 0 : 1; }
    // Whether wave `wave` is awake after `secondsPlayed` of play after the
    // introduction, given how many waves are awake so far and whether all of
    // their enemies are beaten.
    bool waveWakes(int wave, float secondsPlayed, int wavesAwake, bool awakeBeaten) const;
};

// "classic" / "relaxed", as files and the harness name them.
const char* modeName(PlayMode mode);
// The mode a name means; false when it names none.
bool modeNamed(const std::string& name, PlayMode& mode);
