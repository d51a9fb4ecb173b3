/*
 * Lays out and draws the play screen's status display from values handed in beforehand. The
 * setters only store numbers, except those behind the level, ammo, plant and enemy texts, which
 * also rebuild the string straight away; draw() then reads the stored state and changes nothing.
 * Small static functions work out the heart count, heartbeat, arrow and enemies line from their
 * arguments alone, and the drawing code turns their results into shapes. The font has to be loaded
 * before the texts are measured, so setUpTexts() loads it first.
 */
#include "ui/Hud.hpp"

#include "app/Assets.hpp"
#include "app/CrispText.hpp"
#include "app/Resources.hpp"
#include "app/TextLayout.hpp"
#include "app/VectorMath.hpp"

#include <SFML/Graphics/ConvexShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Heartbeat: two bumps of 0.12 s each second, the second 0.24 s after the first.
constexpr float kBeatLength = 0.12f;
constexpr float kSecondBeat = 0.24f;
// A beat swells a heart by at most 22 percent, to a scale factor of 1.22 at the middle of the
// bump.
constexpr float kBeatStrength = 0.22f;
constexpr float kBeatPi = 3.14159f;

constexpr float kHeartScale = 0.42f;
constexpr float kHeartSpacing = 38.f;
// The left edge of the first heart at rest, whereas kHeartY is the centre line of the row, because
// the sprite's origin is centred.
constexpr float kHeartLeft = 20.f;
constexpr float kHeartY = 20.f;

// Seconds of a fresh speed potion and ghost shield: a new effect fills its bar.
constexpr float kSpeedLength = 6.f;
constexpr float kShieldLength = 4.f;
constexpr float kBarWidth = 90.f;
constexpr float kBarHeight = 7.f;

// The arrow's origin keeps this far from the screen edges. Its tip reaches 15 pixels plus the
// outline, so it stays fully visible at any rotation.
constexpr float kArrowMargin = 40.f;

const sf::Color kPlantColour(180, 255, 150);
const sf::Color kAmmoColour(255, 230, 150);
const sf::Color kArrowColour(255, 220, 90);
const sf::Color kArrowEdge(20, 14, 4);
// An empty heart container: the heart's shape, dark and see-through.
const sf::Color kEmptyHeart(30, 20, 24, 190);
const sf::Color kEnemiesColour(255, 235, 225);

// The arrow, pointing up around its origin: a head with a tail behind it, so
// its direction reads even in a glance. The dark edge is drawn first, so the
// head and tail share one outline.
void drawArrowShape(sf::RenderTarget& target, sf::Vector2f position, float rotation) {
    sf::ConvexShape head(3);
    // Screen y grows downwards, so the point at y -15 is the tip. The base at y 1 overlaps the
    // tail, which starts at y 0, and leaves no gap between them.
    head.setPoint(0, {0.f, -15.f});
    head.setPoint(1, {13.f, 1.f});
    head.setPoint(2, {-13.f, 1.f});
    sf::RectangleShape tail({10.f, 14.f});
    tail.setOrigin(5.f, 0.f);
    tail.setPosition(0.f, 0.f);
    sf::Transform place;
    // SFML applies the last added step first: the shape turns around its own origin and is then
    // moved. Swapped, the position itself would be swung around the screen's corner.
    place.translate(position).rotate(rotation);
    // Both shapes are drawn 3 pixels larger in the edge colour, then both again in the fill
    // colour. Finishing one shape at a time would leave a dark line where they meet.
    for (const float edge : {3.f, 0.f}) {
        for (sf::Shape* shape : {static_cast<sf::Shape*>(&tail), static_cast<sf::Shape*>(&head)}) {
            shape->setOutlineThickness(edge);
            shape->setOutlineColor(kArrowEdge);
            shape->setFillColor(edge > 0.f ? kArrowEdge : kArrowColour);
            target.draw(*shape, place);
        }
    }
}

}  // namespace

Hud::Hud() {
    loadPictures();
    setUpTexts();
}

// The texts are ready for the setters at once. Until loadPictures() runs the textures are empty,
// so hearts and icons have no size and do not appear.
Hud::Hud(resources::PicturesLater) { setUpTexts(); }

