#pragma once

// Where the player's own files live: the settings file and, beside it, the
// controls file. Chosen anew on every call, so a changed environment applies.
//
//   APPDATA set      $APPDATA/Zarvi/zarvi.cfg     $APPDATA/Zarvi/controls.cfg
//   USERPROFILE set  $USERPROFILE/.zarvi.cfg      $USERPROFILE/.zarvi-controls.cfg
//   neither          zarvi.cfg                    zarvi-controls.cfg (working folder)

#include <string>

namespace profilefiles {

std::string settingsFile();
std::string controlsFile();

}  // namespace profilefiles
