// The duck's looks: skins, clips on the sprite, and what draw() and
// drawDead() put on the screen. Needs a display (run under a virtual one).

#include "TestSupport.hpp"

#include "app/Flashes.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using namespace actors_test;
using Key = sf::Keyboard::Key;

namespace {

// Checks what the duck looks like by drawing it off screen and reading back single pixels. The
// fixture writes small coloured pictures into a temporary folder, makes a Player that loads them,
// and puts its feet at (200, 300). A test then sets a state on the player, calls render(), which
// draws into the canvas and copies the result into the image, and reads that image through pixel()
// or drawnBox(). The colours tell which clip and frame was drawn, and the bounds tell where and
// how large. The image is a snapshot, so a change of state shows only after another render().
const sf::Color kIdle1(255, 0, 0);
const sf::Color kIdle2(200, 0, 0);
const sf::Color kWalk(0, 255, 0);
const sf::Color kRun(0, 0, 255);
const sf::Color kJump(255, 255, 0);
const sf::Color kGun1(255, 0, 255);
const sf::Color kGun2(200, 0, 200);
const sf::Color kDesert1(0, 255, 255);
const sf::Color kDesert2(0, 200, 200);
const sf::Color kDesertGun1(255, 128, 0);
const sf::Color kDesertGun2(200, 100, 0);
const sf::Color kDead(128, 128, 128);

// A 96 x 96 frame: `color` on the left half, a darker shade on the right, so
// that mirroring shows.
void writeFrame(const fs::path& file, sf::Color color) {
    // The image writer does not make folders, so the path has to exist before the save below.
    fs::create_directories(file.parent_path());
    sf::Image image;
    image.create(96, 96, color);
    // Integer halves: a red of 255 becomes 127, which is the value the tests expect on the right
    // side of the duck.
    const sf::Color right(color.r / 2, color.g / 2, color.b / 2);
    for (unsigned y = 0; y < 96; ++y) {
        for (unsigned x = 48; x < 96; ++x) {
            image.setPixel(x, y, right);
        }
    }
    // A failed ASSERT leaves only this function. The caller goes on, and the failure is still
    // recorded against the test.
    ASSERT_TRUE(image.saveToFile(file.string()));
}

// Lays out the folder tree that the default skin, the desert skin, the gun frames, the dead duck
// and the fog are loaded from. It has to run before a Player is made, because the constructor used
// by makePlayer() reads the pictures at once.
void writeDuckAssets(const fs::path& root) {
    const fs::path duck = root / "assets/sprites/Duck";
    writeFrame(duck / "Sprites/Idle/Idle 001.png", kIdle1);
    writeFrame(duck / "Sprites/Idle/Idle 002.png", kIdle2);
    // Both walking frames share one colour, as do both running frames, so a test can recognise the
    // clip without knowing which of its frames is showing. The idle frames differ because their
    // alternation is tested.
    writeFrame(duck / "Sprites/Walking-Running/Walking 001.png", kWalk);
    writeFrame(duck / "Sprites/Walking-Running/Walking 002.png", kWalk);
    writeFrame(duck / "Sprites/Walking-Running/Running 001.png", kRun);
    writeFrame(duck / "Sprites/Walking-Running/Running 002.png", kRun);
    writeFrame(duck / "Sprites/Jumping/Jumping 001.png", kJump);
    writeFrame(duck / "IdleGun/Idle_gun 001.png", kGun1);
    writeFrame(duck / "IdleGun/Idle_gun 002.png", kGun2);
    writeFrame(duck / "Desert/Idle_m 001.png", kDesert1);
    writeFrame(duck / "Desert/Idle_m 002.png", kDesert2);
    writeFrame(duck / "Desert/Walking_m 001.png", kWalk);
    writeFrame(duck / "Desert/Walking_m 002.png", kWalk);
    writeFrame(duck / "Desert/Running_m 001.png", kRun);
    writeFrame(duck / "Desert/Running_m 002.png", kRun);
    writeFrame(duck / "Desert/Jumping_m 001.png", kJump);
    writeFrame(duck / "Desert/Idle_gun_m 001.png", kDesertGun1);
    writeFrame(duck / "Desert/Idle_gun_m 002.png", kDesertGun2);
    // The dead duck is 80 x 40, unlike the square 96 x 96 frames, so its bounds cannot be mistaken
    // for those of a living duck.
    ASSERT_TRUE(writePicture(duck / "Sprites/Dead/Dead 001.png", kDead, 80, 40));
    // A wide, flat puff so that the duck's own pixels stay visible above it.
    ASSERT_TRUE(writePicture(root / "assets/ui/fog.png", sf::Color::White, 300, 20));
}

// A rectangle of pixels with both ends included, so the width of 152 to 247 is 247 - 152 + 1 = 96.
// The default values describe a box with nothing in it.
struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive pixel bounds
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    // Ask this before trusting width() or height(): when nothing was drawn, drawnBox() returns
    // left 400 and right -1, and the width comes out negative.
    bool empty() const { return right < left; }
};

