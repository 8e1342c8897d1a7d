// Levels: what a level is made of, read from content/levels/.
//
// Files are content/levels/levelNN.json with NN the level number (index + 1) in two digits,
// read from level01.json on until the first number that has no file. Each holds one object;
// every member but "timeLimit", "spawn" and "finish" may be left out. Positions are metres
// in world space (y up), headings degrees about the up axis with 0 facing +z, sizes full
// extents, colours [r, g, b] or [r, g, b, a] in 0..1.
//
//   "name"          text; the level's title
//   "theme"         "grass" (the default), "city", "lake" or "desert": the land drawn
//                   around the road and the scenery along it
//   "timeOfDay"     "day" (the default), "dusk" or "night": the light
//   "timeLimit"     seconds on the level clock, above 0
//   "spawn"         {"position", "heading"}: where the car starts
//   "ground"        [BOX]: solid boxes the car drives on (roads, ramps, islands)
//   "walls"         [BOX]: solid boxes that keep the car in
//   "finish"        ZONE + "visible" (default true): the finish, tag "LevelComplete"; a
//                   visible finish has a shape, which stops the car when it is reached
//   "failZones"     [ZONE]: tag "LevelFail"
//   "endZones"      [ZONE]: tag "end", pins the car
//   "water"         [ZONE]: tag "water"
//   "checkpoints"   [ZONE]: CheckPoint
//   "coins"         [POINT]: CoinsCollection, 500 each
//   "fuelCans"      [POINT]: tag "oil"
//   "gunPickups"    [POINT]: tag "bullets"
//   "gunRemovals"   [ZONE]: tag "HideGun"
//   "boostZones"    [ZONE + "showButton" (bool)]: IncreaseSpeed, shows or hides the boost button
//   "arrows"        [POINT]: tag "arrow", guide arrows that vanish when driven through
//   "parkingZones"  [ZONE + "pickUp", "complete" (bools)]: tag "park_collider"
//   "messages"      [{"text", "seconds" (default 3)}]: HideObject, shown at the start
//   "rider"         {"position", "speed" (default 3), "size", "color", "path": [[x, y, z]...]}:
//                   a WaypointRider driving the children of the object named "Waypoints"
//   "traffic"       [BOX + ROUTE]: solid, tag "trafic"; parked, or driving with a ROUTE
//   "pedestrians"   [POINT + "tag" ("Human" or "public") + ROUTE]: solid; standing, or
//                   walking with a ROUTE
//   "spinners"      [BOX + "speed", "curve": [[time, value]...], "loop" (bool)]: Rotator
//   "botRoute"      [[x, y, z] or {"position", "speed"}...]: the line the autopilot drives
//                   from the spawn to the finish, through every checkpoint, coin and fuel
//                   can; "speed" caps the autopilot's speed from that point on, in m/s
//
//   BOX   {"position", "size", "heading" (default 0), "color" (optional)}
//   ZONE  {"position", "size" (a default per kind), "heading" (default 0)}
//   POINT {"position", "heading" (default 0)}
//   ROUTE "route": [[x, y, z]...], "speed" (m/s; default 6 for traffic, 1.5 for walkers):
//         a kinematic body that moves from its position through the points in order and
//         back to its position, round and round (TrafficRoute)
//
// Routes (the autopilot's and every mover's) may not pass through a wall. Every number and
// every list keeps its range in content_limits.h (positions within 5 km across and 1 km up or
// down, a clock of at most an hour, so many walls...): a level beyond one is refused whole.

// Errors are ContentError "levels/level03.json: coins[1].position: expected [x, y, z]".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/math.h"
#include "gameplay/track/level_look.h"

namespace curbside {

struct LevelBox {
  Vec3 position{0, 0, 0};
  Vec3 size{1, 1, 1};
  float heading = 0;
  std::optional<Color> color;
};

struct LevelBoost {
  LevelBox zone;
  bool showButton = true;
};

struct LevelParking {
  LevelBox zone;
  bool pickUp = false;
  bool complete = false;
};

/// A mover's loop: from its position through `points` and back, at `speed` m/s.
struct LevelRoute {
  std::vector<Vec3> points;
  float speed = 0;
};

struct LevelTraffic {
  LevelBox body;
  std::optional<LevelRoute> route;  ///< none: parked
};

struct LevelPedestrian {
  LevelBox body;
  std::string tag = "Human";
  std::optional<LevelRoute> route;  ///< none: standing
};

struct LevelRoutePoint {
  Vec3 position{0, 0, 0};
  std::optional<float> speed;  ///< m/s cap from this point on
};

struct LevelMessage {
  std::string text;
  float seconds = 3;
};

struct LevelRider {
  Vec3 position{0, 0, 0};
  float speed = 3;
  Vec3 size{2, 1.5f, 4};
  Color color{0.9f, 0.6f, 0.1f, 1};
  std::vector<Vec3> path;
};

struct LevelSpinner {
  LevelBox body;
  float speed = 0;
  std::vector<std::pair<float, float>> curve;  ///< (time, value) keys
  bool loop = false;
};

struct LevelDef {
  std::string file;  ///< "levels/level01.json"
  std::string name;
  LevelTheme theme = LevelTheme::Grass;
  TimeOfDay timeOfDay = TimeOfDay::Day;
  float timeLimit = 0;
  Vec3 spawnPosition{0, 0, 0};
  float spawnHeading = 0;
  std::vector<LevelBox> ground, walls;
  LevelBox finish;
  bool finishVisible = true;
  std::vector<LevelBox> failZones, endZones, water, checkpoints, coins, fuelCans, gunPickups,
      gunRemovals, arrows;
  std::vector<LevelTraffic> traffic;
  std::vector<LevelBoost> boostZones;
  std::vector<LevelParking> parkingZones;
  std::vector<LevelMessage> messages;
  std::optional<LevelRider> rider;
  std::vector<LevelPedestrian> pedestrians;
  std::vector<LevelSpinner> spinners;
  std::vector<LevelRoutePoint> botRoute;
};

/// Whether the leg from `a` to `b` crosses the footprint of `box` grown by `margin` metres
/// on every side, with the heights overlapping (the leg stands for a car, about 2 m tall).
bool legCrossesBox(Vec3 a, Vec3 b, const LevelBox& box, float margin = 0);
/// Horizontal distance from `p` to the leg from `a` to `b`.
float distanceToLeg(Vec3 p, Vec3 a, Vec3 b);

/// Parses one level file's text; `file` names it in errors. Throws ContentError.
LevelDef parseLevel(const std::string& text, const std::string& file);
/// Reads levels/level01.json, level02.json... from `dir` until a number has no file; at
/// least the first must exist. Throws ContentError.
std::vector<LevelDef> loadLevels(const std::string& dir);
/// The levels of contentDir(), read once.
const std::vector<LevelDef>& levels();

}  // namespace curbside
