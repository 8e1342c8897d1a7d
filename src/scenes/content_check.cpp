/*
 * Tests a content folder against the game's rules and turns each breach into one line of text, so
 * that a single run lists many problems instead of stopping at the first. checkContent drives it:
 * it loads the cars, the settings and the numbered level files, hands the parsed data to checkCars
 * and checkLevel, and records a loader's ContentError as one more line. The level rules treat the
 * autopilot's route as a chain of straight legs and measure roads, checkpoints, pick-ups and
 * obstacles against it. runContentCheck prints the result and turns it into an exit code.
 */
#include "scenes/content_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>

namespace curbside {

namespace {

constexpr float kReach = 1.6f;         // metres off the line a car still sweeps a pick-up
constexpr float kSpawnSlack = 3.0f;    // metres between the spawn and the route's start
constexpr float kParkedClear = 0.8f;   // metres kept between the line and a parked obstacle
constexpr float kGroundStep = 2.0f;    // metres between the samples of the route's ground
constexpr size_t kShownProblems = 20;  // problems printed before the rest are only counted

std::vector<Vec3> lineOf(const LevelDef& d) {
  std::vector<Vec3> out;
  for (const LevelRoutePoint& p : d.botRoute) out.push_back(p.position);
  return out;
}

// True when at least one leg meets the box. A line of fewer than two points has no legs, so it
// crosses nothing.
bool crosses(const std::vector<Vec3>& line, const LevelBox& box, float margin = 0) {
  for (size_t i = 0; i + 1 < line.size(); ++i)
    if (legCrossesBox(line[i], line[i + 1], box, margin)) return true;
  return false;
}

// Distance from p to the nearest leg. Without legs the huge start value comes back; checkLevel
// avoids that by returning early on a route of fewer than two points.
float offLine(const std::vector<Vec3>& line, Vec3 p) {
  float best = 1e30f;
  for (size_t i = 0; i + 1 < line.size(); ++i)
    best = std::min(best, distanceToLeg(p, line[i], line[i + 1]));
  return best;
}

// Moves a copy of each box to p's own height and tests a leg of no length there, so only the box's
// place on the ground plane decides. A road at y 0 therefore counts as ground for a point at y 8.
bool onGround(const std::vector<LevelBox>& ground, Vec3 p) {
  return std::any_of(ground.begin(), ground.end(), [&](const LevelBox& g) {
    LevelBox column = g;  // any height: a car stands on top of it
    column.position.y = p.y;
    column.size.y = 1;
    return legCrossesBox(p, p, column);
  });
}

}  // namespace

// Gathers problems in a fixed order and carries on after each one. A route of fewer than two
// points is the exception: everything below it needs at least one leg.
std::vector<std::string> checkLevel(const LevelDef& d) {
  std::vector<std::string> out;
  auto problem = [&](std::string field, std::string reason) {
    out.push_back(fmt::format("{}: {}", field, reason));
  };
  if (!d.parkingZones.empty())
    problem("parkingZones", "a level of the normal game has none (a zone holds the car for good)");
  if (!d.finishVisible) problem("finish.visible", "the finish must show, so that it stops the car");
  if (d.botRoute.size() < 2) {
    problem("botRoute", "missing: every level needs the autopilot's line");
    return out;
  }
  const std::vector<Vec3> line = lineOf(d);
  // Compared on x and z alone, so a spawn set above the road is not reported for its height.
  if (glm::distance(Vec2(line.front().x, line.front().z),
                    Vec2(d.spawnPosition.x, d.spawnPosition.z)) > kSpawnSlack)
    problem("botRoute[0]", "does not start at the spawn");
  // Tests the last leg by itself: a route that passes through the finish early and then ends
  // elsewhere is still a problem.
  if (!crosses({line[line.size() - 2], line.back()}, d.finish))
    problem("botRoute", "does not end in the finish");

  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const float length = glm::distance(line[i], line[i + 1]);
    // A leg of 5 m is sampled at 0, 2 and 4 m from its start.
    for (float t = 0; t <= length; t += kGroundStep) {
      // Two equal points make a leg of length 0; the guard avoids 0/0, and the point itself is
      // still tested once.
      const Vec3 p = line[i] + (line[i + 1] - line[i]) * (length > 0 ? t / length : 0);
      if (!onGround(d.ground, p)) {
        problem(fmt::format("botRoute[{}]", i),
                fmt::format("the leg leaves the road at ({:.1f}, {:.1f})", p.x, p.z));
        // One report per leg is enough; a long leg beside the road would otherwise add a line for
        // every sample.
        break;
      }
    }
  }
  for (size_t i = 0; i < d.checkpoints.size(); ++i)
    if (!crosses(line, d.checkpoints[i]))
      problem(fmt::format("checkpoints[{}]", i), "the route does not pass through it");
  auto reachable = [&](const std::vector<LevelBox>& list, const char* field) {
    // A pick-up 1.5 m from the nearest leg passes; one at 2 m is reported with that distance.
    for (size_t i = 0; i < list.size(); ++i)
      if (float off = offLine(line, list[i].position); off > kReach)
        problem(fmt::format("{}[{}]", field, i),
                fmt::format("{:.1f} m off the route, out of the car's reach", off));
  };
  reachable(d.coins, "coins");
  reachable(d.fuelCans, "fuelCans");
  for (size_t i = 0; i < d.water.size(); ++i)
    if (crosses(line, d.water[i])) problem(fmt::format("water[{}]", i), "the route runs into it");
  for (size_t i = 0; i < d.failZones.size(); ++i)
    if (crosses(line, d.failZones[i]))
      problem(fmt::format("failZones[{}]", i), "the route runs into it");
  // Traffic with a route of its own is skipped here, as are such pedestrians below; those that
  // stand still must leave kParkedClear beside the line.
  for (size_t i = 0; i < d.traffic.size(); ++i)
    if (!d.traffic[i].route && crosses(line, d.traffic[i].body, kParkedClear))
      problem(fmt::format("traffic[{}]", i), "parked on the route");
  for (size_t i = 0; i < d.pedestrians.size(); ++i)
    if (!d.pedestrians[i].route && crosses(line, d.pedestrians[i].body, kParkedClear))
      problem(fmt::format("pedestrians[{}]", i), "standing on the route");
  return out;
}

