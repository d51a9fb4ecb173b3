// Feeds arbitrary text to the options reader as an options file, read from
// memory through the same code that reads the file. Besides the sanitizers'
// checks it asserts that every option holds a choice on offer, that what the
// game writes reads back to the same options without a complaint, and that
// the written text is a fixed point.

#include "app/Options.hpp"

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

std::string written(const Options& options) {
    std::ostringstream out;
    check(options.write(out));
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The reader's complaints go to the error stream; keep the run quiet.
    std::ostringstream complaints;
    std::streambuf* saved = std::cerr.rdbuf(complaints.rdbuf());

    Options options;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    options.read(in, "options.cfg");
    const int speed = options.gameSpeed();
    check(speed == 100 || speed == 85 || speed == 70);

    const std::string text = written(options);
    std::ostringstream again;
    std::cerr.rdbuf(again.rdbuf());
    Options back;
    std::istringstream lines(text);
    back.read(lines, "options.cfg");
    check(again.str().empty());
    check(back == options);
    check(written(back) == text);

    // Every option steps through its choices and back.
    for (int k = 0; k < Options::kKindCount; ++k) {
        Options stepped = options;
        const auto kind = static_cast<Options::Kind>(k);
        const int turns = kind == Options::Kind::GameSpeed ? Options::kSpeedCount : 2;
        for (int i = 0; i < turns; ++i) stepped.step(kind, 1);
        check(stepped == options);
    }

    std::cerr.rdbuf(saved);
    return 0;
}
