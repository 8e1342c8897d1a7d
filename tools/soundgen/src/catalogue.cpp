/*
 * Holds the table that drives the generator and turns one row of it into finished 16-bit samples.
 * The write command walks the table in order and passes each row's position, counted from 1, to
 * render as its seed. render runs the row's recipe, then finishes the result as a loop or a
 * one-shot.
 */
#include "catalogue.h"

#include "finishing.h"
#include "recipes.h"

namespace soundgen {

// Order matters: a row inserted in the middle shifts the seed, and so the dither, of every row
// after it. Names must be unique, since each becomes a file name.
const std::vector<SoundSpec>& catalogue() {
  // Built on the first call and kept until exit, so callers may hold the reference. The lambdas
  // fix the argument of recipes that take one.
  static const std::vector<SoundSpec> kSounds = {
      {"coin", "a coin taken; the reward count-up", false, -4, coinSound},
      {"checkpoint", "a checkpoint passed", false, -4, checkpointSound},
      {"fuel_can", "a fuel can picked up", false, -5, fuelCanSound},
      {"gun_pickup", "the gun picked up", false, -5, gunPickupSound},
      {"gun_shot", "one shot fired", false, -1.5, gunShotSound},
      {"boost", "a boost started", false, -4, boostSound},
      {"crash_light", "a light knock against a wall or car", false, -8,
       [] { return crashSound(0); }},
      {"crash", "a solid crash", false, -3, [] { return crashSound(1); }},
      {"crash_heavy", "a hard, heavy crash", false, -1.5, [] { return crashSound(2); }},
      {"splash", "the car falls into water", false, -3, splashSound},
      {"respawn", "the car put back on the road", false, -7, respawnSound},
      {"refuel", "the tank refilled (bought or rewarded)", false, -6, refuelSound},
      {"click", "a button pressed", false, -10, clickSound},
      {"click_back", "a back, close or resume button pressed", false, -11, backClickSound},
      {"purchase", "a car or offer bought", false, -5, purchaseSound},
      {"not_enough_coins", "a purchase refused for want of coins", false, -7, notEnoughCoinsSound},
      {"beep", "each of the three countdown steps", false, -5, beepSound},
      {"go", "the countdown's last step", false, -3, goSound},
      {"win", "the finish: the level complete", false, -2, winSound},
      {"fail", "the level failed", false, -3, failSound},
      {"out_of_time", "the level clock ran out", false, -4, outOfTimeSound},
      {"engine", "the engine on throttle (loop)", true, -3, [] { return engineLoop(true); }},
      {"engine_coast", "the engine off throttle (loop)", true, -13,
       [] { return engineLoop(false); }},
      {"tyre_squeal", "the tyres sliding (loop)", true, -9, tyreSquealLoop},
      {"music0", "music: A minor, 112 bpm (loop)", true, -3, [] { return musicLoop(0); }},
      {"music1", "music: C major, 124 bpm (loop)", true, -3, [] { return musicLoop(1); }},
      {"music2", "music: E minor, 100 bpm (loop)", true, -3, [] { return musicLoop(2); }},
      {"music3", "music: G major, 132 bpm (loop)", true, -3, [] { return musicLoop(3); }},
  };
  return kSounds;
}

// The seed reaches only the dither. A row without a recipe throws std::bad_function_call here.
std::vector<int16_t> render(const SoundSpec& sound, uint32_t seed) {
  Buffer raw = sound.make();
  // The flag must suit the recipe: the one-shot's end fades would cut a dip into a loop's seam.
  return sound.loop ? finishLoop(std::move(raw), sound.peakDb, seed)
                    : finishOneShot(std::move(raw), sound.peakDb, seed);
}

}  // namespace soundgen
