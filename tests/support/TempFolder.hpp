#pragma once

// Temporary folders, the working folder and environment variables, each put
// back when the object that changed it goes away.

#include <filesystem>
#include <optional>
#include <string>

namespace testsupport {

namespace fs = std::filesystem;

// A fresh, empty folder under the system's temporary folder, removed with
// everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // A path inside the folder.
    fs::path operator/(const std::string& name) const { return path / name; }
    std::string file(const std::string& name) const { return (path / name).string(); }

    fs::path path;
};

// Makes a folder the working folder while alive.
class WorkingDir {
public:
    explicit WorkingDir(const fs::path& folder);
    ~WorkingDir();
    WorkingDir(const WorkingDir&) = delete;
    WorkingDir& operator=(const WorkingDir&) = delete;

private:
    fs::path saved;
};

// Sets (or, with no value, removes) an environment variable while alive.
class ScopedEnv {
public:
    ScopedEnv(std::string variable, std::optional<std::string> value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void apply(const std::optional<std::string>& value) const;

    std::string name;
    std::optional<std::string> saved;
};

// A temporary user profile: a fresh folder that is "APPDATA" while alive, so
// the settings file goes there and never into the real profile.
class TempProfile {
public:
    TempProfile();
    TempProfile(const TempProfile&) = delete;
    TempProfile& operator=(const TempProfile&) = delete;

    const fs::path& path() const { return dir.path; }
    // Where the game keeps its settings under this profile.
    fs::path settingsFile() const { return dir.path / "Zarvi" / "zarvi.cfg"; }
    // Writes the settings file with these lines.
    void writeSettings(const std::string& text) const;

private:
    TempDir dir;
    ScopedEnv appData;
};

}  // namespace testsupport
