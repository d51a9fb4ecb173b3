// The controls file: "action=key" lines beside the settings file, written
// with the defaults when missing, read leniently.
#include "app/Controls.hpp"

#include "app/ConfigText.hpp"
#include "app/ProfileFiles.hpp"

#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

using K = sf::Keyboard;
using Action = Controls::Action;
using PadAction = Controls::PadAction;

// Shared by read, write and rewrite, so the switch keeps one spelling. It has to be lower case,
// because names from the file are lowered before they are compared.
constexpr const char* kShakeName = "screen_shake";

using configtext::trim;

// Used on both sides of a comparison to ignore case. The cast keeps negative char values, such as
// bytes of UTF-8 text, away from std::tolower, which is undefined for them.
std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Tries the keys in turn and compares their names, so keyName stays the only list of names.
// "tilde" is a second name for the key written as "Grave"; both are recognised here so that the
// reader can say the key is reserved instead of unknown.
std::optional<K::Key> keyNamed(const std::string& name) {
    const std::string wanted = lower(name);
    if (wanted == "tilde") return K::Tilde;
    for (int k = 0; k < K::KeyCount; ++k) {
        const K::Key key = static_cast<K::Key>(k);
        // Keys without a name are skipped, or an empty value such as "fire=" would match the first
        // of them.
        if (!Controls::keyName(key).empty() && lower(Controls::keyName(key)) == wanted) return key;
    }
    return std::nullopt;
}

// Accepts the printed name or the plain number form, so "Start" and "button7" both give 7. No
// button below the limit has an empty name, so an empty value finds nothing.
std::optional<int> buttonNamed(const std::string& name) {
    const std::string wanted = lower(name);
    for (int b = 0; b < Controls::kPadButtonLimit; ++b) {
        if (lower(Controls::padButtonName(b)) == wanted) return b;
        if (wanted == "button" + std::to_string(b)) return b;
    }
    return std::nullopt;
}

// One line of the file for one action: its line number and what it binds.
struct Binding {
    // The line is kept beyond parsing because settleClashes needs it to decide which of two lines
    // came later.
    int line = 0;
    int value = 0;
};

// Where the lines of the file report their faults.
class Reporter {
public:
    // Keeps a reference, not a copy, so the name has to outlive the reporter. In read it is the
    // caller's argument, which does.
    explicit Reporter(const std::string& name) : fileName(name) {}
    void operator()(int line, const std::string& problem) const {
        std::cerr << "Zarvi: " << fileName << " line " << line << ": " << problem << "\n";
    }

private:
    const std::string& fileName;
};

// One binding line: it counts unless its action was set on an earlier line,
// it names no known key or button (`value` empty), or what it names is fixed
// (`reserved` says why).
void takeBinding(const Reporter& report, int line, const std::string& action, const char* kind,
                 const std::string& valueText, std::optional<int> value, const char* reserved,
                 const std::string& fallback, std::optional<Binding>& slot) {
    // A slot is filled only by a line that was accepted. After "fire=Escape" the slot is still
    // empty, so a later "fire=G" counts.
    if (slot) {
        report(line,
               action + " is already set on line " + std::to_string(slot->line) + "; ignored");
    } else if (!value) {
        report(line, "unknown " + std::string(kind) + " \"" + valueText + "\" for " + action +
                         "; " + action + " stays on " + fallback);
    } else if (reserved) {
        report(line, std::string(reserved) + "; " + action + " stays on " + fallback);
    } else {
        slot = Binding{line, *value};
    }
}