// Compares each car with its direct neighbour. That orders the whole garage, because price must
// rise at every step while speed and power for mass may not fall.
std::vector<std::string> checkCars(const std::vector<CarDef>& cars, float refuelFill) {
  std::vector<std::string> out;
  std::set<std::string> names;
  for (size_t i = 0; i < cars.size(); ++i) {
    const CarDef& c = cars[i];
    auto problem = [&](const char* field, const std::string& reason) {
      out.push_back(fmt::format("cars.json: cars[{}].{}: {}", i, field, reason));
    };
    // insert reports false for a name already in the set, so the later of the two cars gets the
    // problem.
    if (!names.insert(c.name).second) problem("name", "two cars share the name " + c.name);
    if (c.tuning.tankCapacity < refuelFill)
      problem("tuning.tankCapacity", fmt::format("must hold a refuel ({:g})", refuelFill));
    // The first car has nothing before it to compare with; the name and tank rules above still
    // apply to it.
    if (i == 0) continue;
    const CarDef& before = cars[i - 1];
    // The garage is a ladder: each car costs more than the one before and drives better.
    if (c.price <= before.price) problem("price", "must be above the car before it");
    if (c.tuning.topSpeed < before.tuning.topSpeed)
      problem("tuning.topSpeed", "a dearer car may not be slower");
    // Power is weighed against mass: 1.0 at 1200 kg followed by 1.2 at 1500 kg is a problem, since
    // 0.00080 is below 0.00083.
    if (c.tuning.enginePower / c.tuning.mass < before.tuning.enginePower / before.tuning.mass)
      problem("tuning.power", "a dearer car may not have less power for its mass");
  }
  return out;
}

std::vector<std::string> checkContent(const std::string& dir) {
  std::vector<std::string> out;
  // Runs one check and keeps going if it throws ContentError. Lines the check added before the
  // throw stay in the list, and other exception types pass through.
  auto guarded = [&](auto&& check) {
    try {
      check();
    } catch (const ContentError& e) {
      out.push_back(e.what());
    }
  };
  GameNumbers numbers;  // the game's own while settings.json does not load; its error follows
  // Read ahead of the garage check, which needs refuelFill. With broken settings the tanks are
  // measured against the default of 60, and the error is left to the second load below so that it
  // appears once.
  try {
    numbers = loadGameSettings(dir).numbers;
  } catch (const ContentError&) {
  }
  guarded([&] {
    for (std::string& p : checkCars(loadCars(dir), numbers.refuelFill)) out.push_back(std::move(p));
  });
  guarded([&] {
    const GameNumbers n = loadGameSettings(dir).numbers;
    // The loader accepts any index from 0 to the last; this check insists on the last one.
    if (n.lastLevel != kLevelCount - 1)
      out.push_back(fmt::format(
          "settings.json: numbers.lastLevel: must be {}, the last level's index", kLevelCount - 1));
  });
  // Each level on its own, so that one broken file does not hide the problems of the rest.
  size_t count = 0;
  // Numbers run from 01 without gaps and the first absent file ends the loop: without
  // level07.json, count stays at 6 and level08.json is not read.
  for (int n = 1;; ++n) {
    const std::string file = fmt::format("levels/level{:02d}.json", n);
    if (!std::filesystem::exists(dir + "/" + file)) break;
    // Counted before parsing, so a level that fails to load does not also show up as a wrong
    // number of levels.
    ++count;
    guarded([&] {
      std::ifstream in(dir + "/" + file);
      std::stringstream text;
      text << in.rdbuf();
      const LevelDef d = parseLevel(text.str(), file);
      for (const std::string& p : checkLevel(d)) out.push_back(file + ": " + p);
    });
  }
  if (count != static_cast<size_t>(kLevelCount))
    out.push_back(fmt::format("levels: {} levels, the game has {}", count, kLevelCount));
  return out;
}

int runContentCheck(const std::string& dir, std::ostream& out, std::ostream& err) {
  const std::vector<std::string> problems = checkContent(dir);
  if (!problems.empty()) {
    // A screenful, then a count: a level of a million bad coins must not bury the rest.
    const size_t shown = std::min(problems.size(), kShownProblems);
    // With 25 problems this prints 20 lines, then "... and 5 more", then a summary that gives the
    // full 25.
    for (size_t i = 0; i < shown; ++i) err << problems[i] << '\n';
    if (problems.size() > shown) err << fmt::format("... and {} more\n", problems.size() - shown);
    err << fmt::format("check-content: {} problem{} in {}\n", problems.size(),
                       problems.size() == 1 ? "" : "s", dir);
    return 2;
  }
  out << fmt::format("check-content: {}: cars, settings and {} levels are sound\n", dir,
                     kLevelCount);
  return 0;
}

}  // namespace curbside
