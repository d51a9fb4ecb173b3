#pragma once

#include "actors/Animation.hpp"
#include "actors/FrameSprite.hpp"
#include "app/Resources.hpp"
#include "world/LazyTexture.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>

#include <memory>
#include <string>
#include <vector>

namespace sf {
class RenderTarget;
}

class TileMap;
class World;

// The duck the user steers: position and facing, the movement model (walking,
// sprinting, crouching, hopping, dashing, knock-back, fog form), health in
// hearts, timed effects, the shotgun and its shells, and the duck's looks.
//
// A Player can be moved but not copied; its sprite only ever refers to a
// texture the player itself owns.
class Player {
public:
    enum class Weapon { Shotgun = 1 };

    static constexpr float kDashSpeed = 900.f;
    static constexpr float kDashDuration = 0.2f;
    static constexpr float kDashCooldown = 0.6f;
    static constexpr float kJumpHeight = 40.f;
    static constexpr float kJumpDuration = 0.5f;

    // Movement tuning.
    static constexpr float kWalkSpeed = 240.f;
    static constexpr float kSprintSpeed = 360.f;
    static constexpr float kCrouchFactor = 0.5f;
    static constexpr float kSpeedBoostFactor = 1.35f;
    static constexpr float kAcceleration = 2600.f;
    static constexpr float kBraking = 3200.f;
    static constexpr float kStopSpeed = 10.f;
    static constexpr float kMovingSpeed = 2.f;
    static constexpr float kFogSpeed = 420.f;
    static constexpr float kMargin = 16.f;
    static constexpr float kDashStep = 32.f;
    static constexpr float kRecoilDecay = 22.f;
    static constexpr float kRecoilStopSpeed = 1.f;
    static constexpr float kRecoilTilt = 14.f;
    static constexpr float kRecoilTiltFall = 90.f;
    static constexpr float kHurtGrace = 0.6f;
    static constexpr float kCrouchDelay = 0.7f;
    // The hop arc's own, shorter value of pi; the arc's heights depend on it.
    static constexpr float kHopPi = 3.14159f;
    static constexpr int kMaxHeartLimit = 10;
    // The hearts of a new run, full.
    static constexpr int kStartHearts = 5;

    explicit Player(const World& world);
    // Without its pictures: loadPictures() loads them, or reset() if nothing
    // did before.
    Player(const World& world, resources::PicturesLater);
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    Player(Player&& other) = default;
    Player& operator=(Player&& other) = default;
    ~Player() = default;

    void reset();
    // The duck's frames, the fog form and the dead duck, once.
    void loadPictures();

    // Position and body.
    sf::Vector2f getPosition() const { return position; }
    void setPosition(sf::Vector2f p);
    bool isFacingRight() const { return facingRight; }
    bool isMoving() const { return moving; }
    sf::FloatRect getCollisionBox() const { return collisionBoxAt(position); }
    sf::FloatRect collisionBoxAt(const sf::Vector2f& p) const;
    sf::FloatRect getDuckedCollisionBox() const;
    bool boxCollides(const TileMap& map, const sf::Vector2f& p) const;
    // The same test for a body moving along `dir`: an edge lying exactly on
    // the border of a wall below or to the right that it runs along (or moves
    // away from) is a touch, not a hit. A zero `dir` is the plain test.
    bool boxCollidesMoving(const TileMap& map, const sf::Vector2f& p,
                           const sf::Vector2f& dir) const;
    sf::Vector2f getMuzzle() const;
    sf::Vector2f getVelocity() const { return velocity; }

    // Set by the frame update every frame, before update().
    void setLocked(bool value) { locked = value; }
    bool isLocked() const { return locked; }
    void setJumpBlocked(bool value) { jumpBlocked = value; }
    bool isJumpBlocked() const { return jumpBlocked; }
    bool setCrouchInput(bool held);

    // Hop.
    bool isJumping() const { return hopTimer > 0.f; }
    // The hop input counts as already held: the next hop needs a fresh press
    // (a pad's A that has just confirmed a menu does not hop as well).
    void holdHop() { hopKeyHeld = true; }
    float hopOffset() const;
    float getHopTimer() const { return hopTimer; }

