/*
 * Holds the duck's state, moves it and draws it. Calls such as tryStartDash(), setCrouchInput()
 * and takeDamage() set flags and timers; update() counts the timers down, turns steering into a
 * new position, picks the animation state and puts its frame on the sprite. `position` is the
 * point on the ground under the duck, and the collision boxes, muzzle, hop and shadow are measured
 * from it. draw() works on a copy of the sprite, so the hop, the squash and the colours last for
 * one picture and change nothing update() relies on.
 */
#include "actors/Player.hpp"

#include "actors/PlayInput.hpp"
#include "app/Assets.hpp"
#include "app/Flashes.hpp"
#include "app/Resources.hpp"
#include "app/VectorMath.hpp"
#include "app/World.hpp"
#include "audio/SoundManager.hpp"
#include "world/TileMap.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <cmath>

namespace {

// The duck in fog form: pale and mostly transparent.
const sf::Color kFogDuckColor(230, 255, 240, 90);
// The fog puff drawn under the duck in fog form.
const sf::Color kFogPuffColor(200, 255, 220, 235);

const sf::Vector2f kSpriteOrigin(48.f, 96.f);

// The hurt duck flashes solid red, which reads on grass, sand and stone
// alike.
const sf::Color kHurtFlashColor(235, 40, 40);

using assets::path;
using vecmath::length;
using vecmath::withLength;

// How far the steering asks the duck to go: keys always full speed (a
// diagonal pair of keys too), a stick in proportion to its tilt.
float steeringTilt(sf::Vector2f input) { return std::min(1.f, length(input)); }

int floorTile(float v) {
    // Floor before the cast, because a cast alone cuts towards zero: just left of the map, -0.5
    // tiles has to give -1, not 0.
    return static_cast<int>(std::floor(v / static_cast<float>(TileMap::kTileSize)));
}

}  // namespace

Player::Player(const World& world) : Player(world, resources::PicturesLater{}) { loadPictures(); }

Player::Player(const World& /*world*/, resources::PicturesLater) {
    position = {World::Width / 2.f, World::Height / 2.f};
    sprite->setOrigin(kSpriteOrigin);
    sprite->setPosition(position);
}

void Player::loadPictures() {
    if (picturesLoaded) return;
    picturesLoaded = true;
    loadDefaultSkin();
    resources::load(fogTexture, assets::kFog, "Failed to load fog texture\n");
    resources::load(deadTexture, assets::kDuckDead, "Failed to load dead duck texture\n");
}

void Player::reset() {
    maxHearts = kStartHearts;
    health = static_cast<float>(kStartHearts);
    setPosition({World::Width / 2.f, World::Height / 2.f});
    hopTimer = 0.f;
    speedTimer = 0.f;
    invulnTimer = 0.f;
    hurtTimer = 0.f;
    facingRight = true;
    jumpBlocked = false;
    hopKeyHeld = false;
    dashing = false;
    dashHitUsed = false;
    fog = false;
    fogTimer = 0.f;
    crouching = false;
    crouchCooldown = 0.f;
    velocity = {0.f, 0.f};
    weapon = Weapon::Shotgun;
    ammo = 0;
    dashDir = {1.f, 0.f};
    dashTimer = 0.f;
    dashCooldown = 0.f;
    if (picturesLoaded) loadDefaultSkin();
    else loadPictures();
}

// ---------------------------------------------------------------------------
// Position and body

void Player::setPosition(sf::Vector2f p) {
    position = p;
    sprite->setPosition(position);
}

sf::FloatRect Player::collisionBoxAt(const sf::Vector2f& p) const {
    return {p.x - boxWidth / 2.f, p.y - boxHeight, boxWidth, boxHeight};
}

sf::FloatRect Player::getDuckedCollisionBox() const {
    // The same ground line as the full box, but a fixed 44 by 20 whatever boxWidth and boxHeight
    // are.
    return {position.x - 22.f, position.y - 20.f, 44.f, 20.f};
}

bool Player::boxCollides(const TileMap& map, const sf::Vector2f& p) const {
    return boxCollidesMoving(map, p, {0.f, 0.f});
}