// A key bound twice: the line that took a key already taken (by the default
// of an action the file leaves alone, or by an earlier line) gives way, and
// its action keeps its default. Repeats until every member holds its own
// key; the defaults of a group are all different, so this ends.
template <typename Name, typename ValueName>
void settleClashes(std::vector<int> members, std::vector<std::optional<Binding>>& bindings,
                   const std::vector<int>& defaults, Name name, ValueName valueName,
                   const Reporter& report) {
    // Looks through to `bindings` on each call, so a binding reset below shows up as the default
    // in the next comparison.
    auto value = [&](int m) { return bindings[m] ? bindings[m]->value : defaults[m]; };
    for (bool clash = true; clash;) {
        clash = false;
        for (std::size_t i = 0; i < members.size() && !clash; ++i) {
            for (std::size_t j = i + 1; j < members.size() && !clash; ++j) {
                const int a = members[i];
                const int b = members[j];
                if (value(a) != value(b)) continue;
                int loser = b;
                // An action on its default has nothing to give up, so the one set by the file
                // loses. Two defaults never meet here, as they differ within a group, so the loser
                // always has a binding and its line can be read below. If both were set, the later
                // line loses.
                if (!bindings[a]) loser = b;
                else if (!bindings[b]) loser = a;
                else loser = bindings[a]->line > bindings[b]->line ? a : b;
                const int keeper = loser == a ? b : a;
                report(bindings[loser]->line, valueName(value(loser)) + " is already bound to " +
                                                  name(keeper) + "; " + name(loser) + " stays on " +
                                                  valueName(defaults[loser]));
                // Comes after the report, which still needs the binding's line and value.
                bindings[loser].reset();
                clash = true;
            }
        }
    }
}

}  // namespace

// Works in three steps: collect the accepted lines in one slot per action, settle clashes within
// each group, then store the result. Clashes wait until the whole file is read so that swaps work:
// "fire=K" followed by "dash=F" is fine, though the first line alone would clash with Dash's
// default.
void Controls::read(std::istream& in, const std::string& fileName) {
    const Reporter report(fileName);
    const Controls defaults;
    std::vector<std::optional<Binding>> keyLines(kActionCount);
    std::vector<std::optional<Binding>> padLines(kPadActionCount);
    // Lines count from 1, so 0 means the switch has not been set yet. A refused value leaves it at
    // 0, and a later line may still set it.
    int shakeLine = 0;

    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        const std::string content = trim(text);
        if (content.empty() || content[0] == '#') continue;
        const std::string::size_type equals = content.find('=');
        if (equals == std::string::npos) {
            report(line, "not an \"action=key\" line; ignored");
            continue;
        }
        const std::string name = lower(trim(content.substr(0, equals)));
        // When '=' is the last character, substr starts at the end of the string and gives "",
        // which then counts as an unknown key or button. The value keeps its case here for the
        // error lines; only the lookups lower it.
        const std::string value = trim(content.substr(equals + 1));

        if (name == kShakeName) {
            const std::string v = lower(value);
            const bool on = v == "1" || v == "on" || v == "true" || v == "yes";
            const bool off = v == "0" || v == "off" || v == "false" || v == "no";
            if (shakeLine != 0) {
                report(line, std::string(kShakeName) + " is already set on line " +
                                 std::to_string(shakeLine) + "; ignored");
            } else if (!on && !off) {
                report(line, std::string(kShakeName) + " takes 1 or 0, not \"" + value +
                                 "\"; screen shake stays on");
            } else {
                shakeLine = line;
                shake = on;
            }
            continue;
        }

        // Ends both searches at the first match, so the pad names are tried only when no key
        // action fits.
        bool known = false;
        for (int a = 0; a < kActionCount && !known; ++a) {
            const Action action = static_cast<Action>(a);
            if (name != actionName(action)) continue;
            known = true;
            std::optional<int> key;
            const char* reserved = nullptr;
            // A reserved key still counts as known, and its reason goes along to takeBinding, so
            // the player reads why it was refused.
            if (const std::optional<K::Key> k = keyNamed(value)) {
                key = static_cast<int>(*k);
                reserved = Controls::reservedKey(*k);
            }
            takeBinding(report, line, name, "key", value, key, reserved,
                        keyName(defaults.key(action)), keyLines[a]);
        }
        for (int a = 0; a < kPadActionCount && !known; ++a) {
            const PadAction action = static_cast<PadAction>(a);
            if (name != padActionName(action)) continue;
            known = true;
            const std::optional<int> button = buttonNamed(value);
            takeBinding(report, line, name, "pad button", value, button,
                        button ? Controls::reservedButton(*button) : nullptr,
                        padButtonName(defaults.padButton(action)), padLines[a]);
        }
        if (!known) report(line, "unknown action \"" + name + "\"; ignored");
    }

    // Keys: all play actions are one group.
    std::vector<int> keyDefaults(kActionCount);
    std::vector<int> allKeys;
    for (int a = 0; a < kActionCount; ++a) {
        // The defaults are indexed by action number, as are the slots, because settleClashes uses
        // one number for both.
        keyDefaults[a] = static_cast<int>(defaults.keys[a]);
        allKeys.push_back(a);
    }
    const auto actionLabel = [](int a) { return std::string(actionName(static_cast<Action>(a))); };
    const auto keyLabel = [](int k) { return keyName(static_cast<K::Key>(k)); };
    settleClashes(allKeys, keyLines, keyDefaults, actionLabel, keyLabel, report);
    for (int a = 0; a < kActionCount; ++a) {
        // An action without a surviving line gets the default, not what this object held before
        // the call.
        keys[a] = keyLines[a] ? static_cast<K::Key>(keyLines[a]->value) : defaults.keys[a];
    }

    // Pad buttons: the play buttons are one group, the menu buttons another.
    std::vector<int> padDefaults(defaults.padButtons.begin(), defaults.padButtons.end());
    const auto padLabel = [](int a) {
        return std::string(padActionName(static_cast<PadAction>(a)));
    };
    const auto buttonLabel = [](int b) { return padButtonName(b); };
    std::vector<int> playButtons;
    // Relies on the enum listing the play buttons before Confirm; a play action added after it
    // would be left out of this group.
    for (int a = 0; a < index(PadAction::Confirm); ++a) playButtons.push_back(a);
    settleClashes(playButtons, padLines, padDefaults, padLabel, buttonLabel, report);
    // Runs on the same slots as the play buttons but compares only these two, so pad_back on B is
    // left alone although pad_dash has B by default.
    settleClashes({index(PadAction::Confirm), index(PadAction::Back)}, padLines, padDefaults,
                  padLabel, buttonLabel, report);
    for (int a = 0; a < kPadActionCount; ++a) {
        padButtons[a] = padLines[a] ? padLines[a]->value : defaults.padButtons[a];
    }
}