class PlayerDrawTest : public ::testing::Test {
protected:
    static constexpr float kFeetX = 200.f;
    static constexpr float kFeetY = 300.f;

    // The order matters: the pictures must be on disk before makePlayer(), which expects a load
    // without messages, and the canvas must exist before the first render().
    void SetUp() override {
        writeDuckAssets(workDir.path);
        ASSERT_TRUE(canvas.create(400, 400));
        player = makePlayer();
    }
    // World is changed through static calls, so its defaults are put back for the tests that
    // follow in the same process.
    void TearDown() override { World::resetToDefaults(); }

    std::unique_ptr<Player> makePlayer() {
        // The capture ends before this function returns, since GoogleTest allows one stderr
        // capture at a time and some tests start their own. The text must be empty: a message here
        // means a picture was not found, and later pixel checks would fail for that reason.
        testing::internal::CaptureStderr();
        auto p = std::make_unique<Player>(World(World::Width, World::Height));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, "");
        p->setPosition({kFeetX, kFeetY});
        return p;
    }

    void render(const Player& who, bool dead = false) {
        // Starting from alpha 0 lets drawnBox() treat any pixel with some alpha as drawn. It also
        // means that a translucent sprite leaves its own alpha in the image.
        canvas.clear(sf::Color::Transparent);
        if (dead) {
            who.drawDead(canvas);
        } else {
            who.draw(canvas);
        }
        // A render texture has to be finished with display() before its contents are read. Without
        // it the copy could miss what was just drawn.
        canvas.display();
        image = canvas.getTexture().copyToImage();
    }

    // The duck's own pixels: the hop's shadow (translucent black) left out.
    Box drawnBox() const {
        // Starts inside out, so the first drawn pixel sets all four sides. If there is none, the
        // box stays empty.
        Box box{400, 400, -1, -1};
        for (unsigned y = 0; y < 400; ++y) {
            for (unsigned x = 0; x < 400; ++x) {
                const sf::Color c = image.getPixel(x, y);
                if (c.a > 0 && !isShadow(c)) {
                    // The pixel counters are unsigned and the box is signed, so the type is named
                    // to make both arguments int.
                    box.left = std::min<int>(box.left, x);
                    box.top = std::min<int>(box.top, y);
                    box.right = std::max<int>(box.right, x);
                    box.bottom = std::max<int>(box.bottom, y);
                }
            }
        }
        return box;
    }

    // Both alpha limits are needed: a cleared pixel is also black but has alpha 0, and an opaque
    // black pixel would belong to a picture.
    static bool isShadow(sf::Color c) {
        return c.r == 0 && c.g == 0 && c.b == 0 && c.a > 0 && c.a < 255;
    }

    // The fraction is cut off and getPixel() does not check its range, so the coordinates must lie
    // within 0 to 399.
    sf::Color pixel(float x, float y) const {
        return image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
    }

    // Members are built from top to bottom, so the folder exists before inWorkDir uses its path.
    // They are destroyed in the opposite order, which ends the player first.
    TempDir workDir;
    WorkingDir inWorkDir{workDir.path};
    FakeKeyboard keys;
    TileMap map = openMap(43, 43);
    sf::RenderTexture canvas;
    sf::Image image;
    std::unique_ptr<Player> player;
};

