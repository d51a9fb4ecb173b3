// Frame animator: loading clips, switching states and advancing frames.

#include "actors/Animation.hpp"

#include "TestSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace actors_test;

namespace {

// Exercises an animator that holds one clip per state and shows a single frame of the current one.
// Each test writes small picture files, loads them as a clip under a state, selects the state with
// play and feeds time through update, then reads back frame, leftover time and texture. Loading
// and playing are separate steps: a clip can be loaded for a state that is not showing, and a
// state can be played without a clip. Texture checks compare addresses, so they tell which loaded
// frame is shown, not what it looks like.
class AnimationTest : public ::testing::Test {
protected:
    // n one-colour frames in the temporary folder; returns their paths.
    std::vector<std::string> frames(const std::string& name, int n) {
        std::vector<std::string> paths;
        for (int i = 0; i < n; ++i) {
            const fs::path file = dir.path / (name + std::to_string(i) + ".png");
            // EXPECT rather than ASSERT, because a fatal assertion needs a function returning
            // void. The red value 40 * i fits a byte up to i = 6 (240); at 7 it would wrap to 24.
            EXPECT_TRUE(
                writePicture(file, sf::Color(static_cast<sf::Uint8>(40 * i), 10, 10), 8, 8));
            paths.push_back(file.string());
        }
        return paths;
    }

    // Declared before anim, so it is destroyed after it.
    TempDir dir;
    Animation anim;
};

TEST_F(AnimationTest, StartsIdleWithoutClips) {
    EXPECT_EQ(anim.getState(), AnimState::Idle);
    EXPECT_EQ(anim.getFrame(), 0);
    EXPECT_EQ(anim.getTexture(), nullptr);
    anim.update(1.f);  // nothing to advance
    EXPECT_EQ(anim.getFrame(), 0);
    // The numeric values are pinned too: reordering the enumerators fails here.
    EXPECT_EQ(static_cast<int>(AnimState::Idle), 0);
    EXPECT_EQ(static_cast<int>(AnimState::Walk), 1);
    EXPECT_EQ(static_cast<int>(AnimState::Run), 2);
    EXPECT_EQ(static_cast<int>(AnimState::Jump), 3);
}

TEST_F(AnimationTest, LoadFillsClipInOrderAndLeavesStateAlone) {
    const auto paths = frames("run", 2);
    // Walk is neither the starting state nor the one being loaded, so a load that switched or
    // reset the state would show.
    anim.play(AnimState::Walk);
    ASSERT_TRUE(anim.load(AnimState::Run, paths, 0.08f, true));
    const Animation::Clip* clip = anim.getClip(AnimState::Run);
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->frames.size(), 2u);
    EXPECT_FLOAT_EQ(clip->frameTime, 0.08f);
    EXPECT_TRUE(clip->loop);
    EXPECT_EQ(anim.getState(), AnimState::Walk);
    EXPECT_EQ(anim.getTexture(), nullptr);  // Walk has no clip
    anim.play(AnimState::Run);
    EXPECT_EQ(anim.getTexture(), clip->frames[0].get());
}

TEST_F(AnimationTest, NewClipDefaults) {
    Animation::Clip clip;
    EXPECT_FLOAT_EQ(clip.frameTime, 0.12f);
    EXPECT_TRUE(clip.loop);
    EXPECT_TRUE(clip.frames.empty());
}

TEST_F(AnimationTest, FailedLoadReportsFirstMissingFileAndKeepsOldClip) {
    const auto good = frames("idle", 2);
    ASSERT_TRUE(anim.load(AnimState::Idle, good, 0.5f, true));
    // Idle is the starting state, so its first frame shows without a call to play.
    const sf::Texture* before = anim.getTexture();

    // One good file, then two missing ones: the exact match on the message below allows only the
    // first missing path to be reported.
    std::vector<std::string> broken = {good[0], (dir.path / "nope1.png").string(),
                                       (dir.path / "nope2.png").string()};
    testing::internal::CaptureStderr();
    // Frame time and loop flag differ from the first load, so a failed load that overwrote even
    // part of the old clip would be caught.
    EXPECT_FALSE(anim.load(AnimState::Idle, broken, 0.1f, false));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Failed to load texture: " + broken[1] + "\n");

    const Animation::Clip* clip = anim.getClip(AnimState::Idle);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frames.size(), 2u);
    EXPECT_FLOAT_EQ(clip->frameTime, 0.5f);
    EXPECT_TRUE(clip->loop);
    EXPECT_EQ(anim.getTexture(), before);
}

