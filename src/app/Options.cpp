// The options file: "name=value" lines beside the settings file, read
// leniently, written whole through a temporary file.
#include "app/Options.hpp"

#include "app/ConfigText.hpp"
#include "app/ProfileFiles.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

using Kind = Options::Kind;

// One option's line: its name, and the words for its two states (the game
// speed takes a number instead).
struct OptionRow {
    // The table's rows must stand in the order of Options::Kind, because rowOf() uses the kind's
    // number as an index.
    Kind kind;
    const char* name;
    // Both words are kept in lower case, since read() lowers a value before comparing. Off is the
    // state for which switchOf() returns false, so for Mode it is "classic".
    const char* off;
    const char* on;
};

// clang-format off
constexpr OptionRow kOptions[] = {
    {Kind::GameSpeed, "game_speed", "",     ""},
    {Kind::Sprint,    "sprint",     "hold", "toggle"},
    {Kind::Crouch,    "crouch",     "hold", "toggle"},
    {Kind::Flashes,   "flashes",    "full", "reduced"},
    {Kind::Mode,      "mode",       "classic", "relaxed"},
    {Kind::ModeOffered, "relaxed_offered", "no", "yes"},
};
// clang-format on

const OptionRow& rowOf(Kind kind) { return kOptions[static_cast<int>(kind)]; }

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold for bytes above 127.
std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Maps each two-state option to a bool, true meaning the row's "on" word. GameSpeed has no such
// state and gives false, so callers handle it before coming here.
bool switchOf(const Options& o, Kind kind) {
    switch (kind) {
    case Kind::Sprint: return o.sprintToggles();
    case Kind::Crouch: return o.crouchToggles();
    case Kind::Flashes: return o.reducedFlashes();
    case Kind::Mode: return o.mode() == PlayMode::Relaxed;
    case Kind::ModeOffered: return o.modeOffered();
    default: return false;
    }
}

// The inverse of switchOf(): both must agree on which state counts as on, or a saved file would
// read back flipped.
void setSwitch(Options& o, Kind kind, bool on) {
    switch (kind) {
    case Kind::Sprint: o.setSprintToggles(on); break;
    case Kind::Crouch: o.setCrouchToggles(on); break;
    case Kind::Flashes: o.setReducedFlashes(on); break;
    case Kind::Mode: o.setMode(on ? PlayMode::Relaxed : PlayMode::Classic); break;
    case Kind::ModeOffered: o.setModeOffered(on); break;
    default: break;
    }
}

// The speed a file's text names ("85", "85%"); 0 when it names none on offer.
int speedNamed(const std::string& text) {
    // Compared as text, not parsed, so an overlong number cannot overflow. "85%" loses its sign
    // and matches 85; "085" and "85 %" match nothing and give 0.
    std::string digits = text;
    if (!digits.empty() && digits.back() == '%') digits.pop_back();
    for (int speed : Options::kSpeeds) {
        if (digits == std::to_string(speed)) return speed;
    }
    return 0;
}

// Joins the speeds for the error line: "100, 85, 70".
std::string speedList() {
    std::string list;
    for (int speed : Options::kSpeeds) list += (list.empty() ? "" : ", ") + std::to_string(speed);
    return list;
}

}  // namespace

// A percentage that is not on offer is ignored and the old speed stays. This keeps speedPercent
// one of kSpeeds, which step() relies on to find its place in the list.
void Options::setGameSpeed(int percent) {
    if (std::find(std::begin(kSpeeds), std::end(kSpeeds), percent) != std::end(kSpeeds)) {
        speedPercent = percent;
    }
}

// Only the sign of `direction` matters, and zero counts as forward. The switches ignore it, as
// they have just two states.
void Options::step(Kind kind, int direction) {
    if (kind == Kind::GameSpeed) {
        const auto at = std::find(std::begin(kSpeeds), std::end(kSpeeds), speedPercent);
        const int i = static_cast<int>(at - std::begin(kSpeeds));
        // Adding kSpeedCount keeps the left side of % from going negative. Going back from 100
        // gives (0 - 1 + 3) % 3 = 2, which is 70; going on from 70 gives (2 + 1 + 3) % 3 = 0,
        // which is 100 again.
        const int next = (i + (direction < 0 ? -1 : 1) + kSpeedCount) % kSpeedCount;
        speedPercent = kSpeeds[next];
        return;
    }
    setSwitch(*this, kind, !switchOf(*this, kind));
}

// The page shows the file's own words in capitals, so "hold" becomes "HOLD".
std::string Options::valueText(Kind kind) const {
    if (kind == Kind::GameSpeed) return std::to_string(speedPercent) + "%";
    const OptionRow& row = rowOf(kind);
    return upper(switchOf(*this, kind) ? row.on : row.off);
}

