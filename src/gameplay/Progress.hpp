#pragma once

// A run saved at the start of level 2 and of level 3, so that the title's
// CONTINUE can take the player back there after quitting or dying. Kept in
// its own file beside the settings file (profilefiles::progressFile):
//
//   zarvi-progress 1      the format and its version, always the first line
//   level=2               the level the run had reached (2 or 3)
//   hearts=4              the hearts the duck brought into that level; the
//   max_hearts=6          level's start adds its two, as in play
//   gun=1                 the shotgun (0 or 1) and its shells
//   shells=12
//   item_speed=0          the inventory, item by item
//   item_ghost=1
//   item_heart=0
//   item_weed=2
//   mode=classic          the way of playing the run was saved in (or relaxed)
//   end                   the last line: a file without it was cut short
//
// Unlike the other files of the profile the progress file is read whole and
// strictly: every line must be right, or none of it is used.

#include "gameplay/ModeRules.hpp"

#include <array>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

class Progress {
public:
    static constexpr int kFormatVersion = 1;
    // The first word of the file, before the version.
    static constexpr const char* kFormatName = "zarvi-progress";
    // Anything longer is not a progress file.
    static constexpr std::size_t kMaxFileSize = 4096;
    // A bag holds no more of one item than this.
    static constexpr int kMaxItems = 9999;
    // The inventory's item types, in the inventory's order (Inventory::kOrder).
    static constexpr int kItemTypeCount = 4;

    int level = 2;
    int hearts = 5;
    int maxHearts = 5;
    bool gun = false;
    int shells = 0;
    std::array<int, kItemTypeCount> items{};
    // The way of playing the run was saved in.
    PlayMode mode = PlayMode::Classic;

    bool operator==(const Progress& other) const;
    bool operator!=(const Progress& other) const { return !(*this == other); }

    bool write(std::ostream& out) const;

    // Reads a whole file's text (at most kMaxFileSize bytes of it): the
    // progress, or none and what was wrong with the file in `problem`
    // ("line 3: ...", "it has no \"end\" line ...").
    static std::optional<Progress> read(std::istream& in, std::string& problem);

    // Opens a file for reading; null (or a failed stream) when it cannot be
    // read. The game opens files; tests put in one that fails.
    using Opener = std::function<std::unique_ptr<std::istream>(const std::string& path)>;
    static Opener fileOpener();

    // The progress in the file at `path`. None when there is no file; none,
    // with one line on the error stream naming the file and what was wrong,
    // when it is not a regular file, cannot be read, or any of it is bad.
    static std::optional<Progress> load(const std::string& path, const Opener& open = fileOpener());
    // Writes the file anew through a temporary file; false (with one line on
    // the error stream) when that fails.
    bool save(const std::string& path) const;
    // Removes the file when it is a regular file; false (with one line on
    // the error stream) when one was there and could not be removed.
    static bool remove(const std::string& path);
};