// The frame is anchored at the middle of its bottom edge: 200 - 48 = 152 on the left and 300 - 96
// = 204 at the top. Row 300 itself stays free because the last row drawn is 299.
TEST_F(PlayerDrawTest, StandingDuckStandsOnItsFeet) {
    render(*player);
    const Box box = drawnBox();
    EXPECT_EQ(box.left, 152);
    EXPECT_EQ(box.right, 247);
    EXPECT_EQ(box.top, 204);
    EXPECT_EQ(box.bottom, 299);
    EXPECT_EQ(pixel(170, 250), kIdle1);
    EXPECT_EQ(pixel(230, 250), sf::Color(127, 0, 0));
}

TEST_F(PlayerDrawTest, FacingLeftMirrors) {
    keys.press(Key::A);
    // One millisecond is enough to turn the duck and select the walking clip. The position is set
    // again afterwards so that the tiny step cannot shift the expected pixels.
    player->update(0.001f, map);
    keys.releaseAll();
    player->setPosition({kFeetX, kFeetY});
    render(*player);
    const Box box = drawnBox();
    EXPECT_EQ(box.left, 152);
    EXPECT_EQ(box.right, 247);
    // The bright half of the frame now lies on the right of the feet, within unchanged bounds. A
    // mirror about the wrong axis would move the box as well.
    EXPECT_EQ(pixel(230, 250), kWalk);
    EXPECT_EQ(pixel(170, 250), sf::Color(0, 127, 0));
}

// The times add up to 0.49, 0.51 and 1.01 s. With 0.5 s a frame these fall in the first frame, the
// second, and the first again after the loop.
TEST_F(PlayerDrawTest, IdleClipAlternatesEveryHalfSecond) {
    player->update(0.49f, map);
    render(*player);
    EXPECT_EQ(pixel(170, 250), kIdle1);
    player->update(0.02f, map);
    render(*player);
    EXPECT_EQ(pixel(170, 250), kIdle2);
    player->update(0.5f, map);
    render(*player);
    EXPECT_EQ(pixel(170, 250), kIdle1);
}

TEST_F(PlayerDrawTest, HopLiftsTheDuckAlongItsArc) {
    keys.press(Key::Space);
    // This update only starts the hop, with its full 0.5 s still to run. The next one brings it to
    // the middle, where the lift is 40 px: the top goes from 204 to 164 and the bottom from 299 to
    // 259.
    player->update(0.01f, map);
    keys.releaseAll();
    player->update(0.25f, map);  // the top of the arc
    player->setPosition({kFeetX, kFeetY});
    render(*player);
    const Box box = drawnBox();
    EXPECT_EQ(box.top, 164);
    EXPECT_EQ(box.bottom, 259);
    EXPECT_EQ(pixel(170, 200), kJump);
    // Its shadow stays on the ground under the feet.
    EXPECT_TRUE(isShadow(pixel(kFeetX, kFeetY - 2.f)));
    EXPECT_TRUE(isShadow(pixel(kFeetX + 12.f, kFeetY - 2.f)));
}

TEST_F(PlayerDrawTest, NoShadowOnTheGround) {
    player->update(0.01f, map);
    render(*player);
    for (unsigned y = 0; y < 400; ++y) {
        // ASSERT ends the test at the first shadow pixel, where EXPECT could report thousands.
        for (unsigned x = 0; x < 400; ++x) ASSERT_FALSE(isShadow(image.getPixel(x, y)));
    }
}

TEST_F(PlayerDrawTest, CrouchSquashesOntoTheFeetLine) {
    player->update(0.01f, map);
    ASSERT_TRUE(player->setCrouchInput(true));  // nothing delays the first crouch
    render(*player);
    const Box box = drawnBox();
    EXPECT_EQ(box.bottom, 299);
    // The squash acts on the height alone and is anchored at the feet. One pixel of tolerance
    // allows for an edge that falls between two rows.
    EXPECT_NEAR(box.height(), 38, 1);
    EXPECT_EQ(box.width(), 96);
}

