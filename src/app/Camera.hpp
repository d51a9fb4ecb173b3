#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>

#include <random>

namespace sf {
class RenderTarget;
}

// The world view that follows the duck: smoothed, leaning ahead of the motion,
// shaking on impacts and never showing anything outside the world.
class Camera {
public:
    static constexpr float kViewWidth = 1280.f;
    static constexpr float kViewHeight = 720.f;
    static constexpr float kMaxLookAhead = 90.f;
    static constexpr unsigned kShakeSeed = 0xA11CE;

    Camera();

    void update(sf::Vector2f target, float dt);
    void triggerShake(float strength, float duration);
    // The player's comfort switch: off, impacts leave the view still.
    void setShakeEnabled(bool enabled) { shakeEnabled = enabled; }
    bool isShakeEnabled() const { return shakeEnabled; }
    void resetLookAhead();
    // Looks straight at `target` (kept inside the world), without the glide.
    void centreOn(sf::Vector2f target) { view.setCenter(clamp(target)); }
    sf::Vector2f computeLookAhead(sf::Vector2f target, float dt) const;
    sf::Vector2f computeShakeOffset();
    sf::Vector2f clamp(sf::Vector2f center) const;
    void applyTo(sf::RenderTarget& window) const;
    sf::View getView() const { return view; }
    void setViewport(const sf::FloatRect& rect) { view.setViewport(rect); }

    // Read-only access for the HUD, debug views and tests.
    float getShakeTimer() const { return shakeTimer; }
    sf::Vector2f getLookAhead() const { return lookAhead; }

private:
    sf::View view;
    sf::Vector2f lastTarget;
    bool hasLastTarget = false;
    sf::Vector2f lookAhead;
    sf::Vector2f lookAheadTarget;
    float shakeTimer = 0.f;
    float shakeDuration = 0.f;
    float shakeStrength = 0.f;
    float shakeTime = 0.f;
    bool shakeEnabled = true;
    // The camera's own generator, fixed seed: a new camera (each run has
    // one) shakes the same way every time.
    std::mt19937 shakeRng{kShakeSeed};
};
