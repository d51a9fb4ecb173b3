// Plays the game for a moment the way main() does (title music, then level
// music), closes the window and returns. Used by the start-up and exit test,
// which reads this program's exit status and its standard error stream.
#include "app/Game.hpp"
#include "audio/Mp3SoundFileReader.hpp"
#include "audio/SoundManager.hpp"

#include <SFML/System/Sleep.hpp>

int main() {
    Mp3SoundFileReader::registerOnce();
    {
        Game game("");
        for (int i = 0; i < 20; ++i) {
            game.update(1.f / 60.f);
            game.render();
            if (i == 0) game.finishStart();  // as run() does after the first frame
            sf::sleep(sf::milliseconds(5));
        }
        game.startGame();
        for (int i = 0; i < 20; ++i) {
            game.update(1.f / 60.f);
            game.render();
            sf::sleep(sf::milliseconds(5));
        }
        game.getWindow().close();
        game.run();  // returns at once: the window is closed
    }
    SoundManager::instance()->shutdown();
    return 0;
}
