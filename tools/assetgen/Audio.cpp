#include "Audio.hpp"

#include "Effects.hpp"
#include "Encoders.hpp"
#include "Music.hpp"

#include <atomic>
#include <filesystem>
#include <functional>
#include <iostream>
#include <thread>
#include <vector>

namespace audio {

bool writeAll(const std::string& root) {
    const std::string dir = root + "/sounds/";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);

    // Every job makes and writes one file; they share nothing, so they run
    // on as many threads as the machine has (the bytes do not depend on it).
    std::vector<std::function<bool()>> jobs = {
        [&] { return writeWav(dir + "menu_click.wav", menuClick(), 1); },
        [&] { return writeWav(dir + "dialogue_blip.wav", dialogueBlip(), 1); },
        [&] { return writeWav(dir + "pickup.wav", pickupSound(), 1); },
        [&] { return writeWav(dir + "hurt.wav", hurtSound(), 1); },
        [&] { return writeWav(dir + "death.wav", deathSound(), 1); },
        [&] { return writeWav(dir + "attack.wav", attackSound(), 1); },
        [&] { return writeWav(dir + "enemy_hit.wav", enemyHitSound(), 1); },
        [&] { return writeWav(dir + "win.wav", winSound(), 1); },
        [&] { return writeOgg(dir + "dash.ogg", dashSound(), 1, 0.5f); },
        [&] { return writeOgg(dir + "hop.ogg", hopSound(), 1, 0.5f); },
        [&] { return writeWav(dir + "music.wav", fieldsMusic(), 2); },
        [&] { return writeMp3(dir + "main_menu.mp3", titleMusic(), 192); },
        [&] { return writeOgg(dir + "music_desert.ogg", desertMusic(), 2, 0.5f); },
        [&] { return writeOgg(dir + "music_cave.ogg", caveMusic(), 2, 0.5f); },
        [&] { return writeMp3(dir + "npc_dialogue.mp3", npcVoiceLoop(), 160); },
    };
    // Longest jobs first.
    std::vector<size_t> order = {11, 14, 12, 13, 10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    auto worker = [&] {
        for (size_t i; (i = next++) < order.size();)
            if (!jobs[order[i]]()) ok = false;
    };
    unsigned n = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    if (!ok) std::cerr << "zarvi-assetgen: writing the sounds failed\n";
    return ok;
}

}  // namespace audio
