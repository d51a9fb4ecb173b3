#include "app/ProfileFiles.hpp"

#include <cstdlib>

namespace profilefiles {

namespace {

// The file in the game's folder under APPDATA, else the hidden file directly
// in USERPROFILE, else the plain file in the working folder. A set but empty
// variable still counts as set.
std::string profileFile(const std::string& inFolder, const std::string& hidden,
                        const std::string& plain) {
    if (const char* appData = std::getenv("APPDATA"))
        return std::string(appData) + "/Zarvi/" + inFolder;
    if (const char* profile = std::getenv("USERPROFILE"))
        return std::string(profile) + "/" + hidden;
    return plain;
}

}  // namespace

std::string settingsFile() { return profileFile("zarvi.cfg", ".zarvi.cfg", "zarvi.cfg"); }

std::string controlsFile() {
    return profileFile("controls.cfg", ".zarvi-controls.cfg", "zarvi-controls.cfg");
}

}  // namespace profilefiles