    // Crouch.
    bool isCrouching() const { return crouching; }
    float getCrouchCooldown() const { return crouchCooldown / kCrouchDelay; }

    // Dash.
    void tryStartDash();
    bool isDashing() const { return dashing; }
    sf::Vector2f getDashDir() const { return dashDir; }
    float getDashCooldown() const { return dashCooldown / kDashCooldown; }
    bool takeDashHit();

    // Health.
    float getHealth() const { return health; }
    int getMaxHearts() const { return maxHearts; }
    bool takeDamage(float amount);
    void heal(float amount);
    void addHeart();
    // The hearts a saved run brings back: the maximum within
    // [kStartHearts, kMaxHeartLimit], the health within [1, maximum].
    void restoreHearts(int hearts, int maximum);

    // Timed effects.
    void setSpeedBoost(float seconds);
    float getSpeedTimer() const { return speedTimer; }
    void setInvulnerable(float seconds);
    bool isInvulnerable() const { return invulnTimer > 0.f; }
    float getInvulnTimer() const { return invulnTimer; }
    float getHurtTimer() const { return hurtTimer; }
    void setFog(bool on);
    bool isFog() const { return fog; }
    float getFogTimer() const { return fogTimer; }
    void setFogDuration(float seconds);
    float getFogDuration() const { return fogDuration; }

    // Shotgun.
    bool hasGun() const { return gunHeld; }
    void setHasGun(bool gun);
    void setWeapon(Weapon w) { weapon = w; }
    Weapon getWeapon() const { return weapon; }
    void setAmmo(int n);
    int getAmmo() const { return ammo; }
    bool hasAmmo() const { return ammo > 0; }
    bool tryConsumeAmmo();
    void applyRecoil(float strength);
    float getRecoilTilt() const { return recoilTilt; }
    float getRecoilSpeed() const { return recoilSpeed; }

    // Frame.
    void update(float dt, const TileMap& map);
    void draw(sf::RenderTarget& target) const;
    void drawDead(sf::RenderTarget& target) const;
    // The shadow under a hop `height` pixels high.
    void drawHopShadow(sf::RenderTarget& target, float height) const;

    // Skins.
    void setSkin(const std::string& folder);
    void loadDefaultSkin();
    AnimState getAnimState() const { return animation.getState(); }
    const Animation& getAnimation() const { return animation; }
    // The frame the duck's sprite shows now, or nullptr.
    const sf::Texture* getShownTexture() const { return sprite->getTexture(); }

private:
    sf::Vector2f clampToMargin(sf::Vector2f p) const;
    // Run around every change of the animation's clips: the first keeps the
    // frame on show alive, the second puts the new current frame on the sprite.
    void holdShownFrame();
    void showCurrentFrame();

    int maxHearts = 5;
    float health = 5.f;
    float boxWidth = 60.f;
    float boxHeight = 60.f;
    Animation animation;
    // The frames live on the heap and keep their addresses when their owners
    // move, so a moved sprite still points at a live texture.
    FrameSprite sprite;
    LazyTexture fogTexture;
    LazyTexture deadTexture;
    bool picturesLoaded = false;
    sf::Vector2f position;
    bool facingRight = true;
    float hopTimer = 0.f;
    bool locked = false;
    bool jumpBlocked = false;
    bool hopKeyHeld = false;
    bool dashing = false;
    bool dashHitUsed = false;
    sf::Vector2f dashDir{1.f, 0.f};
    float dashTimer = 0.f;
    float dashCooldown = 0.f;
    float speedTimer = 0.f;
    float invulnTimer = 0.f;
    bool fog = false;
    float fogTimer = 0.f;
    float fogDuration = 7.f;
    bool gunHeld = false;
    Weapon weapon = Weapon::Shotgun;
    int ammo = 0;
    float hurtTimer = 0.f;
    bool crouching = false;
    float crouchCooldown = 0.f;
    float recoilSpeed = 0.f;
    float recoilTilt = 0.f;
    bool moving = false;
    sf::Vector2f velocity;
    // The skin folder in use (relative to the assets folder); empty for the
    // default skin.
    std::string skinFolder;
    // A copy of the frame on show while the clips are being replaced, so that
    // the sprite never refers to a texture that has been freed.
    std::unique_ptr<sf::Texture> heldFrame;
};