// Tests the tiles the box covers. With a zero `dir`, a right or bottom edge that just touches a
// border counts as covering the next tile. Example with a direction: a right edge exactly on the
// border between columns 4 and 5 gives col1 = 5, and moving left or straight down lowers it to 4,
// while moving right keeps 5 and can be blocked. The left and top edges need no such step, since
// floor already puts them in the tile on the body's side.
bool Player::boxCollidesMoving(const TileMap& map, const sf::Vector2f& p,
                               const sf::Vector2f& dir) const {
    const sf::FloatRect box = collisionBoxAt(p);
    const float right = box.left + boxWidth;
    const float bottom = box.top + boxHeight;
    const int col0 = floorTile(box.left);
    int col1 = floorTile(right);
    const int row0 = floorTile(box.top);
    int row1 = floorTile(bottom);
    // Walking leaves the box flush with a wall below or to the right, its edge
    // exactly on the tile border. A body running along that wall, or away
    // from it, only touches it: the tile past the border does not stop it.
    const float tile = static_cast<float>(TileMap::kTileSize);
    if (dir.x != 0.f || dir.y != 0.f) {
        if (dir.x <= 0.f && right == static_cast<float>(col1) * tile) --col1;
        if (dir.y <= 0.f && bottom == static_cast<float>(row1) * tile) --row1;
    }
    for (int row = row0; row <= row1; ++row) {
        for (int col = col0; col <= col1; ++col) {
            if (map.isSolid(col, row)) {
                return true;
            }
        }
    }
    return false;
}

sf::Vector2f Player::getMuzzle() const {
    return position + sf::Vector2f(facingRight ? 55.f : -55.f, -38.f);
}

sf::Vector2f Player::clampToMargin(sf::Vector2f p) const {
    return {World::clampAxis(p.x, kMargin, World::Width - kMargin),
            World::clampAxis(p.y, kMargin, World::Height - kMargin)};
}

// ---------------------------------------------------------------------------
// Crouch, hop and dash

bool Player::setCrouchInput(bool held) {
    // Each call without the input refills the cooldown, so the next crouch starts only after the
    // input has been held until update() has run the cooldown out.
    if (!held) {
        crouching = false;
        crouchCooldown = kCrouchDelay;
        return false;
    }
    // The locked, fog and dash tests further down bar a new crouch; one already begun goes on
    // while the input is held.
    if (crouching) {
        return true;
    }
    if (crouchCooldown > 0.f) {
        return false;
    }
    if (locked || fog || dashing) {
        return false;
    }
    crouching = true;
    crouchCooldown = kCrouchDelay;
    return true;
}

float Player::hopOffset() const {
    if (hopTimer <= 0.f) {
        return 0.f;
    }
    // kJumpDuration - hopTimer is the time since take-off, so the offset starts at 0 there. It
    // shifts the drawing alone: position, and with it the collision box, stays on the ground.
    return kJumpHeight * std::sin((kJumpDuration - hopTimer) * 2.f * kHopPi);
}

void Player::tryStartDash() {
    if (locked || dashing || dashCooldown > 0.f || fog) {
        return;
    }
    sf::Vector2f dir = PlayInput::steering();
    if (dir.x == 0.f && dir.y == 0.f) {
        dir = {facingRight ? 1.f : -1.f, 0.f};
    }
    dir = withLength(dir, 1.f);
    dashing = true;
    dashHitUsed = false;
    dashTimer = kDashDuration;
    dashCooldown = kDashCooldown;
    dashDir = dir;
    SoundManager::instance()->play(SoundManager::Sound::Dash);
}

bool Player::takeDashHit() {
    // The first call during a dash claims its single hit; later calls get false until
    // tryStartDash() begins a new dash.
    if (!dashing || dashHitUsed) {
        return false;
    }
    dashHitUsed = true;
    return true;
}

// ---------------------------------------------------------------------------
// Health

