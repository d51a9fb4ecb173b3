#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/System/Vector2.hpp>

#include <array>
#include <memory>
#include <vector>

namespace sf {
class RenderTarget;
class Texture;
}  // namespace sf

class Player;
class SpatialGrid;
class TileMap;

// One hostile creature of the level: a skeleton, a brute, a bat, a slime or
// the level's boss. A copyable value; the sprite sheets are shared by the
// whole process and loaded on first use.
//
// Enemy.cpp holds the types, looks and the small combat operations;
// EnemyBehaviour.cpp what an enemy does each frame (wandering, chasing,
// steering, striking); EnemyCoordination.cpp the pass that hands out the
// attacker and flank roles around the player.
class Enemy {
public:
    enum class Type : int { Skeleton = 0, Brute = 1, Bat = 2, Slime = 3, Boss = 4 };
    static constexpr int kTypeCount = 5;

    static constexpr float kChaseRadius = 380.f;
    static constexpr float kAttackRadius = 60.f;
    static constexpr float kFlankRadius = 110.f;
    static constexpr float kSpeed = 135.f;
    static constexpr float kSepRadius = 90.f;
    static constexpr float kSepStrength = 50.f;
    static constexpr float kDamage = 1.f;
    static constexpr float kAttackCooldown = 1.3f;
    static constexpr float kAttackAnimDuration = 0.35f;
    static constexpr float kRetreatTime = 0.3f;
    static constexpr float kRetreatSpeed = 220.f;
    static constexpr float kAwakenDuration = 3.f;
    static constexpr float kWanderRadius = 240.f;
    static constexpr float kWanderSpeed = 40.f;
    static constexpr float kSlimeFireRange = 480.f;
    static constexpr float kSlimeFireCooldown = 1.8f;

    // The boss has its own chase and strike.
    static constexpr float kBossSpeed = 170.f;
    static constexpr float kBossReach = 76.f;
    static constexpr float kBossSightRadius = 16.f;
    static constexpr float kBossAttackCooldown = 1.1f;

    // Half the side of the square body every type has; also the margin that
    // keeps an enemy inside the world.
    static constexpr float kHalfBody = 30.f;

    // A boss picture: one row of frames on its own sheet.
    struct BossSheet {
        const char* path;
        int frameWidth;
        int frameHeight;
        int frameCount;
        float screenHeight;
    };
    static const std::array<BossSheet, 3> kBossSheets;
    static const std::array<const char*, 4> kBossNames;
    static const std::array<sf::IntRect, 6> kSlimeFrames;

    Enemy(Type type, sf::Vector2f position);

    // The shared sheets, loaded at most once per process. A failed load is
    // reported once and leaves an empty texture in the cache.
    static std::shared_ptr<sf::Texture> loadSheet();
    static std::shared_ptr<sf::Texture> loadBatSheet();
    static std::shared_ptr<sf::Texture> loadSlimeSheet();
    static std::shared_ptr<sf::Texture> loadBossSheet(int index);

    // Boss only: picks sheet `index` (0..2; anything else counts as 0).
    void setBossSheet(int index);

    void draw(sf::RenderTarget& target) const;
    sf::FloatRect getCollisionBox() const;
    // Moves the feet to `p`, kept 30 px inside the world.
    void setPosition(sf::Vector2f p);
    // `p` kept 30 px inside the world (the middle of a world too small for it).
    static sf::Vector2f clampToWorld(sf::Vector2f p);

    Type getType() const { return type; }
    sf::Vector2f getPosition() const { return position; }
    bool isAlive() const { return alive; }
    bool isDead() const { return !alive; }
    int getHp() const { return hp; }
    int getMaxHp() const { return maxHp; }
    const char* bossName() const { return bossLabel; }
    int getBossSheet() const { return bossSheet; }
    bool isFlying() const;
    // Whether the coordination pass hands this type a role.
    bool takesRoles() const;
    sf::Vector2f getMuzzle() const { return {position.x, position.y - 28.f}; }

    // Combat. A hit (pellet or dash) also flashes the enemy white a moment.
    static constexpr float kHitFlashTime = 0.1f;
    void takeHit();
    void defeat() { alive = false; }
    // Fewer hit points from the start (a boss of a gentler way of playing).
    void setMaxHp(int hitPoints);
    // A strike that is wound up for `seconds` before it lands, and the wait
    // after a wind-up that the duck escaped (0: strikes land at once).
    void setStrikeWindUp(float seconds, float recovery);
    bool isWindingUp() const { return windUpLeft > 0.f; }
    // A sleeping enemy stands still and strikes nothing until it is woken
    // (its wave comes, the duck comes close, or it is hit); `wave` is the
    // wave it belongs to.
    void setAsleep(bool on) { asleep = on; }
    bool isAsleep() const { return asleep; }
    void setWave(int number) { wave = number; }
    int getWave() const { return wave; }
    void awaken() { awakenTimer = kAwakenDuration; }
    void markDashHit() { dashHit = true; }
    void resetDashHit() { dashHit = false; }
    bool wasDashHit() const { return dashHit; }
    // Pushes the enemy `distance` px straight away from `from` (nothing when
    // the two points coincide); walls are not consulted, see unwedge().
    void knockback(sf::Vector2f from, float distance);

