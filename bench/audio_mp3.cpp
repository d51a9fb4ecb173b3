// Cost of the MP3 reader on the game's own title music: opening (which
// scans the whole file for its exact length), decoding, and seeking as
// sf::Music does when it loops or jumps. Run from the build folder, where
// the asset generator puts assets/sounds/.

#include "app/Assets.hpp"
#include "audio/Mp3SoundFileReader.hpp"

#include <SFML/Audio/InputSoundFile.hpp>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

const std::string kTrack = assets::path(assets::sound(assets::kTitleMusic));

bool openTrack(benchmark::State& state, sf::InputSoundFile& file) {
    Mp3SoundFileReader::registerOnce();
    if (!file.openFromFile(kTrack)) {
        state.SkipWithError((kTrack + " not found; run from the build folder").c_str());
        return false;
    }
    return true;
}

void BM_Mp3Open(benchmark::State& state) {
    for (auto _ : state) {
        sf::InputSoundFile file;
        if (!openTrack(state, file)) return;
        benchmark::DoNotOptimize(file.getSampleCount());
    }
}
BENCHMARK(BM_Mp3Open)->Unit(benchmark::kMillisecond);

// One second of audio per iteration, the size of one sf::Music chunk.
void BM_Mp3DecodeOneSecond(benchmark::State& state) {
    sf::InputSoundFile file;
    if (!openTrack(state, file)) return;
    std::vector<sf::Int16> chunk(file.getSampleRate() * file.getChannelCount());
    for (auto _ : state) {
        if (file.read(chunk.data(), chunk.size()) < chunk.size()) file.seek(0);
        benchmark::DoNotOptimize(chunk.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(chunk.size()));
}
BENCHMARK(BM_Mp3DecodeOneSecond)->Unit(benchmark::kMicrosecond);

// A jump to a random place and the first 10 ms read from there.
void BM_Mp3SeekAndRead(benchmark::State& state) {
    sf::InputSoundFile file;
    if (!openTrack(state, file)) return;
    const unsigned channels = file.getChannelCount();
    std::vector<sf::Int16> chunk(file.getSampleRate() / 100 * channels);
    std::mt19937 random(7);
    std::uniform_int_distribution<sf::Uint64> frame(0, file.getSampleCount() / channels - 1);
    for (auto _ : state) {
        file.seek(frame(random) * channels);
        benchmark::DoNotOptimize(file.read(chunk.data(), chunk.size()));
    }
}
BENCHMARK(BM_Mp3SeekAndRead)->Unit(benchmark::kMicrosecond);

}  // namespace
