// The settings half of SoundManager: the five user settings and the small
// key=value file they are kept in.

#include "audio/SoundManager.hpp"

#include "app/ConfigText.hpp"
#include "app/ProfileFiles.hpp"
#include "app/WindowSettings.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <locale>
#include <sstream>
#include <string>
#include <system_error>

namespace {

const float kMinVolume = 0.f;
const float kMaxVolume = 100.f;
const int kMinWidth = 640;
const int kMaxWidth = 7680;
const int kMinHeight = 360;
const int kMaxHeight = 4320;

using configtext::trim;

// Chosen anew on every read and write, so a changed environment applies.
std::string settingsPath() { return profilefiles::settingsFile(); }

// The leading number of the text; false when there is none, when it is out
// of the float range, or when it is not a number at all ("nan").
bool parseNumber(const std::string& text, float& out) {
    if (text.empty()) return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(begin, &end);
    if (end == begin || errno == ERANGE || std::isnan(value)) return false;
    out = value;
    return true;
}

// Looks up the first line of `in` whose key is `key`. Only that line counts:
// when its value cannot be read, later lines with the same key are not
// consulted.
bool readConfigValue(std::istream& in, const std::string& key, float& out) {
    std::string line;
    while (std::getline(in, line)) {
        const std::string::size_type equals = line.find('=');
        if (equals == std::string::npos) continue;
        if (trim(line.substr(0, equals)) != key) continue;
        return parseNumber(trim(line.substr(equals + 1)), out);
    }
    return false;
}

// The same in the settings file, opened anew for every key. Only a regular
// file is opened: a pipe at its path would stop the game before its window.
bool readConfigValue(const std::string& key, float& out) {
    const std::string path = settingsPath();
    if (profilefiles::stateOf(path) != profilefiles::FileState::Regular) return false;
    std::ifstream in(path);
    if (!in) return false;
    return readConfigValue(in, key, out);
}

float clampVolume(float value) { return std::clamp(value, kMinVolume, kMaxVolume); }

int clampWidth(float value) {
    return static_cast<int>(std::clamp(value, float(kMinWidth), float(kMaxWidth)));
}

int clampHeight(float value) {
    return static_cast<int>(std::clamp(value, float(kMinHeight), float(kMaxHeight)));
}

// General notation, at most six significant digits, no trailing zeros:
// 35, 72.5.
std::string formatNumber(float value) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << value;
    return text.str();
}

}  // namespace

void SoundManager::loadSettings() {
    applySettings([](const std::string& key, float& value) { return readConfigValue(key, value); });
}

void SoundManager::loadSettings(std::istream& in) {
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    applySettings([&text](const std::string& key, float& value) {
        std::istringstream lines(text);
        return readConfigValue(lines, key, value);
    });
}

void SoundManager::applySettings(const SettingLookup& lookup) {
    float value = 0.f;
    if (lookup("music_volume", value)) musicVolume = clampVolume(value);
    if (lookup("sfx_volume", value)) sfxVolume = clampVolume(value);
    if (lookup("res_width", value)) resWidth = clampWidth(value);
    if (lookup("res_height", value)) resHeight = clampHeight(value);
    if (lookup("fullscreen", value)) fullscreen = value != 0.f;

    gFullscreen = fullscreen;
    gWindowWidth = static_cast<unsigned>(resWidth);
    gWindowHeight = static_cast<unsigned>(resHeight);
}

void SoundManager::saveSettings() const {
    const std::string path = settingsPath();
    const std::filesystem::path file(path);
    if (file.has_parent_path()) {
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
    }

    // Something other than a file there (a pipe would block the write) is
    // left alone.
    std::ofstream out;
    if (profilefiles::stateOf(path) != profilefiles::FileState::Other) {
        out.open(path, std::ios::out | std::ios::trunc);
    } else {
        out.setstate(std::ios::failbit);
    }
    if (out.is_open()) {
        saveSettings(out);
        out.close();
    }
    // Also reached when the file opened but the lines could not be written
    // (a full disk, say).
    if (!out) std::cerr << "Zarvi: could not write settings to " << path << "\n";
}

bool SoundManager::saveSettings(std::ostream& out) const {
    out << "music_volume=" << formatNumber(musicVolume) << "\n"
        << "sfx_volume=" << formatNumber(sfxVolume) << "\n"
        << "res_width=" << resWidth << "\n"
        << "res_height=" << resHeight << "\n"
        << "fullscreen=" << (fullscreen ? 1 : 0) << "\n";
    return static_cast<bool>(out);
}

std::pair<int, int> SoundManager::getResolution() const {
    std::pair<int, int> resolution(resWidth, resHeight);
    float value = 0.f;
    if (readConfigValue("res_width", value)) resolution.first = clampWidth(value);
    if (readConfigValue("res_height", value)) resolution.second = clampHeight(value);
    return resolution;
}

bool SoundManager::getFullscreen() const {
    float value = 0.f;
    if (readConfigValue("fullscreen", value)) return value != 0.f;
    return fullscreen;
}

float SoundManager::getMusicVolume() const { return musicVolume; }

float SoundManager::getSfxVolume() const { return sfxVolume; }

void SoundManager::setMusicVolume(float volume) {
    if (!std::isnan(volume)) musicVolume = clampVolume(volume);
    applyMusicVolume();
    saveSettings();
}

void SoundManager::setSfxVolume(float volume) {
    if (!std::isnan(volume)) sfxVolume = clampVolume(volume);
    applySfxVolume();
    saveSettings();
}

void SoundManager::setResolution(int width, int height) {
    resWidth = std::clamp(width, kMinWidth, kMaxWidth);
    resHeight = std::clamp(height, kMinHeight, kMaxHeight);
    gWindowWidth = static_cast<unsigned>(resWidth);
    gWindowHeight = static_cast<unsigned>(resHeight);
    saveSettings();
}

void SoundManager::setFullscreen(bool enabled) {
    fullscreen = enabled;
    gFullscreen = fullscreen;
    saveSettings();
}
