// Feeds arbitrary text to the progress reader as a progress file, read from
// memory through the same code that reads the file. Besides the sanitizers'
// checks it asserts that a progress it accepts is one the game could have
// saved, that what the game writes reads back to the same progress, and
// that the written text is a fixed point. A refused file always says why.

#include "gameplay/Progress.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

std::string written(const Progress& progress) {
    std::ostringstream out;
    check(progress.write(out));
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string problem;
    const std::optional<Progress> progress = Progress::read(in, problem);
    if (!progress) {
        check(!problem.empty());
        check(problem.find('\n') == std::string::npos);
        return 0;
    }
    check(problem.empty());
    check(size <= Progress::kMaxFileSize);
    check(progress->level >= 2 && progress->level <= 3);
    check(progress->maxHearts >= 5 && progress->maxHearts <= 10);
    check(progress->hearts >= 1 && progress->hearts <= progress->maxHearts);
    check(progress->shells >= 0);
    for (int count : progress->items) check(count >= 0 && count <= Progress::kMaxItems);

    const std::string text = written(*progress);
    std::istringstream lines(text);
    std::string again;
    const std::optional<Progress> back = Progress::read(lines, again);
    check(back.has_value() && again.empty());
    check(*back == *progress);
    check(written(*back) == text);
    return 0;
}