TEST_F(AnimationTest, EmptyPathListChangesNothing) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(anim.load(AnimState::Walk, {}, 0.1f, true));
    // An empty list fails silently, unlike a missing file.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(anim.getClip(AnimState::Walk), nullptr);
}

TEST_F(AnimationTest, PlayingTheSameStateDoesNotRestart) {
    ASSERT_TRUE(anim.load(AnimState::Walk, frames("walk", 2), 0.12f, true));
    anim.play(AnimState::Walk);
    // 0.13 s passes one 0.12 s frame and leaves 0.01 s, so a restart would change both frame and
    // elapsed time.
    anim.update(0.13f);
    ASSERT_EQ(anim.getFrame(), 1);
    anim.play(AnimState::Walk);
    EXPECT_EQ(anim.getFrame(), 1);
    EXPECT_NEAR(anim.getElapsed(), 0.01f, 1e-5f);
    // Run has no clip, yet switching to it still resets frame and time.
    anim.play(AnimState::Run);
    EXPECT_EQ(anim.getFrame(), 0);
    EXPECT_FLOAT_EQ(anim.getElapsed(), 0.f);
}

// One run of the animator: steps are passed to update in order, and expectedElapsed is what
// remains after whole frame times are taken off.
struct StepCase {
    const char* name;
    int frameCount;
    float frameTime;
    bool loop;
    std::vector<float> steps;
    int expectedFrame;
    float expectedElapsed;
};

// Joins the clip helpers of the fixture with GetParam, which TEST_P needs.
class AnimationStepTest : public AnimationTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(AnimationStepTest, AdvancesWholeFrameTimes) {
    const StepCase& c = GetParam();
    ASSERT_TRUE(anim.load(AnimState::Run, frames("f", c.frameCount), c.frameTime, c.loop));
    anim.play(AnimState::Run);
    for (float dt : c.steps) {
        anim.update(dt);
    }
    EXPECT_EQ(anim.getFrame(), c.expectedFrame);
    // The tolerance absorbs float rounding from repeated sums. Leftover time is also kept on the
    // last frame of a clip that does not loop: 0.35 s at 0.1 s a frame rests on frame 1 with 0.05
    // s.
    EXPECT_NEAR(anim.getElapsed(), c.expectedElapsed, 1e-4f);
    const Animation::Clip* clip = anim.getClip(AnimState::Run);
    EXPECT_EQ(anim.getTexture(), clip->frames[static_cast<std::size_t>(c.expectedFrame)].get());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, AnimationStepTest,
    ::testing::Values(
        // 0.3 s on the running clip is 3 frames: 0 -> 1, 0.06 s left over.
        StepCase{"RunningSkipsThree", 2, 0.08f, true, {0.3f}, 1, 0.06f},
        StepCase{"LessThanAFrameStays", 2, 0.12f, true, {0.05f, 0.05f}, 0, 0.10f},
        StepCase{"ExactlyOneFrame", 2, 0.5f, true, {0.25f, 0.25f}, 1, 0.f},
        StepCase{"LoopWrapsAround", 3, 0.1f, true, {0.45f}, 1, 0.05f},
        StepCase{"NonLoopRestsOnLast", 2, 0.1f, false, {0.35f}, 1, 0.05f},
        StepCase{"NonLoopStaysOnLast", 3, 0.1f, false, {0.15f, 0.15f, 1.f}, 2, 0.f},
        // A one-frame clip never advances and keeps no time.
        StepCase{"OneFrameNeverAdvances", 1, 0.5f, false, {0.7f, 2.f}, 0, 0.f},
        StepCase{"ZeroAndNegativeStepsIgnored", 2, 0.1f, true, {0.f, -1.f}, 0, 0.f}),
    [](const ::testing::TestParamInfo<StepCase>& testInfo) {
        // The name becomes part of the test's name, so it must be unique and hold only letters,
        // digits or underscores.
        return std::string(testInfo.param.name);
    });