// Writes the names that read looks up, so the output reads back to the same bindings.
bool Controls::write(std::ostream& out) const {
    out << "# Zarvi controls: one \"action=key\" line each (the README lists the names).\n"
        << "# Escape, the grave-accent key and the pad's Start button cannot be bound.\n";
    for (int a = 0; a < kActionCount; ++a) {
        out << actionName(static_cast<Action>(a)) << "=" << keyName(keys[a]) << "\n";
    }
    for (int a = 0; a < kPadActionCount; ++a) {
        out << padActionName(static_cast<PadAction>(a)) << "=" << padButtonName(padButtons[a])
            << "\n";
    }
    out << kShakeName << "=" << (shake ? 1 : 0) << "\n";
    return static_cast<bool>(out);
}

// Asked both by bindKey and by the reader, so the CONTROLS page and the file refuse the same keys
// with the same words.
const char* Controls::reservedKey(K::Key key) {
    if (key == K::Escape) return "Escape is kept for the pause menu and cannot be bound";
    if (key == K::Tilde) return "Grave opens the console and cannot be bound";
    return nullptr;
}

const char* Controls::reservedButton(int button) {
    if (button == Controls::kPadPauseButton) {
        return "Start is kept for the pause menu and cannot be bound";
    }
    return nullptr;
}

