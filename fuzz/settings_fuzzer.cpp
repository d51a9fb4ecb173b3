// Feeds arbitrary text to the settings reader as a settings file, read from
// memory through the same code that reads the file (no file is touched). Besides the sanitizers'
// checks it asserts that every setting stays in its range, that the window
// globals follow the fields, that the game writes exactly its five lines,
// and that what it writes reads back to the same text.

#include "app/WindowSettings.hpp"
#include "audio/SoundManager.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

void checkInRange(const SoundManager& sound) {
    const float music = sound.getMusicVolume(), sfx = sound.getSfxVolume();
    check(!std::isnan(music) && music >= 0.f && music <= 100.f);
    check(!std::isnan(sfx) && sfx >= 0.f && sfx <= 100.f);
    check(gWindowWidth >= 640 && gWindowWidth <= 7680);
    check(gWindowHeight >= 360 && gWindowHeight <= 4320);
}

// Five lines, each key=value with the keys in the game's order.
void checkFormat(const std::string& text) {
    static const char* const keys[] = {
        "music_volume=", "sfx_volume=", "res_width=", "res_height=", "fullscreen="};
    std::size_t at = 0;
    for (const char* key : keys) {
        const std::string k = key;
        check(text.compare(at, k.size(), k) == 0);
        const std::size_t end = text.find('\n', at);
        check(end != std::string::npos && end > at + k.size());
        at = end + 1;
    }
    check(at == text.size());
}

std::string written(const SoundManager& sound) {
    std::ostringstream out;
    check(sound.saveSettings(out));
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Managers made here never load audio; only their settings are used.
    SoundManager sound;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    sound.loadSettings(in);
    checkInRange(sound);

    const std::string text = written(sound);
    checkFormat(text);
    // The window globals hold what is written.
    check(text.find("\nres_width=" + std::to_string(gWindowWidth) + "\n") != std::string::npos);
    check(text.find("\nres_height=" + std::to_string(gWindowHeight) + "\n") != std::string::npos);
    check(text.find(gFullscreen ? "\nfullscreen=1\n" : "\nfullscreen=0\n") != std::string::npos);

    SoundManager again;
    std::istringstream back(text);
    again.loadSettings(back);
    checkInRange(again);
    check(written(again) == text);
    return 0;
}
