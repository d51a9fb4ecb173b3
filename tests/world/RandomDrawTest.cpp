// The map generator's draws must turn raw MT19937 outputs into integers and
// floats by fixed rules, so that a seed gives the same map everywhere. These
// tests check the draws against the rules written out independently here.

#include "world/RandomDraw.hpp"
#include "world/TileMap.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// Hands out scripted 32-bit values and counts them.
class ScriptedEngine {
public:
    using result_type = std::uint32_t;
    explicit ScriptedEngine(std::vector<std::uint32_t> script) : values(std::move(script)) {}
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xFFFFFFFFu; }
    result_type operator()() { return values.at(used++); }

    std::vector<std::uint32_t> values;
    std::size_t used = 0;
};

// The integer rule: m = r * n; if low(m) < n, t = (2^32 - n) mod n and while
// low(m) < t take a new r; result a + (m >> 32).
template <typename Next>
std::int64_t ruleInt(Next next, std::int64_t a, std::int64_t b) {
    const std::uint64_t n = static_cast<std::uint64_t>(b - a + 1);
    std::uint64_t m = static_cast<std::uint64_t>(next()) * n;
    if ((m & 0xFFFFFFFFull) < n) {
        const std::uint64_t t = (4294967296ull - n) % n;
        while ((m & 0xFFFFFFFFull) < t) m = static_cast<std::uint64_t>(next()) * n;
    }
    return a + static_cast<std::int64_t>(m >> 32);
}

// The float rule: nearest float to r, times 2^-32, at most the float below 1.
float ruleFloat(std::uint32_t r) {
    const float u = static_cast<float>(r) * std::ldexp(1.0f, -32);
    return u >= 1.0f ? std::nextafter(1.0f, 0.0f) : u;
}

// Modular inverse of an odd number modulo 2^32 (Newton iteration).
std::uint32_t inverseOdd(std::uint32_t a) {
    std::uint32_t x = a;
    for (int i = 0; i < 5; ++i) x *= 2u - a * x;
    return x;
}

TEST(RandomDraw, MersenneTwisterIsTheStandardOne) {
    std::mt19937 rng;  // default seed 5489
    rng.discard(9999);
    EXPECT_EQ(rng(), 4123659995u);
}

TEST(RandomDraw, IntegersFollowTheMultiplyAndRejectRule) {
    struct Range {
        int a, b;
    };
    const Range ranges[] = {{0, 1},  {0, 2},     {1, 3},    {0, 3},    {2, 40},
                            {8, 19}, {13, 4082}, {0, 4095}, {0, 4094}, {-5, 5}};
    for (std::uint32_t seed : {12345u, 98765u, 55513u, 1u}) {
        std::mt19937 mine(seed), reference(seed);
        for (int i = 0; i < 20000; ++i) {
            const Range r = ranges[i % (sizeof ranges / sizeof ranges[0])];
            const int got = RandomDraw::uniformInt(mine, r.a, r.b);
            const std::int64_t want =
                ruleInt([&] { return static_cast<std::uint32_t>(reference()); }, r.a, r.b);
            ASSERT_EQ(got, want) << "seed " << seed << " draw " << i;
        }
        // Both consumed the same number of outputs.
        EXPECT_EQ(mine(), reference());
    }
}

