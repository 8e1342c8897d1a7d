// Each sound's recipe: a function that renders it, unfinished (no level, no end fades yet).
#pragma once

#include "synth.h"

namespace soundgen {

// Pick-ups and driving events (effect_sounds.cpp).
Buffer coinSound();
Buffer checkpointSound();
Buffer fuelCanSound();
Buffer gunPickupSound();
Buffer gunShotSound();
Buffer boostSound();
/// `force` 0 (a knock) to 2 (a pile-up): longer, lower, with more debris as it grows.
Buffer crashSound(int force);
Buffer splashSound();
Buffer respawnSound();
Buffer refuelSound();

// Menus, the countdown and the level's end (ui_sounds.cpp).
Buffer clickSound();
Buffer backClickSound();
Buffer purchaseSound();
Buffer notEnoughCoinsSound();
Buffer beepSound();
Buffer goSound();
Buffer winSound();
Buffer failSound();
Buffer outOfTimeSound();

// Seamless loops (loop_sounds.cpp, music.cpp).
/// The engine at its base firing frequency, on throttle or coasting.
Buffer engineLoop(bool throttle);
Buffer tyreSquealLoop();
Buffer musicLoop(int track);

/// The engine loops' firing frequency in Hz (a whole number of cycles fits the loop).
double engineBaseHz();
/// Samples in the engine and tyre loops (a power of two, so their noise repeats seamlessly).
constexpr size_t kLoopFrames = 65536;

}  // namespace soundgen