TEST_F(PlayerDrawTest, CrouchAndHopTogether) {
    keys.press(Key::Space);
    player->update(0.01f, map);
    keys.releaseAll();
    player->update(0.25f, map);
    player->setPosition({kFeetX, kFeetY});
    ASSERT_TRUE(player->setCrouchInput(true));
    render(*player);
    const Box box = drawnBox();
    // The lift is the same 40 px as for an upright duck, 299 - 40 = 259, so the squash must not
    // scale the hop.
    EXPECT_EQ(box.bottom, 259);
    EXPECT_NEAR(box.height(), 38, 1);
}

// Hurt: a solid red flash every other twelfth of a second of the 0.6 s
// grace, fully opaque (the ground never shows through). Shielded: the
// see-through blink.
TEST_F(PlayerDrawTest, FlashesRedWhileHurtAndBlinksWhileShielded) {
    const auto red = [](sf::Color c) { return c.a == 255 && c.r > 200 && c.g < 60 && c.b < 60; };
    ASSERT_TRUE(player->takeDamage(1.f));  // 0.6 s: 7.2 twelfths, odd
    render(*player);
    EXPECT_TRUE(red(pixel(170, 250))) << int(pixel(170, 250).g);
    // Without the flash this half is (127, 0, 0) and fails the r > 200 test.
    EXPECT_TRUE(red(pixel(230, 250))) << "the whole duck, not its left half";
    player->update(0.05f, map);  // 0.55 s: 6.6, even
    render(*player);
    EXPECT_EQ(pixel(170, 250), kIdle1);
    player->update(0.1f, map);  // 0.45 s: 5.4, odd
    render(*player);
    EXPECT_TRUE(red(pixel(170, 250)));
    // The idle clip has run for 0.05 + 0.1 + 0.5 = 0.65 s by now, which is past its first half
    // second.
    player->update(0.5f, map);  // over (and the idle clip on its second frame)
    render(*player);
    EXPECT_EQ(pixel(170, 250), kIdle2);
    // The shield: 0.1 s gives 1.2, odd.
    player->setInvulnerable(0.1f);
    render(*player);
    EXPECT_EQ(pixel(170, 250).a, 120);
    player->update(1.f, map);
    render(*player);
    EXPECT_EQ(pixel(170, 250).a, 255);
}

// With reduced flashes the hurt duck keeps its colours inside a red outline.
TEST_F(PlayerDrawTest, ReducedFlashesOutlineTheHurtDuck) {
    Flashes::setReduced(true);
    ASSERT_TRUE(player->takeDamage(1.f));
    render(*player);
    // The setting is static, so it is switched back as soon as the picture is taken. The checks
    // below read the stored image and no longer depend on it.
    Flashes::setReduced(false);
    EXPECT_EQ(pixel(170, 250), kIdle1);
    const Box box = drawnBox();
    EXPECT_GT(box.width(), 96) << "the outline lies around the frame";
}

TEST_F(PlayerDrawTest, FogFormTintsTheDuckOverABreathingPuff) {
    player->setFog(true);
    player->setInvulnerable(0.1f);  // would blink at alpha 120
    const float pi = 3.14159265f;
    // No update runs between setting this time and drawing, so the phase of the breathing is
    // exact: 9 * pi / 18 is a quarter turn, and 0.62 * 1.1 = 0.682.
    player->setFogDuration(pi / 18.f);  // sin(9 t) = 1: scale 0.682
    render(*player);
    // The duck above the puff: tinted (230, 255, 240, 90), no blink.
    const sf::Color duck = pixel(170, 220);
    EXPECT_EQ(duck.a, 90);
    // Blending onto a transparent canvas multiplies the colour by its alpha. The red of 255 is
    // tinted to 230 and then becomes 230 * 90 / 255, about 81. Green was 0 in the frame and stays
    // 0.
    EXPECT_NEAR(duck.r, 230 * 90 / 255, 2);
    EXPECT_EQ(duck.g, 0);
    Box box = drawnBox();
    // The puff is wider than the duck, so it sets the width of the box: 300 * 0.682 is about 205
    // px.
    EXPECT_NEAR(box.width(), 300 * 0.62 * 1.1, 2);
    EXPECT_NEAR((box.left + box.right) / 2.f, kFeetX, 1.f);
    // The puff is centred 40 px over the feet.
    const sf::Color puff = pixel(110, 260);
    EXPECT_GT(puff.a, 200);
    EXPECT_GT(puff.g, puff.r);
    player->setFogDuration(pi / 9.f);  // sin(9 t) = 0: scale 0.62
    render(*player);
    box = drawnBox();
    EXPECT_NEAR(box.width(), 300 * 0.62, 2);
}

