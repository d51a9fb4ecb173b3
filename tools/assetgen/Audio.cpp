/*
 * Synthesises each sound and encodes it to its own file in the sounds folder under the given root.
 * The work is a table of closures, each pairing one generator with a WAV, Ogg or MP3 writer, plus
 * a second table giving the order to start them. A small pool of threads draws from that order
 * through a shared atomic counter, and failures gather in one shared flag, which becomes the
 * result once all threads have joined.
 */
#include "Audio.hpp"

#include "Effects.hpp"
#include "Encoders.hpp"
#include "Music.hpp"
#include "app/Assets.hpp"

#include <atomic>
#include <filesystem>
#include <functional>
#include <iostream>
#include <thread>
#include <vector>

namespace audio {

bool writeAll(const std::string& root) {
    // Ends in a slash because the jobs append bare file names to it.
    const std::string dir = root + "/" + assets::kSoundsFolder + "/";
    std::error_code ec;
    // With the error_code overload a failure lands in ec instead of being thrown; a folder that
    // already exists is not an error.
    std::filesystem::create_directories(dir, ec);

    // Every job makes and writes one file; they share nothing, so they run
    // on as many threads as the machine has (the bytes do not depend on it).
    std::vector<std::function<bool()>> jobs = {
        [&] { return writeWav(dir + assets::kEffectFiles[0], menuClick(), 1); },
        [&] { return writeWav(dir + assets::kEffectFiles[1], dialogueBlip(), 1); },
        [&] { return writeWav(dir + assets::kEffectFiles[2], pickupSound(), 1); },
        [&] { return writeWav(dir + assets::kEffectFiles[3], hurtSound(), 1); },
        [&] { return writeWav(dir + assets::kEffectFiles[4], deathSound(), 1); },
        [&] { return writeWav(dir + assets::kEffectFiles[5], attackSound(), 1); },
        [&] { return writeWav(dir + assets::kEffectFiles[6], enemyHitSound(), 1); },
        [&] { return writeWav(dir + assets::kEffectFiles[7], winSound(), 1); },
        [&] { return writeOgg(dir + assets::kEffectFiles[8], dashSound(), 1, 0.5f); },
        [&] { return writeOgg(dir + assets::kEffectFiles[9], hopSound(), 1, 0.5f); },
        [&] { return writeWav(dir + assets::kEffectFiles[10], shotgunSound(), 1); },
        [&] { return writeWav(dir + assets::kEffectFiles[11], refuseSound(), 1); },
        [&] { return writeWav(dir + assets::kEffectFiles[12], slimeShotSound(), 1); },
        [&] { return writeWav(dir + assets::kEffectFiles[13], bossDefeatedSound(), 1); },
        [&] { return writeWav(dir + assets::kFieldsMusic, fieldsMusic(), 2); },
        [&] { return writeMp3(dir + assets::kTitleMusic, titleMusic(), 192); },
        [&] { return writeOgg(dir + assets::kDesertMusic, desertMusic(), 2, 0.5f); },
        [&] { return writeOgg(dir + assets::kCaveMusic, caveMusic(), 2, 0.5f); },
        [&] { return writeMp3(dir + assets::kNpcVoice, npcVoiceLoop(), 160); },
    };
    // Longest jobs first.
    std::vector<size_t> order = {15, 18, 16, 17, 14, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    std::atomic<size_t> next{0};
    // Only ever goes from true to false, so it doesn't matter which thread writes last. A failed
    // job doesn't stop the rest.
    std::atomic<bool> ok{true};
    auto worker = [&] {
        // The atomic increment hands each position to exactly one worker. Each worker stops on its
        // first position past the end, so with 19 entries and 4 workers the counter finishes at
        // 23.
        for (size_t i; (i = next++) < order.size();)
            if (!jobs[order[i]]()) ok = false;
    };
    // hardware_concurrency() may return 0 when the count is unknown, hence the floor of one: 0
    // gives 1 thread, 2 gives 2, 16 gives 4.
    unsigned n = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
    // The workers use this function's locals by reference, so they must all finish before ok is
    // read and the locals go away.
    for (auto& t : threads) t.join();
    if (!ok) std::cerr << "zarvi-assetgen: writing the sounds failed\n";
    return ok;
}

}  // namespace audio
