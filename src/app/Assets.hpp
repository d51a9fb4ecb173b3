#pragma once

// Where the game's files live under the assets folder. The game, the asset
// generator (which writes them) and the asset tests (which check them) all
// name a file through this header, so a renamed file is renamed once.

#include <array>
#include <string>
#include <string_view>

namespace assets {

// The folder, relative to the working folder, that holds every asset.
inline constexpr const char* kFolder = "assets";

// "assets", a slash and `relative` ("ui/icon.png" -> "assets/ui/icon.png").
inline std::string path(std::string_view relative) {
    std::string full(kFolder);
    full += '/';
    full += relative;
    return full;
}

// ---- fonts
inline constexpr const char* kPixelFont = "fonts/PressStart2P-Regular.ttf";
inline constexpr const char* kSansFont = "fonts/DejaVuSans.ttf";

// ---- interface pictures
inline constexpr const char* kIcon = "ui/icon.png";
inline constexpr const char* kFog = "ui/fog.png";
inline constexpr const char* kHeart = "ui/heart.png";
inline constexpr const char* kHeartSmall = "ui/heart-9x9.png";
inline constexpr const char* kPickupSpeed = "ui/pickup_speed.png";
inline constexpr const char* kPickupGhost = "ui/pickup_ghost.png";
inline constexpr const char* kPickupWeed = "ui/pickup_weed.png";
inline constexpr const char* kWeedIcon = "ui/weed.png";
inline constexpr const char* kShotgunBullet = "ui/shotgun_bullet.png";
inline constexpr const char* kPistolBullet = "ui/pistol_bullet.png";
inline constexpr const char* kSliderTrack = "ui/vostel/slide_horizontal_grey.png";
inline constexpr const char* kSliderFill = "ui/vostel/slide_horizontal_color.png";

// ---- the duck: default skin, shotgun idle frames, desert skin
inline constexpr const char* kDuckIdle1 = "sprites/Duck/Sprites/Idle/Idle 001.png";
inline constexpr const char* kDuckIdle2 = "sprites/Duck/Sprites/Idle/Idle 002.png";
inline constexpr const char* kDuckWalk1 = "sprites/Duck/Sprites/Walking-Running/Walking 001.png";
inline constexpr const char* kDuckWalk2 = "sprites/Duck/Sprites/Walking-Running/Walking 002.png";
inline constexpr const char* kDuckRun1 = "sprites/Duck/Sprites/Walking-Running/Running 001.png";
inline constexpr const char* kDuckRun2 = "sprites/Duck/Sprites/Walking-Running/Running 002.png";
inline constexpr const char* kDuckJump = "sprites/Duck/Sprites/Jumping/Jumping 001.png";
inline constexpr const char* kDuckDead = "sprites/Duck/Sprites/Dead/Dead 001.png";
inline constexpr const char* kDuckGunIdle1 = "sprites/Duck/IdleGun/Idle_gun 001.png";
inline constexpr const char* kDuckGunIdle2 = "sprites/Duck/IdleGun/Idle_gun 002.png";
// A skin folder holds Idle_m 001/002, Walking_m 001/002, Running_m 001/002,
// Jumping_m 001 and the idle frames with the shotgun Idle_gun_m 001/002
// (".png").
inline constexpr const char* kDesertSkin = "sprites/Duck/Desert";

// ---- other characters
inline constexpr const char* kNpc = "sprites/npc_stoner.png";
inline constexpr const char* kSkeletonSheet = "sprites/skeleton/skeleton_sheet.png";
inline constexpr const char* kBatSheet = "sprites/bat/bat_sheet.png";
inline constexpr const char* kSlimeSheet = "sprites/slime/slime.png";
// One boss per level, in level order.
inline constexpr std::array<const char*, 3> kBossSheets = {
    "sprites/boss/boss_plant.png", "sprites/boss/boss_worm.png", "sprites/boss/boss_golem.png"};

// ---- the tile world
inline constexpr const char* kFieldsTileset = "tiles/tileset.png";
inline constexpr const char* kDesertTileset = "tiles/desert_tileset.png";
inline constexpr const char* kCaveTileset = "tiles/cave_tileset.png";
inline constexpr std::array<const char*, 3> kTrees = {"tiles/tree1.png", "tiles/tree2.png",
                                                      "tiles/tree3.png"};
inline constexpr const char* kBush = "tiles/bush.png";
inline constexpr const char* kFlower = "tiles/flower.png";
inline constexpr const char* kCactus = "tiles/cactus.png";
inline constexpr const char* kScrub = "tiles/scrub.png";
inline constexpr const char* kWeedPlant = "tiles/weed_plant.png";
inline constexpr const char* kMushroom = "tiles/mushroom_purple.png";

// ---- sounds and music, by file name inside kSoundsFolder
inline constexpr const char* kSoundsFolder = "sounds";
// The effects in the order of SoundManager::Sound.
inline constexpr std::array<const char*, 14> kEffectFiles = {
    "menu_click.wav", "dialogue_blip.wav", "pickup.wav",     "hurt.wav",         "death.wav",
    "attack.wav",     "enemy_hit.wav",     "win.wav",        "dash.ogg",         "hop.ogg",
    "shotgun.wav",    "refuse.wav",        "slime_shot.wav", "boss_defeated.wav"};
inline constexpr const char* kFieldsMusic = "music.wav";
inline constexpr const char* kTitleMusic = "main_menu.mp3";
inline constexpr const char* kDesertMusic = "music_desert.ogg";
inline constexpr const char* kCaveMusic = "music_cave.ogg";
inline constexpr const char* kNpcVoice = "npc_dialogue.mp3";

// "sounds/" and a file name, relative to the assets folder.
inline std::string sound(std::string_view fileName) {
    std::string relative(kSoundsFolder);
    relative += '/';
    relative += fileName;
    return relative;
}

}  // namespace assets
