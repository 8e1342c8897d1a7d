// Game content read from content/: cars, levels and game settings. Only scenes/ reads
// content/; the loader names the file and field of every error.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "base/math.h"
#include "rules/game_numbers.h"
#include "vehicle/vehicle.h"

namespace curbside {

/// A content error: "FILE: FIELD: reason". The runner exits 2 on one.
struct ContentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct CarDef {
  std::string name;
  std::string picture;  ///< characteristics picture name
  int price = 0;
  Color color;
  VehicleTuning tuning;
};

struct GameSettings {
  std::string storePageUrlPrefix;
  std::string developerPageUrl;
  std::string applicationId;
  std::string shareSubject;
  std::string shareBody;
  GameNumbers numbers;  ///< "numbers": prices, amounts, durations and rewards
};

/// Cars in garage order, from content/cars.json.
const std::vector<CarDef>& cars();
/// Game settings, from content/settings.json.
const GameSettings& gameSettings();
/// The folder content is read from (CURBSIDE_CONTENT env var, else the source tree's).
std::string contentDir();

/// Reads `dir`/cars.json and `dir`/settings.json afresh (cars() and gameSettings() keep
/// what these read from contentDir()). Throw ContentError.
std::vector<CarDef> loadCars(const std::string& dir);
GameSettings loadGameSettings(const std::string& dir);

}  // namespace curbside
