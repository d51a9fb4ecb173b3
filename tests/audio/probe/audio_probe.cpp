// Plays the title music the way the game does and then ends like the game's
// main(): with "release" it frees the audio first, with "static" it leaves
// that to the end of the process.
//
//   zarvi_audio_probe release|static [seconds]
//
// Run from a folder holding assets/sounds/.

#include "audio/Mp3SoundFileReader.hpp"
#include "audio/SoundManager.hpp"

#include <SFML/System/Sleep.hpp>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "release";
    const float seconds = argc > 2 ? std::strtof(argv[2], nullptr) : 1.f;

    Mp3SoundFileReader::registerOnce();
    SoundManager* sound = SoundManager::instance();
    sound->load();
    sound->startMusic();
    sf::sleep(sf::seconds(seconds));

    if (mode == "release") SoundManager::instance()->shutdown();
    return 0;
}