void Hud::loadPictures() {
    resources::load(heartTexture, assets::kHeart, "Failed to load heart texture\n");
    resources::load(mushroomTexture, assets::kMushroom, "Failed to load mushroom texture\n");
    resources::load(weedTexture, assets::kWeedIcon, "Failed to load weed ui texture\n");
    resources::load(shotgunBulletTexture, assets::kShotgunBullet,
                    "Failed to load shotgun bullet texture\n");
    resources::load(pistolBulletTexture, assets::kPistolBullet,
                    "Failed to load pistol bullet texture\n");
}

void Hud::setUpTexts() {
    // The texts refer to this font member rather than holding a copy, so it must be loaded before
    // they are measured and must live as long as they do.
    resources::load(font, assets::kPixelFont, "Failed to load font\n");

    plantText = makeText(font, "", 16, kPlantColour);
    plantText.setPosition(68.f, 70.f);
    ammoText = makeText(font, "", 16, kAmmoColour);
    levelText = makeText(font, "", 16, sf::Color::White);
    enemiesText = makeText(font, "", 16, kEnemiesColour);
    modeLabel = makeText(font, "RELAXED", 8, sf::Color(120, 220, 90));
    // Gives the level label its string and both labels their places before any value is fed in. It
    // measures modeLabel, so it has to come after that text is made.
    setLevel(level);
}

void Hud::update(float newHealth, int newMaxHearts) {
    health = newHealth;
    maxHearts = newMaxHearts;
}

void Hud::setBuffs(float speed, float shield) {
    speedTimer = speed;
    shieldTimer = shield;
}

void Hud::setObjective(const sf::Vector2<float>& player, const sf::Vector2<float>& target) {
    playerWorld = player;
    objective = target;
}

void Hud::setLevel(int value) {
    level = value;
    levelText.setString("LEVEL " + std::to_string(value));
    // The text ends near x 1240 whatever its length.
    levelText.setPosition(1240.f - levelText.getLocalBounds().width, 16.f);
    // The way of playing left of it, on its middle line, clear of the shells
    // row.
    const sf::FloatRect label = levelText.getGlobalBounds();
    // Redone with each level, since a wider number pushes the label's left edge outwards. The 8 is
    // the small text's character size: beside a label 14 pixels high it starts (14 - 8) / 2 = 3
    // pixels lower.
    modeLabel.setPosition(label.left - 16.f - modeLabel.getLocalBounds().width,
                          label.top + (label.height - 8.f) * 0.5f);
}

void Hud::setAmmo(int rounds, bool gun, bool shotgun) {
    ammo = rounds;
    hasGun = gun;
    shotgunSelected = shotgun;
    ammoText.setString(gun ? std::to_string(rounds) : std::string());
    // Subtracting the width makes 8 and 12 both end near x 1252. Without a gun draw() skips the
    // ammo part, so the old place may stay.
    if (gun) ammoText.setPosition(1252.f - ammoText.getLocalBounds().width, 52.f);
}

void Hud::setPlantProgress(int collected, int total) {
    plantsCollected = collected;
    plantsTotal = total;
    plantText.setString(std::to_string(collected) + " / " + std::to_string(total));
}

void Hud::setEnemiesLeft(int count, bool allPlantsCollected, bool bossBarShown) {
    enemiesPlace = enemiesLeftPlace(count, allPlantsCollected, bossBarShown);
    // The old string and place stay behind while hidden; draw() checks enemiesPlace and does not
    // show them.
    if (enemiesPlace == EnemiesLeftPlace::Hidden) return;
    enemiesText.setString("ENEMIES LEFT " + std::to_string(count));
    // The origin depends on the text's width, so it is set again after the string changes and
    // before the line is placed.
    centreOrigin(enemiesText);
    enemiesText.setPosition(enemiesLeftCentre(enemiesPlace));
}

Hud::EnemiesLeftPlace Hud::enemiesLeftPlace(int count, bool allPlantsCollected, bool bossBarShown) {
    if (!allPlantsCollected || count <= 0) return EnemiesLeftPlace::Hidden;
    return bossBarShown ? EnemiesLeftPlace::UnderBossBar : EnemiesLeftPlace::InBossBarsPlace;
}

