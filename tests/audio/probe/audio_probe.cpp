// Plays the title music the way the game does and then ends like the game's
// main(): with "release" it frees the audio first, with "static" it leaves
// that to the end of the process.
//
//   zarvi_audio_probe release|static [seconds]
//   zarvi_audio_probe burst [rounds]
//
// "burst" plays the fields music and, `rounds` times over it, ten different
// effects started at once (the loudest thing a fight can ask for), one
// round every 1.5 s.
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
    if (mode == "burst") {
        const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
        sound->playLevelMusic(1);
        sf::sleep(sf::seconds(0.7f));
        const SoundManager::Sound ten[] = {SoundManager::Shotgun,   SoundManager::EnemyHit,
                                           SoundManager::Hurt,      SoundManager::Attack,
                                           SoundManager::SlimeShot, SoundManager::BossDefeated,
                                           SoundManager::Pickup,    SoundManager::Win,
                                           SoundManager::Dash,      SoundManager::Death};
        for (int round = 0; round < rounds; ++round) {
            for (SoundManager::Sound effect : ten) sound->play(effect);
            sf::sleep(sf::seconds(1.5f));
        }
        sound->shutdown();
        return 0;
    }
    sound->startMusic();
    sf::sleep(sf::seconds(seconds));

    if (mode == "release") SoundManager::instance()->shutdown();
    return 0;
}
