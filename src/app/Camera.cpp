/*
 * Each update eases the view centre towards the target plus a look-ahead lead, adds the shake and
 * clamps the result to the world. The lead comes from how far the target moved since the previous
 * update, so the first update after a reset has none. triggerShake only arms the timer; update
 * runs it down and applies the offset.
 */
#include "app/Camera.hpp"

#include "app/World.hpp"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

float shakeNoise(std::mt19937& rng) {
    std::uniform_real_distribution<float> dist(-1.f, 1.f);
    return dist(rng);
}

// The view centre along one axis, half a view inside the world. Unlike
// World::clampAxis, a world narrower than the view swaps the bounds, so the
// centre stays between them (not at the world's middle).
float clampViewCentreAxis(float value, float half, float worldSize) {
    float lo = half;
    float hi = worldSize - half;
    // std::clamp needs lo <= hi: a half view of 640 in a world 1000 wide gives 640 and 360,
    // swapped to 360 and 640.
    if (lo > hi) std::swap(lo, hi);
    return std::clamp(value, lo, hi);
}

}  // namespace

Camera::Camera() {
    view.setSize(kViewWidth, kViewHeight);
    view.setCenter(World::Width / 2.f, World::Height / 2.f);
}

sf::Vector2f Camera::computeLookAhead(sf::Vector2f target, float dt) const {
    if (!hasLastTarget || dt <= 0.f) return {0.f, 0.f};
    sf::Vector2f velocity = (target - lastTarget) / dt;
    float speed = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
    if (speed < 1.f) return {0.f, 0.f};
    // A tenth of the speed, in pixels: 240 px/s leads by 24, and from 900 px/s the cap of 90
    // holds.
    float length = std::min(0.1f * speed, kMaxLookAhead);
    return velocity / speed * length;
}

void Camera::update(sf::Vector2f target, float dt) {
    sf::Vector2f c = view.getCenter();
    // Exponential easing: whatever the frame rate, 1% of the gap to a still centre is left after
    // one second.
    float follow = 1.f - std::pow(0.01f, dt);
    if (shakeTimer > 0.f) {
        shakeTimer = std::max(shakeTimer - dt, 0.f);
        shakeTime += dt;
    }
    lookAheadTarget = computeLookAhead(target, dt);
    lookAhead += (lookAheadTarget - lookAhead) * (1.f - std::pow(0.005f, dt));
    sf::Vector2f desired = target + lookAhead;
    sf::Vector2f center = c + (desired - c) * follow;
    // With shake switched off the camera stays still; the shake's own clock
    // and random numbers are left alone.
    if (shakeEnabled) center += computeShakeOffset();
    view.setCenter(clamp(center));
    lastTarget = target;
    hasLastTarget = true;
}

void Camera::triggerShake(float strength, float duration) {
    shakeStrength = strength;
    shakeTimer = duration;
    shakeDuration = duration;
}

// After a jump of the target, this keeps the leap from being read as speed.
void Camera::resetLookAhead() {
    hasLastTarget = false;
    lastTarget = {0.f, 0.f};
    lookAhead = {0.f, 0.f};
    lookAheadTarget = {0.f, 0.f};
}

sf::Vector2f Camera::computeShakeOffset() {
    if (shakeTimer <= 0.f || shakeDuration <= 0.f) return {0.f, 0.f};
    float f = shakeTimer / shakeDuration;
    // A smoothstep fade: full strength at f = 1, half at f = 0.5 (2 * 0.25), zero as the timer
    // runs out.
    float e = (3.f - 2.f * f) * f * f * shakeStrength;
    float phase = 45.f * shakeTime;
    sf::Vector2f wave(std::sin(phase) * e, std::cos(0.6f * phase) * e);
    float r1 = shakeNoise(shakeRng);
    float r2 = shakeNoise(shakeRng);
    sf::Vector2f noise(r2 * e, r1 * e);
    return noise * 0.35f + wave * 0.65f;
}

sf::Vector2f Camera::clamp(sf::Vector2f center) const {
    sf::Vector2f half = view.getSize() / 2.f;
    return {clampViewCentreAxis(center.x, half.x, World::Width),
            clampViewCentreAxis(center.y, half.y, World::Height)};
}

void Camera::applyTo(sf::RenderTarget& window) const { window.setView(view); }