bool Player::takeDamage(float amount) {
    // Any one of these turns the hit away, and false tells the caller that no health was lost and
    // no new grace began.
    if (locked || invulnTimer > 0.f || dashing || hurtTimer > 0.f || fog) {
        return false;
    }
    health = std::min(static_cast<float>(maxHearts), std::max(0.f, health - amount));
    hurtTimer = kHurtGrace;
    return true;
}

void Player::heal(float amount) {
    health = std::min(static_cast<float>(maxHearts), std::max(0.f, health + amount));
}

void Player::restoreHearts(int hearts, int maximum) {
    // The maximum has to be settled first, because the hearts are clamped to it. The floor of 1
    // means that restoring 0 hearts gives one.
    maxHearts = std::clamp(maximum, kStartHearts, kMaxHeartLimit);
    health = static_cast<float>(std::clamp(hearts, 1, maxHearts));
}

void Player::addHeart() {
    // At the limit nothing happens, not even a heal; below it the new heart comes filled, so
    // health rises by one along with the maximum.
    if (maxHearts > kMaxHeartLimit - 1) {
        return;
    }
    maxHearts += 1;
    health = std::min(static_cast<float>(maxHearts), health + 1.f);
}

// ---------------------------------------------------------------------------
// Timed effects and the shotgun

void Player::setSpeedBoost(float seconds) { speedTimer = std::max(speedTimer, seconds); }

// The longer time wins and times do not add up: with 5 seconds left, a grant of 2 changes nothing
// and one of 8 gives 8.
void Player::setInvulnerable(float seconds) { invulnTimer = std::max(invulnTimer, seconds); }

void Player::setFog(bool on) {
    fog = on;
    if (on) {
        fogTimer = fogDuration;
    }
}

void Player::setFogDuration(float seconds) {
    fogDuration = seconds;
    if (fog) {
        // A fog already running starts over with the new length; the time already spent is not
        // taken off.
        fogTimer = seconds;
    }
}

void Player::setAmmo(int n) { ammo = std::max(0, n); }

bool Player::tryConsumeAmmo() {
    if (ammo <= 0) {
        return false;
    }
    --ammo;
    return true;
}

void Player::applyRecoil(float strength) {
    // Shots in quick succession do not add up: the stronger push is kept, while the tilt starts
    // again in full.
    recoilSpeed = std::max(recoilSpeed, strength);
    recoilTilt = kRecoilTilt;
}

// ---------------------------------------------------------------------------
// Frame

