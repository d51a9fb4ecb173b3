/*
 * Holds one process-wide set of engines, built on first use from a random seed and reseeded in
 * place by begin. A reference got from engine therefore stays valid across begin, but its draws
 * start over.
 */
#include "gameplay/RunRandom.hpp"

#include <array>

namespace {

// The user's own number that the next run's seed is drawn with; no user has
// it.
constexpr std::uint32_t kNextRunNumber = 0xFFFFFFFFu;

struct Engines {
    std::uint32_t seed = 0;
    std::array<std::mt19937, RunRandom::kUserCount> engines;
};

std::mt19937 seededFor(std::uint32_t seed, std::uint32_t user) {
    // The sequence mixes both numbers, so users of one run get different streams from the same
    // seed.
    std::seed_seq sequence{seed, user};
    return std::mt19937(sequence);
}

void seedAll(Engines& e, std::uint32_t seed) {
    e.seed = seed;
    // User numbers start at 1 and array slots at 0, so slot k belongs to user k + 1; engine
    // subtracts the 1 again.
    for (std::uint32_t k = 0; k < e.engines.size(); ++k) e.engines[k] = seededFor(seed, k + 1);
}

Engines& engines() {
    static Engines e = [] {
        Engines fresh;
        seedAll(fresh, RunRandom::freshSeed());
        return fresh;
    }();
    return e;
}

}  // namespace

void RunRandom::begin(std::uint32_t seed) { seedAll(engines(), seed); }

std::uint32_t RunRandom::seed() { return engines().seed; }

std::mt19937& RunRandom::engine(User user) {
    return engines().engines[static_cast<std::uint32_t>(user) - 1];
}

std::uint32_t RunRandom::freshSeed() { return std::random_device{}(); }

std::uint32_t RunRandom::nextRunSeed(std::uint32_t seed) {
    std::seed_seq sequence{seed, kNextRunNumber};
    std::array<std::uint32_t, 1> next{};
    sequence.generate(next.begin(), next.end());
    return next[0];
}

std::optional<std::uint32_t> RunRandom::parse(std::string_view text) {
    // Ten digits hold 4294967295 and cannot overflow the 64-bit sum; leading zeros count towards
    // the ten.
    if (text.empty() || text.size() > 10) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > 0xFFFFFFFFull) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}
