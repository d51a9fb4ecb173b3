// The progress file: written whole through a temporary file, read whole and
// strictly.
#include "gameplay/Progress.hpp"

#include "actors/Player.hpp"
#include "app/ConfigText.hpp"
#include "app/ProfileFiles.hpp"
#include "gameplay/LevelTable.hpp"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <system_error>
#include <vector>

namespace {

// One number of the file: its name, the whole numbers it may hold, and
// where it lives in a Progress.
struct NumberEntry {
    const char* name;
    // Both bounds are inclusive. They are checked only when reading; write puts out whatever get
    // returns.
    int lowest;
    int highest;
    // Plain function pointers, which the table's lambdas convert to because they capture nothing.
    // write goes through get and read through set, so one row describes an entry in both
    // directions.
    int (*get)(const Progress&);
    void (*set)(Progress&, int);
};

// clang-format off
const NumberEntry kNumbers[] = {
    {"level",      2, kLevelCount,
     [](const Progress& p) { return p.level; },     [](Progress& p, int v) { p.level = v; }},
    {"hearts",     1, Player::kMaxHeartLimit,
     [](const Progress& p) { return p.hearts; },    [](Progress& p, int v) { p.hearts = v; }},
    {"max_hearts", Player::kStartHearts, Player::kMaxHeartLimit,
     [](const Progress& p) { return p.maxHearts; }, [](Progress& p, int v) { p.maxHearts = v; }},
    {"gun",        0, 1,
     [](const Progress& p) { return p.gun ? 1 : 0; }, [](Progress& p, int v) { p.gun = v != 0; }},
    {"shells",     0, std::numeric_limits<int>::max(),
     [](const Progress& p) { return p.shells; },    [](Progress& p, int v) { p.shells = v; }},
    {"item_speed", 0, Progress::kMaxItems,
     [](const Progress& p) { return p.items[0]; },  [](Progress& p, int v) { p.items[0] = v; }},
    {"item_ghost", 0, Progress::kMaxItems,
     [](const Progress& p) { return p.items[1]; },  [](Progress& p, int v) { p.items[1] = v; }},
    {"item_heart", 0, Progress::kMaxItems,
     [](const Progress& p) { return p.items[2]; },  [](Progress& p, int v) { p.items[2] = v; }},
    {"item_weed",  0, Progress::kMaxItems,
     [](const Progress& p) { return p.items[3]; },  [](Progress& p, int v) { p.items[3] = v; }},
};
// clang-format on
constexpr int kNumberCount = static_cast<int>(std::size(kNumbers));

// The mode stands outside kNumbers because its value is a word; write and read each handle it
// separately.
constexpr const char* kModeEntry = "mode";
constexpr const char* kEndLine = "end";

// A whole number in decimal digits alone, within [lowest, highest].
std::optional<int> wholeNumber(const std::string& text, int lowest, int highest) {
    // Ten digits hold the largest int, 2147483647, and can't overflow the long long below. Leading
    // zeros count towards the ten.
    if (text.empty() || text.size() > 10) return std::nullopt;
    for (char c : text) {
        // from_chars by itself would accept a leading minus, so signs are refused here along with
        // spaces and letters.
        if (c < '0' || c > '9') return std::nullopt;
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // Compared while still a long long: 9999999999 passes the length test but doesn't fit an int,
    // so the cast must come after this.
    if (value < lowest || value > highest) return std::nullopt;
    return static_cast<int>(value);
}

// A piece of the file fit for one line of the error stream: printable
// characters only, and not too long.
std::string shown(const std::string& text) {
    constexpr std::size_t kLongest = 32;
    std::string out;
    for (char c : text.substr(0, kLongest)) {
        // A plain char may be signed, which would make bytes from 0x80 up negative; as unsigned
        // they compare above 0x7f and turn into a question mark.
        const auto u = static_cast<unsigned char>(c);
        out += u >= 0x20 && u < 0x7f ? c : '?';
    }
    if (text.size() > kLongest) out += "...";
    return out;
}

std::string versionLine() {
    return std::string(Progress::kFormatName) + " " + std::to_string(Progress::kFormatVersion);
}

// The problem with the first line, or "" when it names this format and
// version.
std::string checkFormatLine(const std::string& line) {
    const std::string prefix = std::string(Progress::kFormatName) + " ";
    // compare stops at the end of a line shorter than the prefix, which then counts as different,
    // so no length test is needed.
    if (line.compare(0, prefix.size(), prefix) != 0) {
        return "line 1 is \"" + shown(line) + "\", not \"" + versionLine() +
               "\": not a progress file";
    }
    // The first line isn't trimmed as the entries are: a second space before the version, or one
    // after it, makes it fail as a number.
    const std::string version = line.substr(prefix.size());
    const std::optional<int> number = wholeNumber(version, 0, std::numeric_limits<int>::max());
    if (!number) return "line 1: the format version \"" + shown(version) + "\" is not a number";
    if (*number != Progress::kFormatVersion) {
        return "it is of format version " + std::to_string(*number) + "; this game reads version " +
               std::to_string(Progress::kFormatVersion);
    }
    return "";
}

// The lines of a text, without their line breaks (a carriage return before a
// line feed goes too); a last line without a line break counts.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t stop = text.find('\n', start);
        // Without a final line feed the line runs to the end of the text, and start then moves
        // past the end, which ends the loop.
        if (stop == std::string::npos) stop = text.size();
        std::string line = text.substr(start, stop - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = stop + 1;
    }
    return lines;
}

void report(const std::string& path, const std::string& problem) {
    std::cerr << "Zarvi: " << path << ": " << problem << "; no CONTINUE on the title\n";
}

}  // namespace

