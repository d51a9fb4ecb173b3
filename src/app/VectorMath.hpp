#pragma once

// Small vector helpers for positions, velocities and directions.

#include <SFML/System/Vector2.hpp>

#include <cmath>

namespace vecmath {

inline constexpr float kPi = 3.14159265f;

inline float dot(sf::Vector2f a, sf::Vector2f b) { return a.x * b.x + a.y * b.y; }

inline float lengthSquared(sf::Vector2f v) { return dot(v, v); }

inline float length(sf::Vector2f v) { return std::sqrt(lengthSquared(v)); }

inline float distanceSquared(sf::Vector2f a, sf::Vector2f b) { return lengthSquared(b - a); }

inline float distance(sf::Vector2f a, sf::Vector2f b) { return length(b - a); }

// `v` scaled to length 1; the zero vector stays zero.
inline sf::Vector2f normalised(sf::Vector2f v) {
    const float len = length(v);
    if (len <= 0.f) return {0.f, 0.f};
    return v / len;
}

// `v` scaled to `newLength`; the zero vector stays zero.
inline sf::Vector2f withLength(sf::Vector2f v, float newLength) {
    const float len = length(v);
    if (len <= 0.f) return {0.f, 0.f};
    return v * (newLength / len);
}

// Degrees of the direction of `v`, measured like atan2 (y pointing down).
inline float angleDegrees(sf::Vector2f v) { return std::atan2(v.y, v.x) * 180.f / kPi; }

}  // namespace vecmath
