#pragma once

// Where the player's own files live: the settings file and, beside it, the
// controls file and the options file. Chosen anew on every call, so a changed
// environment applies.
//
//   APPDATA set      $APPDATA/Zarvi/zarvi.cfg     .../controls.cfg               .../options.cfg
//   USERPROFILE set  $USERPROFILE/.zarvi.cfg      $USERPROFILE/.zarvi-controls.cfg
//   .../.zarvi-options.cfg neither          zarvi.cfg                    zarvi-controls.cfg
//   zarvi-options.cfg
//
// And how they are touched: a file is only ever opened when it is a regular
// file (a pipe or a device at the path would block the game or feed it
// forever), and the files the game rewrites are written whole through a
// temporary file, so a crash or a full disk never leaves half a file.

#include <functional>
#include <iosfwd>
#include <string>

namespace profilefiles {

std::string settingsFile();
std::string controlsFile();
std::string optionsFile();
// The saved run, beside them too: progress.cfg, .zarvi-progress.cfg or
// zarvi-progress.cfg.
std::string progressFile();

// What lies at a path.
enum class FileState { Missing, Regular, Other };
FileState stateOf(const std::string& path);

// Writes the file at `path` with `write` through a temporary file beside it,
// then renames it into place, creating the folder first. Refuses a path
// where something other than a regular file lies. False on any failure; the
// temporary file is then removed and the old file is left as it was.
bool writeAtomically(const std::string& path, const std::function<bool(std::ostream&)>& write);

}  // namespace profilefiles
