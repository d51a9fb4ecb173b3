/*
 * Each option is found by its own left-to-right scan of the arguments; the argc/argv forms only
 * build the list and hand it on. The map scan returns the path text as it stands, while the seed
 * scan passes its text to RunRandom::parse and reports a failure on the given stream.
 */
#include "app/CommandLine.hpp"

#include "gameplay/RunRandom.hpp"

std::string CommandLine::mapPath(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--map" && i + 1 < args.size()) return args[i + 1];
        if (a.compare(0, 6, "--map=") == 0) return a.substr(6);
    }
    return std::string();
}

namespace {

std::vector<std::string> argumentList(int argc, char** argv) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is by convention the program's name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return args;
}

}  // namespace

std::string CommandLine::mapPath(int argc, char** argv) {
    return mapPath(argumentList(argc, argv));
}

std::optional<std::uint32_t> CommandLine::seed(const std::vector<std::string>& args,
                                               std::ostream& errors) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::optional<std::string> value;
        if (a == "--seed") {
            if (i + 1 >= args.size()) {
                errors << "Zarvi: --seed needs a number (0 to 4294967295); the seed is random\n";
                return std::nullopt;
            }
            value = args[i + 1];
        } else if (a.compare(0, 7, "--seed=") == 0) {
            value = a.substr(7);
        } else {
            continue;
        }
        const std::optional<std::uint32_t> seed = RunRandom::parse(*value);
        if (!seed) {
            errors << "Zarvi: --seed \"" << *value
                   << "\" is not a number from 0 to 4294967295; the seed is random\n";
        }
        // Returned even when empty: a bad first --seed ends the search, so a good one later in the
        // list is not tried.
        return seed;
    }
    return std::nullopt;
}

std::optional<std::uint32_t> CommandLine::seed(int argc, char** argv, std::ostream& errors) {
    return seed(argumentList(argc, argv), errors);
}
