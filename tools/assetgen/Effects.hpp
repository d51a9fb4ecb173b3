// The sound effects, synthesised (mono, short, not looping).
#pragma once

#include "Synth.hpp"

namespace audio {

Buffer menuClick();
Buffer dialogueBlip();
Buffer pickupSound();
Buffer hurtSound();
Buffer deathSound();
Buffer attackSound();
Buffer enemyHitSound();
Buffer winSound();
Buffer dashSound();
Buffer hopSound();
Buffer shotgunSound();
Buffer refuseSound();
Buffer slimeShotSound();
Buffer bossDefeatedSound();

}  // namespace audio
