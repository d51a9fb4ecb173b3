#pragma once

#include <cstdint>

// The two draws the map generator makes from its 32-bit Mersenne Twister,
// written out so that a seed gives the same map with every standard library:
//
// - integers in [a, b] by multiply-and-reject: m = r * n (64-bit); when the
//   low half of m is below t = (2^32 - n) mod n a new r is taken; the result
//   is a + (m >> 32);
// - floats in [0, 1): r converted to the nearest float, times 2^-32, and the
//   largest float below 1 when rounding reached 1.
//
// `Engine` is any generator of 32-bit values (std::mt19937 in the game; tests
// feed scripted values).
class RandomDraw {
public:
    template <typename Engine>
    static std::int64_t uniformInt(Engine& engine, std::int64_t a, std::int64_t b) {
        const std::uint64_t n = static_cast<std::uint64_t>(b - a) + 1u;
        if (n > 0xFFFFFFFFull) {
            // The whole 32-bit range: every output is a value.
            return a + static_cast<std::int64_t>(static_cast<std::uint32_t>(engine()));
        }
        std::uint64_t m = static_cast<std::uint64_t>(static_cast<std::uint32_t>(engine())) * n;
        std::uint32_t low = static_cast<std::uint32_t>(m);
        if (low < n) {
            const std::uint32_t t = static_cast<std::uint32_t>((0x100000000ull - n) % n);
            while (low < t) {
                m = static_cast<std::uint64_t>(static_cast<std::uint32_t>(engine())) * n;
                low = static_cast<std::uint32_t>(m);
            }
        }
        return a + static_cast<std::int64_t>(m >> 32);
    }

    template <typename Engine>
    static int uniformInt(Engine& engine, int a, int b) {
        return static_cast<int>(
            uniformInt(engine, static_cast<std::int64_t>(a), static_cast<std::int64_t>(b)));
    }

    template <typename Engine>
    static float uniformFloat(Engine& engine) {
        const float r = static_cast<float>(static_cast<std::uint32_t>(engine()));
        const float u = r * (1.0f / 4294967296.0f);
        if (u >= 1.0f) return kBelowOne;
        return u;
    }

    // The largest float below 1 (0.99999994).
    static constexpr float kBelowOne = 1.0f - 1.0f / 16777216.0f;
};