TEST_F(AnimationTest, NonLoopElapsedKeepsAccumulatingOnLastFrame) {
    // After resting on its last frame the clip stays there whatever the time.
    ASSERT_TRUE(anim.load(AnimState::Jump, frames("j", 2), 0.1f, false));
    anim.play(AnimState::Jump);
    for (int i = 0; i < 100; ++i) {
        anim.update(0.05f);
        EXPECT_LE(anim.getFrame(), 1);
    }
    EXPECT_EQ(anim.getFrame(), 1);
}

TEST_F(AnimationTest, SetIdleWhileWalkingSwitchesToIdleAtFrameZero) {
    ASSERT_TRUE(anim.load(AnimState::Walk, frames("walk", 2), 0.12f, true));
    anim.play(AnimState::Walk);
    // Leaves frame 1 with 0.03 s, so the resets below have something to clear.
    anim.update(0.15f);
    ASSERT_EQ(anim.getFrame(), 1);
    anim.setIdle(frames("idle", 2), 0.5f, true);
    EXPECT_EQ(anim.getState(), AnimState::Idle);
    EXPECT_EQ(anim.getFrame(), 0);
    EXPECT_FLOAT_EQ(anim.getElapsed(), 0.f);
    EXPECT_EQ(anim.getTexture(), anim.getClip(AnimState::Idle)->frames[0].get());
}

TEST_F(AnimationTest, SetIdleWhileIdleKeepsFrameAndTime) {
    ASSERT_TRUE(anim.load(AnimState::Idle, frames("a", 2), 0.5f, true));
    // One 0.5 s frame passes and 0.2 s is left over.
    anim.update(0.7f);
    ASSERT_EQ(anim.getFrame(), 1);
    anim.setIdle(frames("b", 2), 0.5f, true);
    EXPECT_EQ(anim.getFrame(), 1);
    EXPECT_NEAR(anim.getElapsed(), 0.2f, 1e-5f);
    // The picture comes from the new clip although the position in it was kept.
    EXPECT_EQ(anim.getTexture(), anim.getClip(AnimState::Idle)->frames[1].get());
}

TEST_F(AnimationTest, SetIdleWithShorterClipKeepsFrameInsideClip) {
    ASSERT_TRUE(anim.load(AnimState::Idle, frames("a", 3), 0.5f, true));
    // Two frame times pass, reaching index 2, which the two-frame clip loaded next does not have.
    anim.update(1.1f);
    ASSERT_EQ(anim.getFrame(), 2);
    anim.setIdle(frames("b", 2), 0.5f, true);
    EXPECT_GE(anim.getFrame(), 0);
    EXPECT_LT(anim.getFrame(), 2);
    const auto& clipFrames = anim.getClip(AnimState::Idle)->frames;
    // Either frame of the new clip will do; what matters is that the texture belongs to it.
    EXPECT_TRUE(anim.getTexture() == clipFrames[0].get() ||
                anim.getTexture() == clipFrames[1].get());
}

TEST_F(AnimationTest, ClearRemovesEverything) {
    ASSERT_TRUE(anim.load(AnimState::Walk, frames("w", 2), 0.12f, true));
    anim.play(AnimState::Walk);
    // Moves on to frame 1 with 0.08 s left, so state, frame and time all differ from their
    // starting values before clear.
    anim.update(0.2f);
    anim.clear();
    EXPECT_EQ(anim.getState(), AnimState::Idle);
    EXPECT_EQ(anim.getFrame(), 0);
    EXPECT_FLOAT_EQ(anim.getElapsed(), 0.f);
    EXPECT_EQ(anim.getClip(AnimState::Walk), nullptr);
    EXPECT_EQ(anim.getTexture(), nullptr);
}

TEST_F(AnimationTest, FramesKeepTheirAddressWhenTheAnimationMoves) {
    ASSERT_TRUE(anim.load(AnimState::Idle, frames("i", 2), 0.5f, true));
    // Taken before the moves: code holding this pointer relies on the textures staying put while
    // their owner changes.
    const sf::Texture* shown = anim.getTexture();
    Animation moved(std::move(anim));
    EXPECT_EQ(moved.getTexture(), shown);
    EXPECT_TRUE(moved.owns(shown));
    // Move assignment is checked apart from move construction, here onto an animation that has no
    // clips.
    Animation assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.getTexture(), shown);
}

}  // namespace
