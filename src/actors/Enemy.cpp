// Enemy types, their sheets and looks, and the small operations of combat.
#include "actors/Enemy.hpp"

#include "app/Assets.hpp"
#include "app/Flashes.hpp"
#include "app/Resources.hpp"
#include "app/World.hpp"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <cmath>
#include <string>

const std::array<Enemy::BossSheet, 3> Enemy::kBossSheets = {{
    {assets::kBossSheets[0], 376, 500, 2, 120.f},
    {assets::kBossSheets[1], 459, 507, 8, 120.f},
    {assets::kBossSheets[2], 64, 64, 7, 110.f},
}};

const std::array<const char*, 4> Enemy::kBossNames = {"King Chomp", "Sarlacc", "Boulder", "???"};

const std::array<sf::IntRect, 6> Enemy::kSlimeFrames = {{
    {0, 0, 208, 159},
    {212, 0, 420, 159},
    {636, 0, 420, 159},
    {1060, 0, 420, 159},
    {1484, 0, 420, 159},
    {1908, 0, 212, 159},
}};

namespace {

// Where a type's pictures come from and how its sprite is refreshed.
enum class Sheet { Skeleton, Bat, Slime };
enum class Look { Walker, Flyer, Slime, Boss };

// Everything that differs between the types, one row per type.
struct TypeInfo {
    int hitPoints;
    Sheet sheet;
    sf::IntRect firstFrame;
    sf::Vector2f origin;
    float scale;
    sf::Color initialTint;
    sf::Color chaseTint;
    sf::Color calmTint;
    Look look;
    bool flies;       // crosses walls and water
    bool takesRoles;  // gets an attacker or flank role near the player
};

// A row of the skeleton sheet.
struct Clip {
    int frames;
    float frameTime;
    int row;
};

// clang-format off
const std::array<TypeInfo, Enemy::kTypeCount> kTypes = {{
    // hp  sheet            first frame        origin          scale  tint at birth        chasing              calm                 look          flies  roles
    {1,  Sheet::Skeleton, {0, 2, 16, 16},    {8.f, 16.f},    4.f,   sf::Color::White,     {255, 235, 235},     {175, 175, 175},     Look::Walker, false, true},
    {3,  Sheet::Skeleton, {0, 2, 16, 16},    {8.f, 16.f},    4.f,   {240, 120, 55},       {255, 140, 60},      {225, 110, 50},      Look::Walker, false, true},
    {1,  Sheet::Bat,      {0, 0, 32, 32},    {16.f, 16.f},   2.5f,  sf::Color::White,     {255, 240, 240},     {200, 200, 210},     Look::Flyer,  true,  true},
    {8,  Sheet::Slime,    {0, 0, 208, 159},  {104.f, 159.f}, 0.34f, sf::Color::White,     {200, 255, 210},     {150, 220, 160},     Look::Slime,  false, false},
    {30, Sheet::Skeleton, {0, 2, 16, 16},    {8.f, 16.f},    4.f,   sf::Color::White,     sf::Color::White,    sf::Color::White,    Look::Boss,   false, false},
}};

// The three clips of the skeleton sheet, by animState: idle, walk, attack.
const std::array<Clip, 3> kClips = {{
    {4, 0.3f,  2},
    {5, 0.09f, 92},
    {4, 0.08f, 20},
}};
// clang-format on

const TypeInfo& info(Enemy::Type type) { return kTypes[static_cast<int>(type)]; }

// One process-wide texture per sheet, made and loaded on first use.
std::shared_ptr<sf::Texture> cachedSheet(std::shared_ptr<sf::Texture>& slot, const char* relative,
                                         const std::string& failLine) {
    if (!slot) {
        slot = std::make_shared<sf::Texture>();
        resources::load(*slot, relative, failLine);
    }
    return slot;
}

std::shared_ptr<sf::Texture> sheetOf(Sheet sheet) {
    switch (sheet) {
    case Sheet::Bat: return Enemy::loadBatSheet();
    case Sheet::Slime: return Enemy::loadSlimeSheet();
    case Sheet::Skeleton: break;
    }
    return Enemy::loadSheet();
}

}  // namespace

std::shared_ptr<sf::Texture> Enemy::loadSheet() {
    static std::shared_ptr<sf::Texture> sheet;
    return cachedSheet(sheet, assets::kSkeletonSheet, "Failed to load skeleton texture\n");
}

std::shared_ptr<sf::Texture> Enemy::loadBatSheet() {
    static std::shared_ptr<sf::Texture> sheet;
    return cachedSheet(sheet, assets::kBatSheet, "Failed to load bat texture\n");
}

std::shared_ptr<sf::Texture> Enemy::loadSlimeSheet() {
    static std::shared_ptr<sf::Texture> sheet;
    return cachedSheet(sheet, assets::kSlimeSheet, "Failed to load slime texture\n");
}

std::shared_ptr<sf::Texture> Enemy::loadBossSheet(int index) {
    static std::array<std::shared_ptr<sf::Texture>, 3> sheets;
    if (index < 0 || index >= static_cast<int>(sheets.size())) index = 0;
    const char* path = kBossSheets[index].path;
    return cachedSheet(sheets[index], path,
                       std::string("Failed to load boss texture ") + path + "\n");
}

sf::Vector2f Enemy::clampToWorld(sf::Vector2f p) { return World::clampInside(p, kHalfBody); }

