#include "app/CommandLine.hpp"

std::string CommandLine::mapPath(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--map" && i + 1 < args.size()) return args[i + 1];
        if (a.compare(0, 6, "--map=") == 0) return a.substr(6);
    }
    return std::string();
}

std::string CommandLine::mapPath(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return mapPath(args);
}
