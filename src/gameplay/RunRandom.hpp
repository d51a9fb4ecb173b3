#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string_view>

// The chance of one run. Each user of chance in play has a Mersenne Twister
// of its own, seeded from the run's seed and the user's own number, so that
// one draw more by one user (a shot more, a kill more) leaves the draws of
// every other user where they were. Starting a run again with the same seed
// replays it. The engines are process-wide, like the users that draw from
// them (enemies wander from a static step); visual effects never draw here.
class RunRandom {
public:
    // The users, numbered once and for all: a number must never be reused.
    enum class User : std::uint32_t {
        EnemyWander = 1,
        Plants = 2,
        Shotgun = 3,
        Pickups = 4,
        Shells = 5,
        EnemySpawns = 6,
        BossSpawn = 7,
    };
    static constexpr int kUserCount = 7;

    // Seeds every user's engine afresh from `seed`.
    static void begin(std::uint32_t seed);
    // The seed of the run under way (a random one before the first begin).
    static std::uint32_t seed();
    static std::mt19937& engine(User user);

    // A seed from the system's random device.
    static std::uint32_t freshSeed();
    // The seed of the run after a run on `seed`: R replays as well.
    static std::uint32_t nextRunSeed(std::uint32_t seed);
    // A seed typed by a person: decimal digits only, 0 to 4294967295.
    static std::optional<std::uint32_t> parse(std::string_view text);
};
