#pragma once

// How many enemies of each kind a level spawns (the boss comes later).
struct EnemyCounts {
    int skeletons;
    int brutes;
    int bats;
    int slimes;
};
