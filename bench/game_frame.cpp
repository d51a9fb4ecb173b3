// Cost of frames of play in a 1280 x 720 window with the frame-rate limit
// switched off. Needs a display (run under xvfb-run) and the assets in the
// working folder. The budget at 60 frames per second is 16.7 ms.
#include "app/Game.hpp"
#include "audio/SoundManager.hpp"
#include "gameplay/LevelTable.hpp"
#include "world/TileMap.hpp"

// The tests' access to the game's play state, to put enemies on screen.
#include "app/GameProbe.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Settings for a 1280 x 720 window, in a profile of the benchmark's own.
void windowedProfile() {
    const fs::path profile = fs::temp_directory_path() / "zarvi-bench-profile";
    fs::create_directories(profile / "Zarvi");
    std::ofstream(profile / "Zarvi" / "zarvi.cfg")
        << "music_volume=35\nsfx_volume=80\nres_width=1280\nres_height=720\nfullscreen=0\n";
    ::setenv("APPDATA", profile.c_str(), 1);
}

// One frame of play (update and render) on the generated fields map.
void BM_PlayFrame(benchmark::State& state) {
    windowedProfile();
    Game game("");
    game.finishStart();
    game.startGame();
    game.getWindow().setFramerateLimit(0);
    for (auto _ : state) {
        game.update(1.f / 60.f);
        game.render();
    }
    SoundManager::instance()->shutdown();
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The third level's population, from the level table, and its boss, all
// on screen: spread over the 1280 x 720 view around the duck, off the walls
// (bats fly over them).
void placeLevel3OnScreen(Game& game) {
    const EnemyCounts counts = enemyCounts(3);
    const std::pair<Enemy::Type, int> population[] = {{Enemy::Type::Skeleton, counts.skeletons},
                                                      {Enemy::Type::Brute, counts.brutes},
                                                      {Enemy::Type::Bat, counts.bats},
                                                      {Enemy::Type::Slime, counts.slimes},
                                                      {Enemy::Type::Boss, 1}};
    const TileMap& map = GameProbe::tileMap(game);
    const sf::Vector2f duck = GameProbe::player(game).getPosition();
    std::vector<Enemy>& enemies = GameProbe::enemies(game);
    enemies.clear();
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> across(-600.f, 600.f), down(-320.f, 320.f);
    for (const auto& [type, count] : population) {
        for (int placed = 0; placed < count;) {
            const sf::Vector2f p = duck + sf::Vector2f(across(rng), down(rng));
            if (type != Enemy::Type::Bat && map.squareTouchesSolid(p, Enemy::kHalfBody)) continue;
            enemies.emplace_back(type, Enemy::clampToWorld(p));
            if (type == Enemy::Type::Boss) enemies.back().setBossSheet(2);
            ++placed;
        }
    }
}

// One rendered frame of the third level (the cave) with its whole
// population on screen: drawing only (the map, the enemies, the duck, the
// NPC, the HUD).
void BM_RenderLevel3OnScreen(benchmark::State& state) {
    windowedProfile();
    Game game("");
    game.finishStart();
    game.startGame();
    game.advanceLevel();
    game.advanceLevel();
    game.getWindow().setFramerateLimit(0);
    // Past the level banner, with the camera settled on the duck.
    for (int frame = 0; frame < 180; ++frame) game.update(1.f / 60.f);
    // The introduction heard: the enemies are out.
    GameProbe::introDone(game) = true;
    placeLevel3OnScreen(game);
    state.counters["enemies"] = static_cast<double>(GameProbe::enemies(game).size());
    for (auto _ : state) game.render();
    SoundManager::instance()->shutdown();
}
BENCHMARK(BM_RenderLevel3OnScreen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