TEST_F(PlayerDrawTest, StandingDuckTiltsAfterAShot) {
    player->applyRecoil(260.f);
    render(*player);
    // A square of 96 turned by 14 degrees spans 96 * (cos 14 + sin 14), about 116 px.
    EXPECT_GT(drawnBox().width(), 110);  // 14 degrees about the feet
    // Turned about the feet point: the front corner dips 48 sin 14 px below.
    EXPECT_NEAR(drawnBox().bottom, 299 + 48 * std::sin(14.f * 3.14159265f / 180.f), 1.0);
    // A moving duck does not tilt.
    keys.press(Key::D);
    player->update(0.01f, map);
    ASSERT_TRUE(player->isMoving());
    // About 13 degrees of tilt are left here, which shows that the upright picture comes from the
    // movement and not from a tilt that has run out.
    ASSERT_GT(player->getRecoilTilt(), 0.f);
    render(*player);
    EXPECT_EQ(drawnBox().width(), 96);
}

TEST_F(PlayerDrawTest, TiltIsGoneAfterFourteenNinetiethsOfASecond) {
    player->applyRecoil(260.f);
    // The tilt falls by 90 degrees a second, so 14 degrees last 14 / 90 s; the extra millisecond
    // covers rounding. Only the width is checked because the recoil also pushes the duck sideways.
    player->update(14.f / 90.f + 0.001f, map);
    render(*player);
    EXPECT_EQ(drawnBox().width(), 96);
}

// Unlike the living duck, this picture is anchored at its middle: 80 x 40 around (200, 300) gives
// 160 to 239 and 280 to 319.
TEST_F(PlayerDrawTest, DeadDuckIsCentredOnItsPosition) {
    render(*player, true);
    const Box box = drawnBox();
    EXPECT_EQ(box.left, 160);
    EXPECT_EQ(box.right, 239);
    EXPECT_EQ(box.top, 280);
    EXPECT_EQ(box.bottom, 319);
    EXPECT_EQ(pixel(200, 300), kDead);
}

TEST_F(PlayerDrawTest, SkinsAndTheShotgunIdleClip) {
    // The skin shows without an update in between, so setSkin() must also refresh the sprite. The
    // same holds for setHasGun() below.
    player->setSkin("sprites/Duck/Desert");
    render(*player);
    EXPECT_EQ(pixel(170, 250), kDesert1);
    EXPECT_EQ(player->getAnimState(), AnimState::Idle);
    // A skin holds the gun in its own frames (the desert duck keeps its
    // hat), and without the gun its own idle frames come back.
    player->setHasGun(true);
    render(*player);
    EXPECT_EQ(pixel(170, 250), kDesertGun1);
    player->setHasGun(false);
    render(*player);
    EXPECT_EQ(pixel(170, 250), kDesert1);
    // The default skin's gun frames are its own too.
    player->loadDefaultSkin();
    player->setHasGun(true);
    render(*player);
    EXPECT_EQ(pixel(170, 250), kGun1);
    player->setHasGun(false);
    render(*player);
    EXPECT_EQ(pixel(170, 250), kIdle1);
    const Animation::Clip* idle = player->getAnimation().getClip(AnimState::Idle);
    ASSERT_NE(idle, nullptr);
    EXPECT_FLOAT_EQ(idle->frameTime, 0.5f);
    EXPECT_TRUE(idle->loop);
    // A restart loads the default skin again.
    player->setSkin("sprites/Duck/Desert");
    player->setHasGun(true);
    // Called with both the desert skin and the gun in place, so that the checks below can see both
    // being undone.
    player->reset();
    player->setPosition({kFeetX, kFeetY});
    render(*player);
    EXPECT_EQ(pixel(170, 250), kIdle1);
    EXPECT_FALSE(player->hasGun());
}

