// The content check behind `curbside check-content`: every file of a content folder must
// load, and the shipped game's own rules must hold on top of the format: forty levels, each
// with a route the autopilot can drive from the spawn through every checkpoint, coin and fuel
// can to a finish that stops the car, and a garage whose dearer cars are better.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "scenes/content.h"
#include "scenes/levels.h"
#include "storage/stored_numbers.h"

namespace curbside {

/// Problems of one level, each "FIELD: reason" (the file is added by checkContent).
std::vector<std::string> checkLevel(const LevelDef& level);
/// Problems of the garage, each "cars.json: FIELD: reason"; every tank must hold a refill of
/// `refuelFill`.
std::vector<std::string> checkCars(const std::vector<CarDef>& cars, float refuelFill);
/// Every problem of the folder, each "FILE: FIELD: reason"; empty when all is sound.
std::vector<std::string> checkContent(const std::string& dir);

/// The whole `curbside check-content`: a summary on `out` and exit 0, or the problems on
/// `err` (the first twenty, then how many more) and exit 2.
int runContentCheck(const std::string& dir, std::ostream& out, std::ostream& err);

}  // namespace curbside
