#include "app/CommandLine.hpp"
#include "app/DisplayCheck.hpp"
#include "app/Game.hpp"
#include "audio/Mp3SoundFileReader.hpp"
#include "audio/SoundManager.hpp"

#include <iostream>

int main(int argc, char** argv) {
    // Without a window there is no game: say why in one line and leave.
    if (const std::string problem = displaycheck::problem(); !problem.empty()) {
        std::cerr << "Zarvi: cannot open a window: " << problem << "\n";
        return 1;
    }
    Mp3SoundFileReader::registerOnce();
    {
        Game game(CommandLine::mapPath(argc, argv));
        if (const std::optional<std::uint32_t> seed = CommandLine::seed(argc, argv, std::cerr)) {
            game.fixNextRunSeed(*seed);
        }
        game.run();
    }
    // The sound manager is a process-wide static; let go of its sounds and
    // music while the audio device still exists, not during static teardown.
    SoundManager::instance()->shutdown();
    return 0;
}