TEST_F(PlayerDrawTest, SkinTimingsFollowTheTable) {
    struct Expect {
        AnimState state;
        std::size_t frames;
        float frameTime;
        bool loop;
    };
    const Expect table[] = {{AnimState::Idle, 2, 0.5f, true},
                            {AnimState::Walk, 2, 0.12f, true},
                            {AnimState::Run, 2, 0.08f, true},
                            {AnimState::Jump, 1, 0.5f, false}};
    for (const char* skin : {"", "sprites/Duck/Desert"}) {
        // setSkin() is called for a non-empty name; otherwise the clips already loaded are checked
        // as they are.
        if (*skin != '\0') {
            player->setSkin(skin);
        }
        for (const Expect& e : table) {
            const Animation::Clip* clip = player->getAnimation().getClip(e.state);
            // A null clip ends the test here, before the lines below would read through it.
            ASSERT_NE(clip, nullptr) << skin << " " << static_cast<int>(e.state);
            EXPECT_EQ(clip->frames.size(), e.frames);
            EXPECT_FLOAT_EQ(clip->frameTime, e.frameTime);
            EXPECT_EQ(clip->loop, e.loop);
        }
    }
}

TEST_F(PlayerDrawTest, MissingSkinKeepsTheLastFrameOnShow) {
    keys.press(Key::D);
    // Puts the walking clip on show, so that the frame kept after the failed load differs from the
    // idle frame of a fresh skin.
    player->update(0.01f, map);
    keys.releaseAll();
    player->setPosition({kFeetX, kFeetY});
    testing::internal::CaptureStderr();
    player->setSkin("sprites/Duck/Nowhere");
    const std::string err = testing::internal::GetCapturedStderr();
    // There is one line for each clip, naming its first frame: a clip whose first picture is
    // missing is given up without trying the second.
    EXPECT_EQ(err, "Failed to load texture: assets/sprites/Duck/Nowhere/Idle_m 001.png\n"
                   "Failed to load texture: assets/sprites/Duck/Nowhere/Walking_m 001.png\n"
                   "Failed to load texture: assets/sprites/Duck/Nowhere/Running_m 001.png\n"
                   "Failed to load texture: assets/sprites/Duck/Nowhere/Jumping_m 001.png\n");
    for (AnimState s : {AnimState::Idle, AnimState::Walk, AnimState::Run, AnimState::Jump}) {
        EXPECT_EQ(player->getAnimation().getClip(s), nullptr);
    }
    // The walking frame stays on show, and stays drawable through updates.
    render(*player);
    EXPECT_EQ(pixel(170, 250), kWalk);
    player->update(1.f, map);
    render(*player);
    EXPECT_EQ(pixel(170, 250), kWalk);
    // Loading a skin again replaces it.
    player->loadDefaultSkin();
    render(*player);
    EXPECT_EQ(pixel(170, 250), kIdle1);
}