TEST(RandomDraw, RejectionTakesFurtherOutputs) {
    struct Case {
        int a, b;
        std::vector<std::uint32_t> outputs;
        int expected;
        std::size_t consumed;
    };
    // n = 3: t = 1, so only low(m) == 0 is rejected (r = 0).
    // n = 4095: t = 256; r = 5 * 4095^-1 gives low(m) = 5, which is rejected.
    const std::uint32_t lowFive = 5u * inverseOdd(4095u);
    const std::uint32_t lowThreeHundred = 300u * inverseOdd(4095u);
    const int highOfThreeHundred =
        static_cast<int>((static_cast<std::uint64_t>(lowThreeHundred) * 4095u) >> 32);
    const Case cases[] = {
        {0, 2, {0u, 1u}, 0, 2},
        {10, 12, {0u, 0u, 0x80000000u}, 11, 3},
        {0, 4094, {lowFive, 0xFFFFFFFFu}, 4094, 2},
        // low(m) below n but not below t: accepted without a new output.
        {0, 4094, {lowThreeHundred}, highOfThreeHundred, 1},
        // A power of two never rejects.
        {0, 3, {0u}, 0, 1},
    };
    for (const Case& c : cases) {
        ScriptedEngine engine(c.outputs);
        EXPECT_EQ(RandomDraw::uniformInt(engine, c.a, c.b), c.expected);
        EXPECT_EQ(engine.used, c.consumed);
    }
}

TEST(RandomDraw, FloatsFollowTheConversionRule) {
    struct Case {
        std::uint32_t r;
        float expected;
    };
    const float belowOne = std::nextafter(1.0f, 0.0f);
    const Case cases[] = {
        {0u, 0.0f},
        {1u, std::ldexp(1.0f, -32)},
        {0x80000000u, 0.5f},
        {0x40000000u, 0.25f},
        {0xFFFFFFFFu, belowOne},  // rounds to 2^32: clamped
        {0xFFFFFF80u, belowOne},  // halfway, ties to even: 2^32, clamped
        {0xFFFFFF7Fu, belowOne},  // rounds down to 2^32 - 256: exactly the float below 1
        {0xFFFFFE80u, 1.0f - std::ldexp(1.0f, -23)},
    };
    for (const Case& c : cases) {
        ScriptedEngine engine({c.r});
        EXPECT_EQ(RandomDraw::uniformFloat(engine), c.expected) << std::hex << c.r;
        EXPECT_EQ(ruleFloat(c.r), c.expected) << std::hex << c.r;
    }
    EXPECT_EQ(RandomDraw::kBelowOne, belowOne);

    std::mt19937 mine(12345u), reference(12345u);
    for (int i = 0; i < 20000; ++i)
        ASSERT_EQ(RandomDraw::uniformFloat(mine),
                  ruleFloat(static_cast<std::uint32_t>(reference())));
}

TEST(RandomDraw, TileMapHelpersDrawOnlyWhenTheRangeIsNotEmpty) {
    TileMap map{TileMap::Headless{}};
    map.rng.seed(777u);
    std::mt19937 reference(777u);

    EXPECT_EQ(map.randomInt(5, 3), 5);          // empty: no draw
    EXPECT_EQ(map.randomFloat(2.f, 1.f), 2.f);  // empty: no draw
    EXPECT_EQ(map.rng, reference);

    const int i = map.randomInt(3, 9);
    EXPECT_EQ(i, ruleInt([&] { return static_cast<std::uint32_t>(reference()); }, 3, 9));
    const float f = map.randomFloat(2.f, 6.f);
    EXPECT_EQ(f, 2.f + 4.f * ruleFloat(static_cast<std::uint32_t>(reference())));
    const float u = ruleFloat(static_cast<std::uint32_t>(reference()));
    EXPECT_EQ(map.randomChance(0.5f), 0.5f > u);
    EXPECT_EQ(map.rng, reference);
}

#if defined(__GLIBCXX__) && defined(_GLIBCXX_RELEASE) && _GLIBCXX_RELEASE >= 11
// With this standard library the standard distributions happen to use the
// same rules; this records that they agree, the rules above are what count.
TEST(RandomDraw, AgreesWithThisStandardLibrary) {
    std::mt19937 a(55513u), b(55513u);
    for (int i = 0; i < 20000; ++i) {
        const int hi = 1 + i % 4095;
        ASSERT_EQ(RandomDraw::uniformInt(a, 0, hi), std::uniform_int_distribution<int>(0, hi)(b));
        ASSERT_EQ(RandomDraw::uniformFloat(a), std::uniform_real_distribution<float>(0.f, 1.f)(b));
    }
}
#endif

}  // namespace