bool Progress::operator==(const Progress& other) const {
    return level == other.level && hearts == other.hearts && maxHearts == other.maxHearts &&
           gun == other.gun && shells == other.shells && items == other.items && mode == other.mode;
}

// Writes the format line, the numbers in table order, the mode and the end line. A failed
// insertion leaves the stream in its failed state, so the one test at the end covers all of them.
bool Progress::write(std::ostream& out) const {
    out << versionLine() << "\n";
    for (const NumberEntry& entry : kNumbers) out << entry.name << "=" << entry.get(*this) << "\n";
    out << kModeEntry << "=" << modeName(mode) << "\n" << kEndLine << "\n";
    return static_cast<bool>(out);
}

// Takes the text in whole, checks the format line and the presence of the end line, then the
// entries one by one, and last what only the full set can show. The first problem found stops the
// reading and goes into problem; a half-filled Progress is never returned.
std::optional<Progress> Progress::read(std::istream& in, std::string& problem) {
    const auto failed = [&problem](const std::string& what) -> std::optional<Progress> {
        problem = what;
        return std::nullopt;
    };
    // One byte more than the limit is asked for, so a file that is too large shows itself without
    // being read to its end.
    std::string text(kMaxFileSize + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Only bad() counts as a failure: a file shorter than the buffer also sets the fail bit, which
    // is the normal case here.
    if (in.bad()) return failed("it could not be read");
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxFileSize) {
        return failed("it is larger than " + std::to_string(kMaxFileSize) + " bytes");
    }
    if (text.empty()) return failed("it is empty");
    if (text.find('\0') != std::string::npos) return failed("it holds a zero byte");

    const std::vector<std::string> lines = linesOf(text);
    // front() needs at least one line, which the test for an empty text above guarantees; even a
    // lone line feed gives one empty line.
    const std::string formatProblem = checkFormatLine(lines.front());
    if (!formatProblem.empty()) return failed(formatProblem);
    // Whatever its last line holds, a file without its "end" line was cut
    // short.
    if (std::none_of(lines.begin(), lines.end(),
                     [](const std::string& l) { return configtext::trim(l) == kEndLine; })) {
        return failed("it has no \"end\" line: the file was cut short");
    }

    Progress progress;
    std::array<int, kNumberCount> numberOn{};
    int modeOn = 0;
    int endOn = 0;
    for (int line = 2; line <= static_cast<int>(lines.size()); ++line) {
        const std::string content = configtext::trim(lines[static_cast<std::size_t>(line - 1)]);
        const std::string at = "line " + std::to_string(line) + ": ";
        if (content.empty()) continue;
        // Blank lines were skipped just above, so they may follow the end line; anything else
        // there is refused.
        if (endOn != 0) {
            return failed(at + "\"" + shown(content) + "\" after the \"end\" line of line " +
                          std::to_string(endOn));
        }
        if (content == kEndLine) {
            endOn = line;
            continue;
        }
        // The split is at the first equals sign. In "hearts=3=4" the value is "3=4", which then
        // fails as a number.
        const std::string::size_type equals = content.find('=');
        if (equals == std::string::npos) {
            return failed(at + "\"" + shown(content) + "\" is not a \"name=value\" line");
        }
        const std::string key = configtext::trim(content.substr(0, equals));
        const std::string value = configtext::trim(content.substr(equals + 1));
        const auto already = [&](int on) {
            return failed(at + key + " is already given on line " + std::to_string(on));
        };
        if (key == kModeEntry) {
            if (modeOn != 0) return already(modeOn);
            if (!modeNamed(value, progress.mode)) {
                return failed(at + "mode takes classic or relaxed, not \"" + shown(value) + "\"");
            }
            modeOn = line;
            continue;
        }
        const NumberEntry* entry = nullptr;
        for (const NumberEntry& e : kNumbers) {
            if (key == e.name) entry = &e;
        }
        if (!entry) return failed(at + "unknown entry \"" + shown(key) + "\"");
        // entry points into kNumbers, so the subtraction gives its index, the same one the check
        // for missing entries uses.
        int& on = numberOn[static_cast<std::size_t>(entry - kNumbers)];
        // A repeated entry is refused even when both lines agree, so no line silently overrides
        // another.
        if (on != 0) return already(on);
        // The row's own bounds apply: "level=1" is refused because the level row starts at 2.
        const std::optional<int> number = wholeNumber(value, entry->lowest, entry->highest);
        if (!number) {
            // An entry whose upper bound is the largest int is described as "from 0 up" rather
            // than with that number.
            const std::string highest = entry->highest == std::numeric_limits<int>::max()
                                            ? " up"
                                            : " to " + std::to_string(entry->highest);
            return failed(at + key + " takes a whole number from " + std::to_string(entry->lowest) +
                          highest + ", not \"" + shown(value) + "\"");
        }
        entry->set(progress, *number);
        on = line;
    }

    // Entries may come in any order, so a missing one is known only after the last line. The first
    // one missing in table order is reported.
    for (int i = 0; i < kNumberCount; ++i) {
        if (numberOn[static_cast<std::size_t>(i)] == 0) {
            return failed(std::string("it has no ") + kNumbers[i].name + " line");
        }
    }
    if (modeOn == 0) return failed(std::string("it has no ") + kModeEntry + " line");
    // Each number can be within its own bounds and the pair still be wrong, such as 5 hearts with
    // a maximum of 4. This waits until both are known to be present.
    if (progress.hearts > progress.maxHearts) {
        return failed("hearts (" + std::to_string(progress.hearts) + ") is more than max_hearts (" +
                      std::to_string(progress.maxHearts) + ")");
    }
    problem.clear();
    return progress;
}

