// The ten sound effects, synthesised (mono, short, not looping).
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

}  // namespace audio
