#pragma once

#include <string>
#include <vector>

// Reads the map to play from the command line: "--map PATH" or "--map=PATH".
// The first argument that matches decides; an unmatched "--map" at the end is
// skipped. No match gives an empty path.
class CommandLine {
public:
    static std::string mapPath(const std::vector<std::string>& args);
    static std::string mapPath(int argc, char** argv);
};