sf::Vector2f Hud::enemiesLeftCentre(EnemiesLeftPlace place) {
    // The boss bar spans y 26 to 40 (42 with its outline), under the boss's
    // name at y 14.
    return place == EnemiesLeftPlace::UnderBossBar ? sf::Vector2f(640.f, 60.f)
                                                   : sf::Vector2f(640.f, 33.f);
}

int Hud::heartsShown(float health, int maxHearts) {
    if (maxHearts <= 0 || !(health > 0.f)) return 0;  // NaN shows none too
    // The cap is applied while the value is still a float, so a huge health cannot overflow the
    // cast. Health 2.7 with a maximum of 3 shows 2 hearts, and 0.5 shows none.
    return static_cast<int>(std::min(std::floor(health), static_cast<float>(maxHearts)));
}

float Hud::heartbeat(float time) {
    // fmod keeps the sign of its input, so a negative time needs one more second: -0.25 becomes
    // 0.75.
    float t = std::fmod(time, 1.f);
    if (t < 0.f) t += 1.f;
    // Half a sine wave, which starts and ends at 1 so the size does not jump. At t = 0.06 the sine
    // is 1 and the factor is 1.22.
    if (t < kBeatLength) return 1.f + kBeatStrength * std::sin(t / kBeatLength * kBeatPi);
    if (t >= kSecondBeat && t < kSecondBeat + kBeatLength) {
        return 1.f + kBeatStrength * std::sin((t - kSecondBeat) / kBeatLength * kBeatPi);
    }
    return 1.f;
}

std::optional<Hud::Arrow> Hud::arrowFor(sf::Vector2f playerWorld, sf::Vector2f objective,
                                        sf::Vector2f playerScreen) {
    const sf::Vector2f d = objective - playerWorld;
    const float length = vecmath::length(d);
    // Keeps the division below away from zero. Written as a negated comparison, it also turns away
    // a NaN length.
    if (!(length > 1.f)) return std::nullopt;
    const sf::Vector2f u = d / length;
    Arrow arrow;
    // On a ring around the duck's body, clear of its head.
    arrow.position = playerScreen - sf::Vector2f(0.f, kArrowRingLift) + kArrowRingRadius * u;
    // The direction is not worked out again after clamping, so an arrow held at the edge still
    // points the same way. With the duck at (640, 360) and the objective straight to its right,
    // the arrow stands at (720, 320), well inside; an x of 1310 would become 1240.
    arrow.position.x = std::clamp(arrow.position.x, kArrowMargin, 1280.f - kArrowMargin);
    arrow.position.y = std::clamp(arrow.position.y, kArrowMargin, 720.f - kArrowMargin);
    // The arrow is drawn pointing up: turn it a quarter more.
    arrow.rotation = vecmath::angleDegrees(u) + 90.f;
    return arrow;
}

void Hud::draw(sf::RenderTarget& target) const {
    // Both totals start at 0, so hearts and plant counter stay away until the game has fed them.
    if (maxHearts > 0) drawHearts(target);
    if (plantsTotal > 0) drawPlantCounter(target);
    crisp::drawBackedText(target, levelText);
    if (relaxed) crisp::drawBackedText(target, modeLabel);
    if (hasGun) drawAmmo(target);
    drawBuffBars(target);
    if (enemiesPlace != EnemiesLeftPlace::Hidden) drawEnemiesLeft(target);
    // A negative x means there is no objective, and that is the starting value. The flag hides the
    // arrow without losing the target.
    if (showObjective && objective.x >= 0.f) drawObjectiveArrow(target);
}