void Player::update(float dt, const TileMap& map) {
    // 1. Timers run whether or not the duck is locked.
    if (hopTimer > 0.f) {
        hopTimer -= dt;
    }
    dashCooldown = std::max(0.f, dashCooldown - dt);
    crouchCooldown = std::max(0.f, crouchCooldown - dt);
    speedTimer = std::max(0.f, speedTimer - dt);
    invulnTimer = std::max(0.f, invulnTimer - dt);
    hurtTimer = std::max(0.f, hurtTimer - dt);
    recoilTilt = std::max(0.f, recoilTilt - kRecoilTiltFall * dt);
    if (fog) {
        fogTimer -= dt;
        if (fogTimer <= 0.f) {
            fog = false;
            fogTimer = 0.f;
        }
    }

    // 2. A dash whose time is up ends before anything moves.
    if (dashing) {
        dashTimer -= dt;
        if (dashTimer <= 0.f) {
            dashing = false;
        }
    }

    AnimState next = AnimState::Idle;
    if (locked) {
        // 3. Nothing moves, no hop starts, knock-back waits.
        moving = false;
        if (fog) {
            next = AnimState::Idle;
        } else if (dashing) {
            next = AnimState::Run;
        } else if (hopTimer > 0.f) {
            next = AnimState::Jump;
        }
    } else {
        // 4. Steering input.
        const sf::Vector2f input = PlayInput::steering();
        const bool hasInput = input.x != 0.f || input.y != 0.f;
        const bool sprint = PlayInput::active(Controls::Action::Sprint);
        moving = hasInput;

        // 5. Movement.
        if (fog) {
            if (hasInput) {
                // Fog sets position straight from the input, with no speeding up or braking and
                // without a tile test, so the margin is its only limit here.
                position = clampToMargin(position +
                                         withLength(input, kFogSpeed * steeringTilt(input)) * dt);
            }
        } else if (dashing) {
            // The frame's distance is walked in pieces of at most kDashStep, testing tiles at
            // each, so that a long frame is not one big leap over a wall. A blocked piece ends the
            // dash at the last free spot.
            float remaining = kDashSpeed * dt;
            while (remaining > 0.f && dashing) {
                const float step = std::min(kDashStep, remaining);
                const sf::Vector2f candidate = clampToMargin(position + dashDir * step);
                if (boxCollidesMoving(map, candidate, dashDir)) {
                    dashing = false;
                    break;
                }
                position = candidate;
                if (dashDir.x > 0.f) {
                    facingRight = true;
                } else if (dashDir.x < 0.f) {
                    facingRight = false;
                }
                remaining -= step;
            }
        } else {
            float top = sprint ? kSprintSpeed : kWalkSpeed;
            if (crouching) {
                top *= kCrouchFactor;
            }
            if (speedTimer > 0.f) {
                top *= kSpeedBoostFactor;
            }
            if (hasInput) {
                // withLength() keeps the direction and sets the speed: two keys give (1, 1), whose
                // length of about 1.41 is capped to a tilt of 1, so a diagonal is no faster than a
                // straight line.
                const sf::Vector2f target = withLength(input, top * steeringTilt(input));
                const float speed = length(velocity);
                // A negative dot product means the duck is still moving against the new direction.
                // Braking comes first, on top of the acceleration below, so turning back is
                // quicker than the acceleration alone would allow.
                if (speed > 0.f && vecmath::dot(target, velocity) < 0.f) {
                    velocity = withLength(velocity, std::max(0.f, speed - kBraking * dt));
                }
                sf::Vector2f dv = target - velocity;
                const float maxChange = kAcceleration * dt;
                // The change is capped for this frame; once the gap is no larger than the cap it
                // is closed fully, so the velocity does not overshoot the target.
                if (length(dv) > maxChange) {
                    dv = withLength(dv, maxChange);
                }
                velocity += dv;
            } else {
                const float speed = length(velocity);
                if (speed > 0.f) {
                    const float s = speed - kBraking * dt;
                    if (s <= 0.f) {
                        velocity = {0.f, 0.f};
                    } else {
                        velocity = withLength(velocity, s);
                        if (s < kStopSpeed) {
                            velocity = {0.f, 0.f};
                        }
                    }
                }
            }
            position = clampToMargin(position + velocity * dt);
            // The duck counts as moving while it still slides after the input ends, so the walk
            // clip runs on and draw() holds back the recoil tilt until it is nearly still.
            moving = hasInput || vecmath::lengthSquared(velocity) > kMovingSpeed * kMovingSpeed;
        }

        // 6. Facing follows A and D (or a sideways stick); both keys together
        // face left.
        if (PlayInput::sideways()) {
            facingRight = input.x > 0.f;
        }

        // 7. Knock-back pushes away from the muzzle.
        if (recoilSpeed > 0.f) {
            position.x += (facingRight ? -recoilSpeed : recoilSpeed) * dt;
            position.x = World::clampAxis(position.x, kMargin, World::Width - kMargin);
            // The lower bound of 0 matters on a long frame, where 1 - kRecoilDecay * dt would go
            // negative and turn the push round. Shrinking by a factor only creeps towards zero,
            // hence the cut-off below.
            recoilSpeed *= std::max(0.f, 1.f - kRecoilDecay * dt);
            if (recoilSpeed < kRecoilStopSpeed) {
                recoilSpeed = 0.f;
            }
        }

        // 8. One hop per press of Space (or the hop button).
        const bool space = PlayInput::held(Controls::Action::Hop);
        if (space && !hopKeyHeld && hopTimer <= 0.f && !jumpBlocked && !fog) {
            hopTimer = kJumpDuration;
            SoundManager::instance()->play(SoundManager::Sound::Hop);
        }
        // Stored even when the hop was refused, so a key kept down through a hop, a block or the
        // fog starts nothing afterwards and has to be pressed again.
        hopKeyHeld = space;

        // 9. Animation state.
        if (fog) {
            next = hasInput ? AnimState::Run : AnimState::Idle;
        } else if (dashing) {
            next = AnimState::Run;
        } else if (hopTimer > 0.f) {
            next = AnimState::Jump;
        } else if (moving) {
            next = sprint ? AnimState::Run : AnimState::Walk;
        }
    }

    // 10. Advance the clip and put the frame on the sprite.
    animation.play(next);
    animation.update(dt);
    showCurrentFrame();
    sprite->setPosition(position);
    sprite->setScale(facingRight ? 1.f : -1.f, 1.f);
}