TEST_F(PlayerDrawTest, MissingGunFramesKeepTheOldIdleClip) {
    // The first gun frame is still there. A clip is replaced as a whole or not at all, so one good
    // frame must not displace the old idle clip.
    fs::remove(workDir.path / "assets/sprites/Duck/IdleGun/Idle_gun 002.png");
    testing::internal::CaptureStderr();
    player->setHasGun(true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Failed to load texture: assets/sprites/Duck/IdleGun/Idle_gun 002.png\n");
    EXPECT_TRUE(player->hasGun());
    render(*player);
    EXPECT_EQ(pixel(170, 250), kIdle1);
}

TEST_F(PlayerDrawTest, MovedDuckDrawsAndTheOldOneDrawsNothing) {
    // This moves the Player itself, not the pointer, so `player` still points to an object that
    // can be drawn. A sprite holds a pointer to its texture, and the move has to leave the new
    // duck's sprite on a texture that is still alive.
    auto moved = std::make_unique<Player>(std::move(*player));
    render(*moved);
    EXPECT_EQ(pixel(170, 250), kIdle1);
    render(*player);
    EXPECT_TRUE(drawnBox().empty());
    // The old one outlives the new one safely.
    moved.reset();
    render(*player);
    EXPECT_TRUE(drawnBox().empty());
    // Assigning a fresh duck, as a restart by value would.
    *player = Player(World(World::Width, World::Height));
    player->setPosition({kFeetX, kFeetY});
    render(*player);
    EXPECT_EQ(pixel(170, 250), kIdle1);
    render(*player, true);
    EXPECT_EQ(pixel(200, 300), kDead);
}

// Gives its tests a working folder without any pictures, so each load fails. It makes no player,
// because the tests need to capture what the constructor prints.
class PlayerMissingAssetsTest : public ::testing::Test {
protected:
    void TearDown() override { World::resetToDefaults(); }
    TempDir workDir;
    WorkingDir inWorkDir{workDir.path};
};

TEST_F(PlayerMissingAssetsTest, ReportsEachMissingFileAndDrawsNothing) {
    testing::internal::CaptureStderr();
    Player player{World(World::Width, World::Height)};
    const std::string err = testing::internal::GetCapturedStderr();
    // The text fixes the order of loading too: the four clips, then the fog, then the dead duck.
    // The second frames are not named.
    EXPECT_EQ(
        err, "Failed to load texture: assets/sprites/Duck/Sprites/Idle/Idle 001.png\n"
             "Failed to load texture: assets/sprites/Duck/Sprites/Walking-Running/Walking 001.png\n"
             "Failed to load texture: assets/sprites/Duck/Sprites/Walking-Running/Running 001.png\n"
             "Failed to load texture: assets/sprites/Duck/Sprites/Jumping/Jumping 001.png\n"
             "Failed to load fog texture\n"
             "Failed to load dead duck texture\n");
    EXPECT_EQ(player.getShownTexture(), nullptr);

    sf::RenderTexture canvas;
    ASSERT_TRUE(canvas.create(64, 64));
    canvas.clear(sf::Color::Transparent);
    player.setPosition({32.f, 60.f});
    // Fog form makes draw() go through the puff as well as the duck, so both are tried without a
    // texture.
    player.setFog(true);
    player.draw(canvas);
    player.drawDead(canvas);
    canvas.display();
    const sf::Image image = canvas.getTexture().copyToImage();
    for (unsigned y = 0; y < 64; ++y) {
        for (unsigned x = 0; x < 64; ++x) {
            ASSERT_EQ(image.getPixel(x, y).a, 0) << x << "," << y;
        }
    }
}

// Made without its pictures (as the game makes it before the first title
// frame), the duck reports nothing until they load: reset() loads them when
// nothing did before, each missing file with its one line, and loading again
// adds nothing.
TEST_F(PlayerMissingAssetsTest, PicturesLaterReportEachMissingFileOnceWhenLoaded) {
    testing::internal::CaptureStderr();
    Player player(World(World::Width, World::Height), resources::PicturesLater{});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(player.getShownTexture(), nullptr);

    // One capture spans both calls, so a second round of loading would show up as repeated lines.
    testing::internal::CaptureStderr();
    player.reset();
    player.loadPictures();
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        "Failed to load texture: assets/sprites/Duck/Sprites/Idle/Idle 001.png\n"
        "Failed to load texture: assets/sprites/Duck/Sprites/Walking-Running/Walking 001.png\n"
        "Failed to load texture: assets/sprites/Duck/Sprites/Walking-Running/Running 001.png\n"
        "Failed to load texture: assets/sprites/Duck/Sprites/Jumping/Jumping 001.png\n"
        "Failed to load fog texture\n"
        "Failed to load dead duck texture\n");
}

}  // namespace