Controls Controls::loadOrCreate(const std::string& path) {
    Controls controls;
    std::error_code error;
    // Only a missing file leads on to writing the defaults; the other two cases return before
    // anything is written.
    switch (profilefiles::stateOf(path)) {
    case profilefiles::FileState::Regular: {
        std::ifstream in(path);
        if (in) controls.read(in, path);
        return controls;
    }
    case profilefiles::FileState::Other:
        // A pipe there would block the game before its window opens.
        std::cerr << "Zarvi: " << path
                  << " is not a regular file; the controls keep their defaults\n";
        return controls;
    case profilefiles::FileState::Missing: break;
    }
    const std::filesystem::path file(path);
    // A bare file name has no parent path and needs no folder. The error code keeps a failure from
    // throwing; a folder that could not be made shows when the file fails to open.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(path, std::ios::out | std::ios::trunc);
    if (out) {
        controls.write(out);
        // Closing flushes the buffer, so a write that fails only at that point, on a full disk for
        // instance, still sets the stream's fail state. The check below thus covers opening,
        // writing and closing.
        out.close();
    }
    if (!out) std::cerr << "Zarvi: could not write controls to " << path << "\n";
    return controls;
}

std::string Controls::rewrite(std::istream& old) const {
    // The pairs stand in the order write uses, so lines added at the end follow that order as
    // well.
    std::vector<std::pair<std::string, std::string>> values;
    for (int a = 0; a < kActionCount; ++a) {
        values.emplace_back(actionName(static_cast<Action>(a)), keyName(keys[a]));
    }
    for (int a = 0; a < kPadActionCount; ++a) {
        values.emplace_back(padActionName(static_cast<PadAction>(a)), padButtonName(padButtons[a]));
    }
    values.emplace_back(kShakeName, shake ? "1" : "0");
    std::vector<bool> written(values.size(), false);

    std::string result;
    std::string text;
    // Tells an empty input from one with lines. Only the empty one gets the full text of write
    // with its heading comments; an existing file without that heading does not gain it.
    bool any = false;
    while (std::getline(old, text)) {
        any = true;
        const std::string content = trim(text);
        if (content.empty() || content[0] == '#') {
            // The player's comments and blank lines stay where they are.
            result += text + "\n";
            continue;
        }
        // Without an '=' find gives npos and the whole line is taken as the name.
        const std::string name = lower(trim(content.substr(0, content.find('='))));
        for (std::size_t i = 0; i < values.size(); ++i) {
            // A name is written at its first line only, and that line gets the current value even
            // if the reader had refused it. With Fire on G, " Fire = K" becomes "fire=G" and a
            // second fire line vanishes.
            if (values[i].first != name || written[i]) continue;
            result += values[i].first + "=" + values[i].second + "\n";
            written[i] = true;
        }
        // Other lines (unknown names, repeats) were ignored by the reader and
        // are dropped.
    }
    if (!any) {
        std::ostringstream fresh;
        write(fresh);
        return fresh.str();
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Actions the old text did not mention are added here, so the result holds each binding
        // once.
        if (!written[i]) result += values[i].first + "=" + values[i].second + "\n";
    }
    return result;
}

bool Controls::save(const std::string& path) const {
    std::string text;
    // Anything but a regular file is not opened; the empty stream makes rewrite produce a fresh
    // file's text.
    if (profilefiles::stateOf(path) == profilefiles::FileState::Regular) {
        // The stream closes at the end of this block, before the file is replaced; some systems
        // refuse to replace a file that is still open.
        std::ifstream in(path);
        text = rewrite(in);
    } else {
        std::istringstream none;
        text = rewrite(none);
    }
    // The text is complete before writing starts, since it is built from the very file being
    // replaced. The callback returns the stream's state so that a failed write is reported as
    // such.
    const bool saved = profilefiles::writeAtomically(path, [&text](std::ostream& out) {
        out << text;
        return static_cast<bool>(out);
    });
    if (!saved) std::cerr << "Zarvi: could not write controls to " << path << "\n";
    return saved;
}