// ---------------------------------------------------------------------------
// Skins

void Player::holdShownFrame() {
    const sf::Texture* shown = sprite->getTexture();
    if (shown == nullptr || shown == heldFrame.get()) {
        return;
    }
    // Keep a copy of the frame on show so that the sprite never points at a
    // frame the animation is about to free.
    auto copy = std::make_unique<sf::Texture>(*shown);
    sprite->setTexture(*copy, true);
    // Moving the pointer hands over ownership without moving the texture itself, so the sprite's
    // pointer stays good.
    heldFrame = std::move(copy);
}

void Player::showCurrentFrame() {
    if (const sf::Texture* current = animation.getTexture()) {
        sprite->setTexture(*current, true);
        // Freed only now that the sprite points at the animation's frame. Without a frame, the
        // sprite stays on the held copy.
        heldFrame.reset();
    }
}

void Player::loadDefaultSkin() {
    gunHeld = false;
    skinFolder.clear();
    // The order matters: hold the shown frame, free the old clips, load the new ones, then show
    // the first of them.
    holdShownFrame();
    animation.clear();
    animation.load(AnimState::Idle, {path(assets::kDuckIdle1), path(assets::kDuckIdle2)}, 0.5f,
                   true);
    animation.load(AnimState::Walk, {path(assets::kDuckWalk1), path(assets::kDuckWalk2)}, 0.12f,
                   true);
    animation.load(AnimState::Run, {path(assets::kDuckRun1), path(assets::kDuckRun2)}, 0.08f, true);
    animation.load(AnimState::Jump, {path(assets::kDuckJump)}, 0.5f, false);
    animation.play(AnimState::Idle);
    showCurrentFrame();
}

void Player::setSkin(const std::string& folder) {
    skinFolder = folder;
    holdShownFrame();
    animation.clear();
    const std::string dir = path(folder) + "/";
    animation.load(AnimState::Idle, {dir + "Idle_m 001.png", dir + "Idle_m 002.png"}, 0.5f, true);
    animation.load(AnimState::Walk, {dir + "Walking_m 001.png", dir + "Walking_m 002.png"}, 0.12f,
                   true);
    animation.load(AnimState::Run, {dir + "Running_m 001.png", dir + "Running_m 002.png"}, 0.08f,
                   true);
    animation.load(AnimState::Jump, {dir + "Jumping_m 001.png"}, 0.5f, false);
    animation.play(AnimState::Idle);
    showCurrentFrame();
}

// Changes the idle clip alone; walking, running and hopping keep their pictures with the gun and
// without it.
void Player::setHasGun(bool gun) {
    gunHeld = gun;
    holdShownFrame();
    // A skin keeps its own look with the gun and without it (the desert
    // duck keeps its hat).
    if (!skinFolder.empty()) {
        const std::string dir = path(skinFolder) + "/";
        if (gun) {
            animation.setIdle({dir + "Idle_gun_m 001.png", dir + "Idle_gun_m 002.png"}, 0.5f, true);
        } else {
            animation.setIdle({dir + "Idle_m 001.png", dir + "Idle_m 002.png"}, 0.5f, true);
        }
    } else if (gun) {
        animation.setIdle({path(assets::kDuckGunIdle1), path(assets::kDuckGunIdle2)}, 0.5f, true);
    } else {
        animation.setIdle({path(assets::kDuckIdle1), path(assets::kDuckIdle2)}, 0.5f, true);
    }
    animation.play(AnimState::Idle);
    showCurrentFrame();
}

