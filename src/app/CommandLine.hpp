#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Reads the map to play from the command line: "--map PATH" or "--map=PATH".
// The first argument that matches decides; an unmatched "--map" at the end is
// skipped. No match gives an empty path.
//
// Reads the first run's seed the same way: "--seed N" or "--seed=N", N from 0
// to 4294967295. No seed asked for gives nothing; a bad value (not a number,
// negative, too large, or "--seed" last) gives one line on `errors` and
// nothing, so the run's seed is random.
class CommandLine {
public:
    static std::string mapPath(const std::vector<std::string>& args);
    static std::string mapPath(int argc, char** argv);
    static std::optional<std::uint32_t> seed(const std::vector<std::string>& args,
                                             std::ostream& errors);
    static std::optional<std::uint32_t> seed(int argc, char** argv, std::ostream& errors);
};