Enemy::Enemy(Type kind, sf::Vector2f at)
    : type(kind), hp(info(kind).hitPoints), maxHp(hp), position(at),
      orbitSign(at.x + at.y < World::Width / 2.f ? -1 : 1) {
    const TypeInfo& look = info(type);
    texture = sheetOf(look.sheet);
    sprite.setTexture(*texture);
    sprite.setTextureRect(look.firstFrame);
    sprite.setOrigin(look.origin);
    sprite.setScale(look.scale, look.scale);
    sprite.setPosition(position);
    sprite.setColor(look.initialTint);
}

void Enemy::setBossSheet(int index) {
    if (type != Type::Boss) return;
    if (index < 0 || index >= static_cast<int>(kBossSheets.size())) index = 0;
    const BossSheet& sheet = kBossSheets[index];
    bossSheet = index;
    bossLabel = kBossNames[index];
    texture = loadBossSheet(index);
    sprite.setTexture(*texture);
    sprite.setTextureRect({0, 0, sheet.frameWidth, sheet.frameHeight});
    sprite.setOrigin(sheet.frameWidth / 2.f, sheet.frameHeight / 2.f);
    frameCount = sheet.frameCount;
    // A new sheet starts its walk cycle from the beginning.
    frame = 0;
    frameTimer = 0.f;
    spriteScale = sheet.screenHeight / static_cast<float>(sheet.frameHeight);
    sprite.setScale(spriteScale, spriteScale);
    sprite.setPosition(position);
}

// A hit flashes the enemy white; an enemy about to strike stands in a warm
// outline that reads on every ground.
void Enemy::draw(sf::RenderTarget& target) const {
    if (!alive) return;
    static const sf::Color kTellColour(255, 196, 40);
    if (hitFlashTimer > 0.f) {
        Flashes::drawHitFlash(target, sprite, sf::Color::White, 1.f);
    } else if (strikeTell) {
        Flashes::drawOutlined(target, sprite, kTellColour, 3.f);
    } else {
        target.draw(sprite);
    }
}

sf::FloatRect Enemy::getCollisionBox() const {
    return {position.x - kHalfBody, position.y - kHalfBody, 2.f * kHalfBody, 2.f * kHalfBody};
}

void Enemy::setPosition(sf::Vector2f p) {
    position = clampToWorld(p);
    sprite.setPosition(position);
}

bool Enemy::isFlying() const { return info(type).flies; }

bool Enemy::takesRoles() const { return info(type).takesRoles; }

void Enemy::setMaxHp(int hitPoints) {
    maxHp = std::max(1, hitPoints);
    hp = std::min(hp, maxHp);
}

void Enemy::setStrikeWindUp(float seconds, float recovery) {
    windUp = std::max(seconds, 0.f);
    missRecovery = std::max(recovery, 0.f);
}

void Enemy::takeHit() {
    asleep = false;
    hitFlashTimer = kHitFlashTime;
    hp -= 1;
    if (hp <= 0) alive = false;
}

void Enemy::knockback(sf::Vector2f from, float distance) {
    const sf::Vector2f away = position - from;
    const float d = std::sqrt(away.x * away.x + away.y * away.y);
    if (d > 0.001f) setPosition(position + away / d * distance);
}

// ---------------------------------------------------------------------------
// Appearance, refreshed at the end of every update

void Enemy::updateLooks(float dt) {
    const TypeInfo& look = info(type);
    switch (look.look) {
    case Look::Walker:
    case Look::Flyer: {
        const int wanted = attackAnimTimer > 0.f ? 2 : moving ? 1 : 0;
        if (wanted != animState) {
            animState = wanted;
            frame = 0;
            frameTimer = 0.f;
        }
        const Clip& clip = kClips[animState];
        frameTimer += dt;
        if (frameTimer >= clip.frameTime) {
            frameTimer = 0.f;
            frame = (frame + 1) % clip.frames;
        }
        if (look.look == Look::Walker && strikeTell && animState != 2) {
            // The wind-up: the club drawn back, the first frame of the strike.
            sprite.setTextureRect({0, kClips[2].row, 16, 16});
        } else if (look.look == Look::Walker) {
            // 16-pixel frames spaced 18 pixels apart on the skeleton sheet.
            sprite.setTextureRect({static_cast<int>(frame * 18), clip.row, 16, 16});
        } else {
            // The bat flaps through the same four frames whatever it does.
            sprite.setTextureRect({(frame % 4) * 32, 0, 32, 32});
        }
        sprite.setScale(facingRight ? look.scale : -look.scale, look.scale);
        sprite.setPosition(position);
        sprite.setColor(chasing ? look.chaseTint : look.calmTint);
        break;
    }
    case Look::Slime: {
        facingRight = toPlayer.x >= 0.f;
        sprite.setColor(chasing ? look.chaseTint : look.calmTint);
        frameTimer += dt;
        if (frameTimer >= 0.1f) {
            frameTimer = 0.f;
            frame = (frame + 1) % static_cast<int>(kSlimeFrames.size());
        }
        const sf::IntRect& rect = kSlimeFrames[frame];
        sprite.setTextureRect(rect);
        sprite.setOrigin(rect.width / 2.f, static_cast<float>(rect.height));
        sprite.setPosition(position);
        sprite.setScale(facingRight ? look.scale : -look.scale, look.scale);
        break;
    }
    case Look::Boss: {
        if (bossSheet < 0) return;
        const BossSheet& sheet = kBossSheets[bossSheet];
        frameTimer += dt;
        if (frameTimer >= 0.12f) {
            frameTimer = 0.f;
            frame = (frame + 1) % frameCount;
        }
        sprite.setTextureRect({frame * sheet.frameWidth, 0, sheet.frameWidth, sheet.frameHeight});
        sprite.setPosition(position);
        // The boss pictures look left, the other sheets right.
        sprite.setScale(facingRight ? -spriteScale : spriteScale, spriteScale);
        break;
    }
    }
}