// ---------------------------------------------------------------------------
// Drawing

void Player::draw(sf::RenderTarget& target) const {
    if (sprite->getTexture() == nullptr) {
        return;
    }
    sf::Sprite duck = *sprite;
    const float h = hopOffset();
    if (hopTimer > 0.f) {
        duck.move(0.f, -h);
        if (!fog) drawHopShadow(target, h);
    }
    if (crouching) {
        const sf::FloatRect local = sprite->getLocalBounds();
        // The origin moves to the bottom centre so that the squash to 0.4 of the height pulls the
        // head down and leaves the feet in place.
        duck.setOrigin(local.width / 2.f, local.height);
        duck.setPosition(position.x, position.y - h);
        duck.setScale(facingRight ? 1.f : -1.f, 0.4f);
    }
    // Hurt: every other twelfth of a second of the grace after a hit, the
    // duck is a solid red flash (an outline with reduced flashes). Shielded
    // otherwise: the see-through blink.
    bool hurtFlash = false;
    if (hurtTimer > 0.f && !fog) {
        // The number of twelfths left decides: at 0.45 s, 5.4 becomes 5, odd, so red; at 0.40 s,
        // 4.8 becomes 4, even, so plain.
        hurtFlash = static_cast<long>(hurtTimer * 12.f) % 2 == 1;
    } else if (invulnTimer > 0.f) {
        const long phase = static_cast<long>(invulnTimer * 12.f);
        duck.setColor(sf::Color(255, 255, 255, phase % 2 == 1 ? 120 : 255));
    }
    if (fog) {
        duck.setColor(kFogDuckColor);
        const sf::Vector2u size = fogTexture.getSize();
        if (size.x > 0 && size.y > 0) {
            sf::Sprite puff(*fogTexture.get());
            puff.setOrigin(size.x / 2.f, size.y / 2.f);
            puff.setPosition(position.x, position.y - 40.f);
            // fogTimer serves as the clock, so the puff breathes between 0.558 and 0.682 of its
            // size as the time runs down.
            const float s = 0.62f * (1.f + 0.1f * std::sin(9.f * fogTimer));
            puff.setScale(facingRight ? s : -s, s);
            puff.setColor(kFogPuffColor);
            target.draw(puff);
        }
    }
    if (recoilTilt > 0.f && !moving) {
        duck.setRotation(facingRight ? recoilTilt : -recoilTilt);
    }
    if (hurtFlash) {
        Flashes::drawHitFlash(target, duck, kHurtFlashColor, 0.85f);
        return;
    }
    target.draw(duck);
}

// A hopping duck leaves its shadow on the ground, smaller and fainter the
// higher it is.
void Player::drawHopShadow(sf::RenderTarget& target, float height) const {
    // At half height the lift is 0.5, giving a radius of 24 * 0.825 = 19.8 and an opacity of 82;
    // at full height they are 15.6 and 55.
    const float lift = std::clamp(height / kJumpHeight, 0.f, 1.f);
    const float radius = 24.f * (1.f - 0.35f * lift);
    sf::CircleShape shadow(radius, 24);
    shadow.setOrigin(radius, radius);
    shadow.setScale(1.f, 0.4f);
    shadow.setPosition(position.x, position.y - 2.f);
    shadow.setFillColor(sf::Color(0, 0, 0, static_cast<sf::Uint8>(110.f * (1.f - 0.5f * lift))));
    target.draw(shadow);
}

void Player::drawDead(sf::RenderTarget& target) const {
    const sf::Vector2u size = deadTexture.getSize();
    if (size.x == 0) {
        return;
    }
    sf::Sprite body(*deadTexture.get());
    body.setOrigin(size.x / 2.f, size.y / 2.f);
    body.setScale(facingRight ? 1.f : -1.f, 1.f);
    body.setPosition(position);
    target.draw(body);
}
