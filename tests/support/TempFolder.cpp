/*
 * Constructors change the disk, working folder or environment and destructors undo it, so
 * overlapping changes must end in reverse order.
 */
#include "support/TempFolder.hpp"

#include "support/Files.hpp"

#include <cstdlib>
#include <vector>

#include <unistd.h>

namespace testsupport {

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "zarvi-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data())) path = buffer.data();
}

TempDir::~TempDir() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
}

WorkingDir::WorkingDir(const fs::path& folder) : saved(fs::current_path()) {
    fs::current_path(folder);
}

WorkingDir::~WorkingDir() {
    std::error_code ignored;
    fs::current_path(saved, ignored);
}

ScopedEnv::ScopedEnv(std::string variable, std::optional<std::string> value)
    : name(std::move(variable)) {
    // Copied before apply, as setenv may invalidate the pointer; if unset, saved stays empty and
    // the destructor removes the variable.
    if (const char* old = std::getenv(name.c_str())) saved = old;
    apply(value);
}

ScopedEnv::~ScopedEnv() { apply(saved); }

void ScopedEnv::apply(const std::optional<std::string>& value) const {
    if (value) ::setenv(name.c_str(), value->c_str(), 1);
    else ::unsetenv(name.c_str());
}

// dir is declared before appData, so the folder outlives the variable that names it.
TempProfile::TempProfile() : appData("APPDATA", dir.path.string()) {}

void TempProfile::writeSettings(const std::string& text) const { writeText(settingsFile(), text); }

}  // namespace testsupport
