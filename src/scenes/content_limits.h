// The ranges every number of content/ must keep. Wide enough for any level a designer would
// draw (the shipped levels use well under half of each), narrow enough that no number wraps,
// turns infinite as a float, or stalls the game: the physics, the loader's route checks and
// the autopilot all grow with the counts, and a level clock of 1e12 s no longer fits the HUD.
#pragma once

#include <cstddef>
#include <cstdint>

namespace curbside {

/// The numbers a field may hold: lo to hi, or above lo (not lo itself) up to hi.
struct NumberRange {
  double lo = 0;
  double hi = 0;
  bool aboveLo = false;
};

namespace limits {

// Levels. Positions in metres: a level fits in 10 km by 10 km, 2 km high.
inline constexpr NumberRange kAcross{-5000, 5000};   ///< x and z of every position
inline constexpr NumberRange kHeight{-1000, 1000};   ///< y of every position
inline constexpr NumberRange kSize{0, 10000, true};  ///< every side of a box or zone
inline constexpr NumberRange kHeading{-360, 360};    ///< degrees
inline constexpr NumberRange kTimeLimit{0, 3600, true};
inline constexpr NumberRange kSpeed{0, 100, true};  ///< m/s: movers, the rider, route caps, cars
inline constexpr NumberRange kMessageSeconds{0, 3600, true};
inline constexpr NumberRange kSpinSpeed{-100, 100};  ///< a spinner's curve factor
inline constexpr NumberRange kCurveTime{0, 3600};    ///< seconds since the start
inline constexpr NumberRange kCurveValue{-100, 100};

// How many of each a level may hold.
inline constexpr size_t kMaxGround = 2000;
inline constexpr size_t kMaxWalls = 2000;
inline constexpr size_t kMaxPickups = 500;  ///< each of coins, fuel cans, gun pick-ups, arrows
inline constexpr size_t kMaxZones = 500;    ///< each kind of zone
inline constexpr size_t kMaxMovers = 200;   ///< each of traffic, pedestrians and spinners
inline constexpr size_t kMaxMessages = 20;
inline constexpr size_t kMaxBotRoute = 2000;         ///< points of the autopilot's line
inline constexpr double kMaxBotRouteLength = 50000;  ///< metres, all legs together
inline constexpr size_t kMaxMoverPoints = 2000;      ///< route points of all movers together
inline constexpr size_t kMaxRiderPath = 500;
inline constexpr size_t kMaxCurveKeys = 100;

// Cars.
inline constexpr size_t kMaxCars = 100;
inline constexpr int64_t kMaxPrice = 1'000'000'000;  ///< coins; well inside a stored integer
inline constexpr NumberRange kMass{100, 20000};      ///< kg
inline constexpr NumberRange kPower{0, 10, true};    ///< torque-curve multiplier
inline constexpr NumberRange kGrip{0, 10, true};     ///< wheel friction multiplier
inline constexpr NumberRange kTankCapacity{0, 1000, true};
inline constexpr NumberRange kConsumptionRate{0, 100};

// The game's numbers (settings.json).
inline constexpr int64_t kMaxCoins = 1'000'000;  ///< a price, a reward, a coin's value
inline constexpr size_t kMaxPayLevels = 100;     ///< entries of a parking mode's pay list

}  // namespace limits
}  // namespace curbside