void Hud::drawHearts(sf::RenderTarget& target) const {
    const int n = heartsShown(health, maxHearts);
    const float pulse = heartbeat(time);
    sf::Sprite heart(heartTexture);
    centreOrigin(heart);
    heart.setScale(kHeartScale * pulse, kHeartScale * pulse);
    // Places come from the unscaled width, so the hearts stay put while they beat.
    const float halfWidth = heart.getLocalBounds().width * kHeartScale * 0.5f;
    // Full hearts take places 0 to n - 1 and the empty ones carry on from n with the same formula,
    // so a lost heart darkens in place.
    for (int i = 0; i < n; ++i) {
        heart.setPosition(kHeartLeft + halfWidth + kHeartSpacing * static_cast<float>(i), kHeartY);
        target.draw(heart);
    }
    // The containers still empty, up to the duck's maximum: they hold still.
    heart.setScale(kHeartScale, kHeartScale);
    // The sprite's colour multiplies the texture, so the same picture serves as the empty
    // container.
    heart.setColor(kEmptyHeart);
    for (int i = n; i < maxHearts; ++i) {
        heart.setPosition(kHeartLeft + halfWidth + kHeartSpacing * static_cast<float>(i), kHeartY);
        target.draw(heart);
    }
}

void Hud::drawPlantCounter(sf::RenderTarget& target) const {
    const bool cave = biome == TileMap::Cave;
    sf::Sprite icon(cave ? mushroomTexture : weedTexture);
    centreOrigin(icon);
    // The two pictures need their own scales to fit the counter. Every biome but Cave uses the
    // weed icon.
    if (cave) {
        icon.setScale(1.3f, 1.5f);
    } else {
        icon.setScale(0.55f, 0.55f);
    }
    icon.setPosition(34.f, 84.f);
    // Global bounds include position and scale, so the icon must be placed by now. The backing
    // goes first to lie under both icon and text.
    crisp::drawBacking(target, crisp::unite(icon.getGlobalBounds(), plantText.getGlobalBounds()));
    target.draw(icon);
    crisp::drawText(target, plantText);
}

void Hud::drawAmmo(sf::RenderTarget& target) const {
    sf::Sprite icon(shotgunSelected ? shotgunBulletTexture : pistolBulletTexture);
    centreOrigin(icon);
    icon.setScale(1.2f, 1.2f);
    icon.setPosition(1196.f, 60.f);
    crisp::drawBacking(target, crisp::unite(icon.getGlobalBounds(), ammoText.getGlobalBounds()));
    target.draw(icon);
    crisp::drawText(target, ammoText);
}

void Hud::drawBuffBars(sf::RenderTarget& target) const {
    auto bar = [&](const char* label, float fraction, float y, sf::Color colour) {
        sf::Text text = makeText(font, label, 8, colour);
        text.setPosition(16.f, y);
        crisp::drawBacking(target,
                           crisp::unite(text.getGlobalBounds(), {70.f, y, kBarWidth, kBarHeight}));
        crisp::drawText(target, text);
        sf::RectangleShape back({kBarWidth, kBarHeight});
        back.setPosition(70.f, y);
        back.setFillColor(sf::Color(0, 0, 0, 150));
        target.draw(back);
        // Clamped so a timer longer than its full length cannot overrun the bar. A speed timer of
        // 3 gives 3 / 6 of 90, or 45 pixels.
        sf::RectangleShape fill({kBarWidth * std::clamp(fraction, 0.f, 1.f), kBarHeight});
        fill.setPosition(70.f, y);
        fill.setFillColor(colour);
        target.draw(fill);
    };
    // The first running effect takes the top place: the shield bar stands at 140 alone and at 154
    // under the speed bar.
    float y = 140.f;
    if (speedTimer > 0.f) {
        bar("SPEED", speedTimer / kSpeedLength, y, sf::Color(120, 200, 255));
        y = 154.f;
    }
    if (shieldTimer > 0.f) {
        bar("SHIELD", shieldTimer / kShieldLength, y, sf::Color(150, 230, 255));
    }
}

void Hud::drawObjectiveArrow(sf::RenderTarget& target) const {
    const std::optional<Arrow> arrow = arrowFor(playerWorld, objective, playerScreen);
    if (!arrow) return;
    drawArrowShape(target, arrow->position, arrow->rotation);
}

void Hud::drawEnemiesLeft(sf::RenderTarget& target) const {
    crisp::drawBackedText(target, enemiesText);
}
