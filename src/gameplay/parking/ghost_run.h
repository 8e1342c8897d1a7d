// A recorded time-trial run: what the player's car was given at each physics step from the
// mission's start, enough to drive a second car of the same model along the same path (the
// simulation is deterministic at its fixed step). Kept as a small text file:
//   curbside ghost 1
//   fingerprint <16 hex digits>      the mission's layout and the car it was driven on
//   steps <n>
//   <repeat> <throttle> <steer> <brake> <held> <engine>   one line per run of equal steps
//   end
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vehicle/vehicle.h"

namespace curbside {

struct GhostStep {
  DriverInput input;
  bool held = false;     ///< the mission held the car still (its body kinematic)
  bool engineOn = true;  ///< the engine ran (off once the tank ran dry)
  bool operator==(const GhostStep& o) const {
    return input.throttle == o.input.throttle && input.steer == o.input.steer &&
           input.brake == o.input.brake && held == o.held && engineOn == o.engineOn;
  }
};

struct GhostRun {
  uint64_t fingerprint = 0;
  std::vector<GhostStep> steps;
};

inline constexpr int kGhostFormatVersion = 1;

std::string encodeGhost(const GhostRun& run);
/// The run in `text`, or none with the reason in `why` (unknown format, another version,
/// a malformed or truncated file).
std::optional<GhostRun> decodeGhost(std::string_view text, std::string& why);

/// Folds `bytes` into a 64-bit FNV-1a hash, for fingerprints.
uint64_t fingerprintMix(uint64_t hash, const void* bytes, size_t size);
inline constexpr uint64_t kFingerprintSeed = 14695981039346656037ull;

}  // namespace curbside
