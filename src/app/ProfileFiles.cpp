/*
 * Picks the paths of the player's files from the environment, tells what lies at a path, and
 * replaces a file in one step. The path functions share one lookup order and differ only in their
 * names. writeAtomically() checks both the target and its temporary neighbour with stateOf()
 * before it opens anything.
 */
#include "app/ProfileFiles.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace profilefiles {

namespace {

namespace fs = std::filesystem;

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

std::string optionsFile() {
    return profileFile("options.cfg", ".zarvi-options.cfg", "zarvi-options.cfg");
}

std::string progressFile() {
    return profileFile("progress.cfg", ".zarvi-progress.cfg", "zarvi-progress.cfg");
}

// "Not found" is tested before the error code, since a missing file may set that too. Links are
// followed, so a link to a regular file counts as regular.
FileState stateOf(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) return FileState::Missing;
    if (error) return FileState::Other;
    return status.type() == fs::file_type::regular ? FileState::Regular : FileState::Other;
}

bool writeAtomically(const std::string& path, const std::function<bool(std::ostream&)>& write) {
    if (stateOf(path) == FileState::Other) return false;
    const fs::path file(path);
    std::error_code error;
    // A failure here is not checked, because opening the temporary file then fails as well.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
    const std::string temporary = path + ".tmp";
    if (stateOf(temporary) == FileState::Other) return false;
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::out | std::ios::trunc);
        if (out) {
            written = write(out);
            // Closing flushes the buffer, so a full disk may show only now; the stream is
            // therefore tested again afterwards.
            out.close();
            written = written && static_cast<bool>(out);
        }
    }
    if (written) {
        // The stream's scope has ended, so the file is closed before it is renamed.
        fs::rename(temporary, file, error);
        if (!error) return true;
    }
    fs::remove(temporary, error);
    return false;
}

}  // namespace profilefiles