const char* Options::name(Kind kind) { return rowOf(kind).name; }

// The first valid line for an option wins. After "sprint=maybe", which is reported,
// "sprint=toggle" still applies; a later "sprint=hold" is then refused as a repeat. Options
// without a valid line are not touched.
void Options::read(std::istream& in, const std::string& fileName) {
    const Options defaults;
    // For each kind, the number of the line that set it. Lines count from 1, so 0 means not set
    // yet.
    std::array<int, kKindCount> setOn{};
    const auto report = [&fileName](int line, const std::string& problem) {
        std::cerr << "Zarvi: " << fileName << " line " << line << ": " << problem << "\n";
    };

    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        const std::string content = configtext::trim(text);
        // A '#' starts a comment only at the beginning of a line; after a value it becomes part of
        // that value.
        if (content.empty() || content[0] == '#') continue;
        // The first '=' splits the line, so any further one belongs to the value.
        const std::string::size_type equals = content.find('=');
        if (equals == std::string::npos) {
            report(line, "not a \"name=value\" line; ignored");
            continue;
        }
        // Name and value are trimmed and lowered separately, so "Sprint = TOGGLE" is accepted.
        const std::string key = lower(configtext::trim(content.substr(0, equals)));
        const std::string value = lower(configtext::trim(content.substr(equals + 1)));
        const OptionRow* row = nullptr;
        for (const OptionRow& r : kOptions) {
            if (key == r.name) row = &r;
        }
        if (!row) {
            report(line, "unknown option \"" + key + "\"; ignored");
            continue;
        }
        const int k = static_cast<int>(row->kind);
        if (setOn[k] != 0) {
            report(line, key + " is already set on line " + std::to_string(setOn[k]) + "; ignored");
            continue;
        }
        if (row->kind == Kind::GameSpeed) {
            const int speed = speedNamed(value);
            if (speed == 0) {
                report(line, key + " takes " + speedList() + ", not \"" + value + "\"; it stays " +
                                 std::to_string(defaults.speedPercent));
                continue;
            }
            speedPercent = speed;
        } else if (value == row->on || value == row->off) {
            // The value is known to be one of the two words here, so not being "on" means "off".
            setSwitch(*this, row->kind, value == row->on);
        } else {
            report(line, key + " takes " + row->off + " or " + row->on + ", not \"" + value +
                             "\"; it stays " +
                             (switchOf(defaults, row->kind) ? row->on : row->off));
            continue;
        }
        // Reached only when the value was accepted. The rejected ones leave through `continue`
        // above, which keeps the option open for a later line.
        setOn[k] = line;
    }
}

// Writes the same names and words that read() looks up, so a saved file gives back equal options.
// The stream's state is checked once at the end, because a failed write leaves it failed.
bool Options::write(std::ostream& out) const {
    out << "# Zarvi options: one \"name=value\" line each (the README lists them).\n"
        << rowOf(Kind::GameSpeed).name << "=" << speedPercent << "\n";
    // A new switch must be added to this list as well as to the table, or it would never be saved.
    for (Kind kind : {Kind::Sprint, Kind::Crouch, Kind::Flashes, Kind::Mode, Kind::ModeOffered}) {
        const OptionRow& row = rowOf(kind);
        out << row.name << "=" << (switchOf(*this, kind) ? row.on : row.off) << "\n";
    }
    return static_cast<bool>(out);
}

// A missing file is normal and passes without a message. Only a regular file is opened, and one
// that cannot be opened also leaves the defaults.
Options Options::load(const std::string& path) {
    Options options;
    switch (profilefiles::stateOf(path)) {
    case profilefiles::FileState::Missing: break;
    case profilefiles::FileState::Other:
        std::cerr << "Zarvi: " << path
                  << " is not a regular file; the options keep their defaults\n";
        break;
    case profilefiles::FileState::Regular: {
        std::ifstream in(path);
        if (in) options.read(in, path);
        break;
    }
    }
    return options;
}

// write() fills the temporary file, and its result decides whether that file replaces the old one.
bool Options::save(const std::string& path) const {
    const bool saved =
        profilefiles::writeAtomically(path, [this](std::ostream& out) { return write(out); });
    if (!saved) std::cerr << "Zarvi: could not write options to " << path << "\n";
    return saved;
}

// Every stored field takes part; a new one must be added here, or a change to it would go
// unnoticed by both comparisons.
bool Options::operator==(const Options& other) const {
    return speedPercent == other.speedPercent && sprintToggle == other.sprintToggle &&
           crouchToggle == other.crouchToggle && reduced == other.reduced &&
           playMode == other.playMode && offered == other.offered;
}