Progress::Opener Progress::fileOpener() {
    return [](const std::string& path) -> std::unique_ptr<std::istream> {
        // Binary mode keeps the bytes as they are on disk, so the size limit counts real bytes;
        // linesOf deals with carriage returns. A failed open still returns a stream, which load
        // tests.
        return std::make_unique<std::ifstream>(path, std::ios::in | std::ios::binary);
    };
}

// Gives a run only when the file passes every check in read. A missing file is the ordinary case
// of no saved run and returns without a message; the other failures are reported on the error
// stream.
std::optional<Progress> Progress::load(const std::string& path, const Opener& open) {
    switch (profilefiles::stateOf(path)) {
    case profilefiles::FileState::Missing: return std::nullopt;
    case profilefiles::FileState::Other:
        report(path, "it is not a regular file");
        return std::nullopt;
    case profilefiles::FileState::Regular: break;
    }
    const std::unique_ptr<std::istream> in = open(path);
    // An opener may return no stream at all or one that failed to open; both end here, before read
    // uses it.
    if (!in || !*in) {
        report(path, "it could not be opened");
        return std::nullopt;
    }
    std::string problem;
    std::optional<Progress> progress = read(*in, problem);
    if (!progress) report(path, problem);
    return progress;
}

// A failure is both printed and returned. Game::saveProgress ignores the result, so play goes on
// without the new save.
bool Progress::save(const std::string& path) const {
    const bool saved =
        profilefiles::writeAtomically(path, [this](std::ostream& out) { return write(out); });
    if (!saved) std::cerr << "Zarvi: could not write progress to " << path << "\n";
    return saved;
}

// True means no regular file is left at the path. One that was never there counts as success, and
// something else at the path, such as a folder, is left untouched.
bool Progress::remove(const std::string& path) {
    if (profilefiles::stateOf(path) != profilefiles::FileState::Regular) return true;
    std::error_code error;
    // The overload with an error code reports failure without throwing. A file that vanished since
    // the check above sets no error, so it also counts as removed.
    std::filesystem::remove(path, error);
    if (!error) return true;
    std::cerr << "Zarvi: could not remove " << path << ": " << error.message() << "\n";
    return false;
}
