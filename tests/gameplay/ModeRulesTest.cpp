// The two ways of playing as numbers: CLASSIC is the game as it always was,
// RELAXED has about 60 % of each level's enemies (few slimes), weaker bosses,
// wind-ups and waves; and the names the files use.
#include "gameplay/ModeRules.hpp"
#include "gameplay/LevelTable.hpp"

#include <gtest/gtest.h>

namespace {

int total(const EnemyCounts& c) { return c.skeletons + c.brutes + c.bats + c.slimes; }

TEST(ModeRulesTest, ClassicChangesNothing) {
    const ModeRules classic = ModeRules::of(PlayMode::Classic);
    for (int level = 1; level <= kLevelCount; ++level) {
        const EnemyCounts counts = enemyCounts(level);
        const EnemyCounts kept = classic.enemiesOf(counts);
        EXPECT_EQ(kept.skeletons, counts.skeletons);
        EXPECT_EQ(kept.brutes, counts.brutes);
        EXPECT_EQ(kept.bats, counts.bats);
        EXPECT_EQ(kept.slimes, counts.slimes);
    }
    EXPECT_EQ(classic.strikeWindUp, 0.f);
    EXPECT_FALSE(classic.slimesNeedView);
    EXPECT_EQ(classic.spawnDistance, 260.f);
    EXPECT_EQ(classic.waves, 1);
    EXPECT_EQ(classic.waveOf(7), 0);
    EXPECT_EQ(classic.bossHealthOf(30), 30);
    EXPECT_FALSE(classic.introResumes);
    EXPECT_FALSE(classic.retryLevel);
}

TEST(ModeRulesTest, RelaxedHasFewerEnemiesFartherOffAndWeakerBosses) {
    const ModeRules relaxed = ModeRules::of(PlayMode::Relaxed);
    for (int level = 1; level <= kLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const EnemyCounts counts = enemyCounts(level);
        const EnemyCounts kept = relaxed.enemiesOf(counts);
        const float share = static_cast<float>(total(kept)) / static_cast<float>(total(counts));
        EXPECT_GE(share, 0.5f);
        EXPECT_LE(share, 0.65f);
        // Every kind the level has is still there; slimes are fewest.
        EXPECT_EQ(kept.bats > 0, counts.bats > 0);
        EXPECT_EQ(kept.slimes > 0, counts.slimes > 0);
        EXPECT_LE(kept.slimes, counts.slimes / 2 + (counts.slimes > 0 ? 1 : 0));
    }
    EXPECT_FLOAT_EQ(relaxed.strikeWindUp, 0.35f);
    EXPECT_TRUE(relaxed.slimesNeedView);
    EXPECT_GE(relaxed.spawnDistance, 600.f);
    EXPECT_LT(relaxed.bossHealthOf(30), 30);
    EXPECT_GE(relaxed.bossHealthOf(1), 1);
    EXPECT_TRUE(relaxed.introResumes);
    EXPECT_TRUE(relaxed.retryLevel);
}

TEST(ModeRulesTest, WavesAreDealtInTurnAndWakeOneAfterAnother) {
    const ModeRules relaxed = ModeRules::of(PlayMode::Relaxed);
    ASSERT_EQ(relaxed.waves, 3);
    EXPECT_EQ(relaxed.waveOf(0), 0);
    EXPECT_EQ(relaxed.waveOf(1), 1);
    EXPECT_EQ(relaxed.waveOf(2), 2);
    EXPECT_EQ(relaxed.waveOf(3), 0);
    const float first = relaxed.firstWave;
    const float t = relaxed.waveInterval;
    ASSERT_GT(first, 0.f);
    struct Case {
        int wave;
        float seconds;
        int awake;
        bool beaten;
        bool wakes;
    };
    const Case cases[] = {
        {0, first - 0.1f, 0, false, false},      // the first wave lets the duck get going
        {0, first - 0.1f, 0, true, false},       // (no wave awake: nothing was beaten)
        {0, first, 0, false, true},              // then wakes
        {1, first + t - 0.1f, 1, false, false},  // the second waits its time
        {1, first + t, 1, false, true},          // or comes when the time is up
        {1, first + 1.f, 1, true, true},         // or once the first is beaten
        {2, first + 1.5f * t, 1, false, false},  // never before the one before it
        {2, first + 2.f * t, 2, false, true},
        {1, 0.f, 2, false, true},  // a wave awake stays awake
    };
    for (const Case& c : cases) {
        EXPECT_EQ(relaxed.waveWakes(c.wave, c.seconds, c.awake, c.beaten), c.wakes)
            << "wave " << c.wave << " at " << c.seconds << " s";
    }
}

TEST(ModeRulesTest, ModesHaveTheirFileNames) {
    for (PlayMode mode : {PlayMode::Classic, PlayMode::Relaxed}) {
        PlayMode back = mode == PlayMode::Classic ? PlayMode::Relaxed : PlayMode::Classic;
        ASSERT_TRUE(modeNamed(modeName(mode), back));
        EXPECT_EQ(back, mode);
    }
    EXPECT_STREQ(modeName(PlayMode::Relaxed), "relaxed");
    PlayMode untouched = PlayMode::Relaxed;
    EXPECT_FALSE(modeNamed("RELAXED ", untouched));
    EXPECT_FALSE(modeNamed("", untouched));
    EXPECT_EQ(untouched, PlayMode::Relaxed);
}

}  // namespace