    // One frame of behaviour, then the appearance update. `enemies` is the
    // list this enemy lives in and `grid` was built over it this frame.
    void update(const std::vector<Enemy>& enemies, Player& player, const TileMap& tileMap,
                const SpatialGrid& grid, float dt);
    // Chase-and-orbit steering plus separation, at most kSpeed px/s.
    sf::Vector2f computeSteer(sf::Vector2f toPlayer, float distance,
                              const std::vector<Enemy>& enemies, const SpatialGrid& grid) const;
    // Steering to the flank slot plus separation, at most kSpeed px/s.
    sf::Vector2f steerToSlot(sf::Vector2f playerPosition, const std::vector<Enemy>& enemies,
                             const SpatialGrid& grid) const;
    void addSeparation(sf::Vector2f& velocity, const std::vector<Enemy>& enemies,
                       const SpatialGrid& grid, float weight) const;
    void wander(const TileMap& tileMap, float dt);
    // Moves by `delta` against solid tiles, one axis at a time (bats fly).
    void moveAndCollide(sf::Vector2f delta, const TileMap& tileMap);
    // Steps out of a wall the shoves pushed the enemy into.
    void unwedge(const TileMap& tileMap);
    // The slime's decision to fire at `target`; true restarts its cooldown.
    // With a wind-up the first call that finds the duck in range starts it,
    // and the ball flies on the call after it has run out.
    bool wantsToShoot(sf::Vector2f target, const TileMap& tileMap);
    // A wound-up shot is dropped (the slime is not to fire now).
    void holdFire();

    // Roles around the player.
    void assignCoordination(bool attacker, float angle);
    void clearCoordination();
    bool hasRole() const { return hasSlot; }
    bool isAttacking() const { return isAttacker; }
    float getSlotAngle() const { return slotAngle; }
    // Hands out this frame's roles: the two nearest enemies within the chase
    // radius attack, the others take one of six flank slots around the
    // player. Slimes, bosses, the dead and the far get none.
    static void coordinate(std::vector<Enemy>& enemies, sf::Vector2f playerPosition);

    // Read-outs of the behaviour state (tests, debug views).
    sf::Vector2f getToPlayer() const { return toPlayer; }
    int getOrbitSign() const { return orbitSign; }
    bool isChasing() const { return chasing; }
    bool isMoving() const { return moving; }
    bool isFacingRight() const { return facingRight; }
    float getAttackCooldown() const { return attackCooldown; }
    float getAttackAnimTimer() const { return attackAnimTimer; }
    float getFireCooldown() const { return fireCooldown; }
    float getRetreatTimer() const { return retreatTimer; }
    float getAwakenTimer() const { return awakenTimer; }
    bool hasWanderGoal() const { return hasWanderTarget; }
    sf::Vector2f getWanderGoal() const { return wanderTarget; }
    int getFrame() const { return frame; }
    int getAnimState() const { return animState; }
    const sf::Sprite& getSprite() const { return sprite; }
    // Feedback: the hit flash still to run, and whether the enemy winds up
    // for a strike this frame (actors/StrikeTell.hpp).
    float getHitFlash() const { return hitFlashTimer; }
    bool showsStrikeTell() const { return strikeTell; }
    float getStrikeWindUp() const { return windUp; }
    const sf::Texture* getSheet() const { return texture.get(); }

private:
    void updateLooks(float dt);
    // What a strike does this frame: nothing (out of reach, out of sight or
    // cooling down), a wind-up that holds the enemy still, the blow itself,
    // or a wind-up that ended with the duck gone.
    enum class StrikeStep { None, WindingUp, Lands, Missed };
    StrikeStep strikeStep(float distance, float reach, float sightRadius, const Player& player,
                          const TileMap& tileMap, float dt);
    // Whether the strike to come shows this frame (after the behaviour).
    bool windsUp(const Player& player, const TileMap& tileMap) const;
    void updateBoss(float distance, Player& player, const TileMap& tileMap, float dt);
    void updateFighter(sf::Vector2f toPlayerVector, float distance,
                       const std::vector<Enemy>& enemies, Player& player, const TileMap& tileMap,
                       const SpatialGrid& grid, float dt);
    // Moves along a non-zero steering velocity and turns to it.
    void followSteer(sf::Vector2f steer, const TileMap& tileMap, float dt);

    Type type;
    int hp;
    int maxHp;
    sf::Vector2f position;
    sf::Vector2f toPlayer{0.f, 1.f};
    bool alive = true;
    int orbitSign;
    bool dashHit = false;
    int bossSheet = -1;
    const char* bossLabel = "";
    float spriteScale = 1.f;
    int frameCount = 4;
    float attackCooldown = 0.f;
    float attackAnimTimer = 0.f;
    float fireCooldown = 0.f;
    float retreatTimer = 0.f;
    float awakenTimer = 0.f;
    float wanderTimer = 0.f;
    sf::Vector2f wanderTarget;
    bool hasWanderTarget = false;
    bool chasing = false;
    bool moving = false;
    bool facingRight = true;
    bool hasSlot = false;
    bool isAttacker = false;
    float slotAngle = 0.f;
    int animState = 0;
    int frame = 0;
    float frameTimer = 0.f;
    float hitFlashTimer = 0.f;
    bool strikeTell = false;
    float windUp = 0.f;
    float windUpLeft = 0.f;
    float missRecovery = 0.f;
    bool shotDue = false;
    bool asleep = false;
    int wave = 0;
    std::shared_ptr<sf::Texture> texture;
    sf::Sprite sprite;
};
