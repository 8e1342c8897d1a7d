/*
 * Turns numbered JSON level files into LevelDef values, giving up on a file at the first rule it
 * breaks. levels() loads a content directory once and keeps the result, loadLevels counts up
 * through the file numbers, and parseLevel hands each document to readLevel, which fills the
 * definition through the small readers. Walls have to be read before the routes are checked,
 * because bot, traffic and pedestrian routes are all tested against them leg by leg with
 * legCrossesBox. Traffic and pedestrians also draw on one shared allowance of route points, which
 * shrinks as routes are read.
 */
#include "scenes/levels.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "scenes/content.h"
#include "scenes/content_reader.h"

namespace curbside {

namespace {

using namespace limits;

Vec3 readPosition(const JsonField& j) { return j.vec3(kAcross, kHeight, kAcross); }

// Zero counts as too small, so a box always has volume; a side of exactly kSize.hi still passes.
void requireSaneSize(const JsonField& j, Vec3 size) {
  if (size.x <= 0 || size.y <= 0 || size.z <= 0) j.fail("every side must be above 0");
  if (size.x > kSize.hi || size.y > kSize.hi || size.z > kSize.hi)
    j.fail(fmt::format("every side must be at most {}", kSize.hi));
}

// With sizeRequired the default is never used, which is why callers then pass {}. Without it, a
// missing size takes the default.
LevelBox readBox(const JsonField& j, Vec3 defaultSize, bool sizeRequired) {
  LevelBox b;
  b.position = readPosition(j["position"]);
  b.size = sizeRequired ? j["size"].vec3() : j.vec3("size", defaultSize);
  // A default size is not checked, so callers have to pass one that is already valid; only a size
  // written in the file is tested.
  if (sizeRequired || j.has("size")) requireSaneSize(j["size"], b.size);
  b.heading = j.number("heading", 0, kHeading);
  if (j.has("color")) b.color = j["color"].color();
  return b;
}

// An absent key gives an empty list, so each section read this way is optional. The sizeRequired
// flag also decides whether an entry may carry a color: a wall may, a water box may not.
std::vector<LevelBox> readBoxes(const JsonField& level, const char* key, Vec3 defaultSize,
                                bool sizeRequired, size_t most) {
  std::vector<LevelBox> out;
  if (!level.has(key)) return out;
  JsonField list = level[key];
  const size_t count = list.size(most);
  for (size_t i = 0; i < count; ++i) {
    JsonField e = list.at(i);
    if (sizeRequired)
      e.allowOnly({"position", "size", "heading", "color"});
    else
      e.allowOnly({"position", "size", "heading"});
    out.push_back(readBox(e, defaultSize, sizeRequired));
  }
  return out;
}

// The size is the caller's and is the same for every entry, so "size" is not among the allowed
// keys here.
std::vector<LevelBox> readPoints(const JsonField& level, const char* key, Vec3 size) {
  std::vector<LevelBox> out;
  if (!level.has(key)) return out;
  JsonField list = level[key];
  const size_t count = list.size(kMaxPickups);
  for (size_t i = 0; i < count; ++i) {
    JsonField e = list.at(i);
    e.allowOnly({"position", "heading"});
    LevelBox b;
    b.position = readPosition(e["position"]);
    b.heading = e.number("heading", 0, kHeading);
    b.size = size;
    out.push_back(b);
  }
  return out;
}

/// `pointsLeft`: what the level's movers may still add, all routes together.
std::optional<LevelRoute> readRoute(const JsonField& j, float defaultSpeed, size_t& pointsLeft) {
  // A mover without a route stands still, so a speed given alone is refused instead of being
  // silently ignored.
  if (!j.has("route")) {
    if (j.has("speed")) j["speed"].fail("only a mover with a \"route\" has a speed");
    return std::nullopt;
  }
  LevelRoute r;
  r.speed = j.number("speed", defaultSpeed, kSpeed);
  JsonField path = j["route"];
  const size_t count = path.size();
  if (count == 0) path.fail("needs at least one point");
  if (count > pointsLeft)
    path.fail(fmt::format("{} points, more than the {} all movers' routes may hold together", count,
                          kMaxMoverPoints));
  // The count was compared with the allowance first because size_t is unsigned: with 5 left,
  // taking 7 would wrap to a huge number and lift the limit for later movers.
  pointsLeft -= count;
  for (size_t i = 0; i < count; ++i) r.points.push_back(readPosition(path.at(i)));
  return r;
}

// `raw` is the list itself, to tell a bare [x, y, z] from an object.
std::vector<LevelRoutePoint> readBotRoute(const JsonField& list, const nlohmann::json& raw) {
  // `list` and `raw` must be the same array, since one index is used for both. A bare [x, y, z]
  // has no place for a speed, so such a point keeps the default of LevelRoutePoint.
  const size_t count = list.size(kMaxBotRoute);
  if (count < 2) list.fail("needs at least two points");
  std::vector<LevelRoutePoint> out;
  for (size_t i = 0; i < count; ++i) {
    JsonField e = list.at(i);
    LevelRoutePoint p;
    if (raw[i].is_object()) {
      e.allowOnly({"position", "speed"});
      p.position = readPosition(e["position"]);
      if (e.has("speed")) p.speed = e["speed"].number(kSpeed);
    } else {
      p.position = readPosition(e);
    }
    out.push_back(p);
  }
  // The content check walks the line in steps of a few metres, so its length is bounded too.
  double length = 0;
  // Adds up the straight legs, heights included: points at x = 0, 30 and 70 on one line give 30 +
  // 40 = 70 m.
  for (size_t i = 0; i + 1 < out.size(); ++i)
    length += glm::distance(out[i].position, out[i + 1].position);
  if (length > kMaxBotRouteLength)
    list.fail(fmt::format("{:.0f} m long, at most {:.0f}", length, kMaxBotRouteLength));
  return out;
}

// A route may not run through a wall: a level whose line cannot be driven is a broken one.
void requireClearOfWalls(const JsonField& field, const std::vector<Vec3>& points,
                         const std::vector<LevelBox>& walls) {
  // Tests each leg against every wall and reports the first hit. Fewer than two points make no leg
  // and pass. Point numbers in the message count from 0.
  for (size_t i = 0; i + 1 < points.size(); ++i)
    for (size_t w = 0; w < walls.size(); ++w)
      if (legCrossesBox(points[i], points[i + 1], walls[w]))
        field.fail(
            fmt::format("the leg from point {} to point {} goes through walls[{}]", i, i + 1, w));
}

LevelRider readRider(const JsonField& j) {
  j.allowOnly({"position", "speed", "size", "color", "path"});
  LevelRider r;
  r.position = readPosition(j["position"]);
  // The fresh LevelRider supplies its own defaults for speed, size and color; position and path
  // have none.
  r.speed = j.number("speed", r.speed, kSpeed);
  r.size = j.vec3("size", r.size);
  if (j.has("size")) requireSaneSize(j["size"], r.size);
  r.color = j.color("color", r.color);
  JsonField path = j["path"];
  const size_t count = path.size(kMaxRiderPath);
  if (count == 0) path.fail("needs at least one point");
  for (size_t i = 0; i < count; ++i) r.path.push_back(readPosition(path.at(i)));
  return r;
}

LevelSpinner readSpinner(const JsonField& j) {
  j.allowOnly({"position", "size", "heading", "color", "speed", "curve", "loop"});
  LevelSpinner s;
  s.body = readBox(j, {1, 1, 1}, true);
  s.speed = j["speed"].number(kSpinSpeed);
  s.loop = j.boolean("loop", false);
  JsonField curve = j["curve"];
  const size_t count = curve.size(kMaxCurveKeys);
  if (count == 0) curve.fail("needs at least one [time, value] key");
  for (size_t i = 0; i < count; ++i) {
    JsonField key = curve.at(i);
    // Checked before at(0) and at(1) are read, so a key of the wrong length is reported as a whole
    // pair.
    if (key.size() != 2) key.fail("expected [time, value]");
    s.curve.emplace_back(key.at(0).number(kCurveTime), key.at(1).number(kCurveValue));
  }
  return s;
}

// `j` and `doc` must describe the same document; `doc` is used only for the raw bot route. Time
// limit, spawn and finish are read without a has() test, unlike the optional sections. The code
// after each fail() relies on it not returning, as where *theme is read.
LevelDef readLevel(const JsonField& j, const nlohmann::json& doc, const std::string& file) {
  j.allowOnly({"name",        "timeLimit",    "spawn",      "ground",      "walls",
               "finish",      "failZones",    "endZones",   "water",       "checkpoints",
               "coins",       "fuelCans",     "gunPickups", "gunRemovals", "boostZones",
               "arrows",      "parkingZones", "messages",   "rider",       "traffic",
               "pedestrians", "spinners",     "botRoute",   "theme",       "timeOfDay"});
  LevelDef d;
  d.file = file;
  // A level without a name shows its file, such as "levels/level07.json".
  d.name = j.has("name") ? j["name"].text() : file;
  d.timeLimit = j["timeLimit"].number(kTimeLimit);
  if (j.has("theme")) {
    const std::string name = j["theme"].text();
    auto theme = themeNamed(name);
    if (!theme)
      j["theme"].fail(fmt::format(
          "expected \"grass\", \"city\", \"lake\" or \"desert\" (unknown theme \"{}\")", name));
    d.theme = *theme;
  }
  if (j.has("timeOfDay")) {
    const std::string name = j["timeOfDay"].text();
    auto time = timeOfDayNamed(name);
    if (!time)
      j["timeOfDay"].fail(fmt::format(
          "expected \"day\", \"dusk\" or \"night\" (unknown time of day \"{}\")", name));
    d.timeOfDay = *time;
  }

  JsonField spawn = j["spawn"];
  spawn.allowOnly({"position", "heading"});
  d.spawnPosition = readPosition(spawn["position"]);
  d.spawnHeading = spawn.number("heading", 0, kHeading);

  d.ground = readBoxes(j, "ground", {}, true, kMaxGround);
  d.walls = readBoxes(j, "walls", {}, true, kMaxWalls);

  JsonField finish = j["finish"];
  finish.allowOnly({"position", "size", "heading", "visible"});
  d.finish = readBox(finish, {8, 4, 2}, false);
  d.finishVisible = finish.boolean("visible", true);

  d.failZones = readBoxes(j, "failZones", {8, 2, 8}, false, kMaxZones);
  d.endZones = readBoxes(j, "endZones", {8, 3, 2}, false, kMaxZones);
  d.water = readBoxes(j, "water", {10, 1, 10}, false, kMaxZones);
  d.checkpoints = readBoxes(j, "checkpoints", {8, 4, 1}, false, kMaxZones);
  d.coins = readPoints(j, "coins", {1.5f, 1.5f, 1.5f});
  d.fuelCans = readPoints(j, "fuelCans", {1.5f, 1.5f, 1.5f});
  d.gunPickups = readPoints(j, "gunPickups", {1.5f, 1.5f, 1.5f});
  d.gunRemovals = readBoxes(j, "gunRemovals", {8, 4, 1}, false, kMaxZones);
  d.arrows = readPoints(j, "arrows", {2, 2, 0.5f});
  // One counter serves both traffic and pedestrians: if traffic routes use 10 points, pedestrians
  // have kMaxMoverPoints - 10 left.
  size_t moverPointsLeft = kMaxMoverPoints;
  if (j.has("traffic")) {
    JsonField list = j["traffic"];
    const size_t count = list.size(kMaxMovers);
    for (size_t i = 0; i < count; ++i) {
      JsonField e = list.at(i);
      e.allowOnly({"position", "size", "heading", "color", "route", "speed"});
      // The 6 applies when a route gives no speed of its own; pedestrians get 1.5 in the same way.
      d.traffic.push_back({readBox(e, {}, true), readRoute(e, 6, moverPointsLeft)});
    }
  }

  if (j.has("boostZones")) {
    JsonField list = j["boostZones"];
    const size_t count = list.size(kMaxZones);
    for (size_t i = 0; i < count; ++i) {
      JsonField e = list.at(i);
      e.allowOnly({"position", "size", "heading", "showButton"});
      d.boostZones.push_back({readBox(e, {8, 4, 1}, false), e.boolean("showButton", true)});
    }
  }
  if (j.has("parkingZones")) {
    JsonField list = j["parkingZones"];
    const size_t count = list.size(kMaxZones);
    for (size_t i = 0; i < count; ++i) {
      JsonField e = list.at(i);
      e.allowOnly({"position", "size", "heading", "pickUp", "complete"});
      d.parkingZones.push_back(
          {readBox(e, {3, 2, 5}, false), e.boolean("pickUp", false), e.boolean("complete", false)});
    }
  }
  if (j.has("messages")) {
    JsonField list = j["messages"];
    const size_t count = list.size(kMaxMessages);
    for (size_t i = 0; i < count; ++i) {
      JsonField e = list.at(i);
      e.allowOnly({"text", "seconds"});
      LevelMessage m{e["text"].text(), e.number("seconds", 3, kMessageSeconds)};
      d.messages.push_back(std::move(m));
    }
  }
  if (j.has("rider")) d.rider = readRider(j["rider"]);
  if (j.has("pedestrians")) {
    JsonField list = j["pedestrians"];
    const size_t count = list.size(kMaxMovers);
    for (size_t i = 0; i < count; ++i) {
      JsonField e = list.at(i);
      e.allowOnly({"position", "heading", "tag", "route", "speed"});
      LevelPedestrian p;
      p.body.position = readPosition(e["position"]);
      p.body.heading = e.number("heading", 0, kHeading);
      p.body.size = {0.6f, 1.8f, 0.6f};
      if (e.has("tag")) p.tag = e["tag"].text();
      // Without a "tag" the default of LevelPedestrian is tested too, so that default has to be
      // one of these two.
      if (p.tag != "Human" && p.tag != "public")
        e["tag"].fail(fmt::format("expected \"Human\" or \"public\" (unknown tag \"{}\")", p.tag));
      p.route = readRoute(e, 1.5f, moverPointsLeft);
      d.pedestrians.push_back(p);
    }
  }
  if (j.has("spinners")) {
    JsonField list = j["spinners"];
    const size_t count = list.size(kMaxMovers);
    for (size_t i = 0; i < count; ++i) d.spinners.push_back(readSpinner(list.at(i)));
  }
  if (j.has("botRoute")) {
    // The has() test also guards doc["botRoute"], because the const operator[] of nlohmann::json
    // must not be given an absent key.
    d.botRoute = readBotRoute(j["botRoute"], doc["botRoute"]);
    std::vector<Vec3> line;
    for (const LevelRoutePoint& p : d.botRoute) line.push_back(p.position);
    requireClearOfWalls(j["botRoute"], line, d.walls);
  }
  // A mover's loop closes on its own position.
  auto loopOf = [](const LevelBox& body, const LevelRoute& r) {
    // Two route points make a loop of four points and three legs. Point 0 is the mover's own
    // position, so point 1 in an error message is the first entry of the route.
    std::vector<Vec3> loop{body.position};
    loop.insert(loop.end(), r.points.begin(), r.points.end());
    loop.push_back(body.position);
    return loop;
  };
  // Each list entry was pushed in order with none skipped, so index i finds the same mover in the
  // JSON for the error.
  for (size_t i = 0; i < d.traffic.size(); ++i)
    if (const auto& r = d.traffic[i].route)
      requireClearOfWalls(j["traffic"].at(i)["route"], loopOf(d.traffic[i].body, *r), d.walls);
  for (size_t i = 0; i < d.pedestrians.size(); ++i)
    if (const auto& r = d.pedestrians[i].route)
      requireClearOfWalls(j["pedestrians"].at(i)["route"], loopOf(d.pedestrians[i].body, *r),
                          d.walls);
  return d;
}

}  // namespace

// Compares heights first, then clips the leg against the box seen from above. `margin` widens the
// footprint on all four sides but leaves the height as it is.
bool legCrossesBox(Vec3 a, Vec3 b, const LevelBox& box, float margin) {
  // Heights: the leg is a car's height band around its points.
  const float legLow = std::min(a.y, b.y) - 0.8f, legHigh = std::max(a.y, b.y) + 1.0f;
  const float boxLow = box.position.y - box.size.y / 2, boxHigh = box.position.y + box.size.y / 2;
  // Touching does not count. A leg at y = 0 fills -0.8 to 1.0, so a box centred at y = 2 and 2
  // high, starting at 1, is passed underneath.
  if (boxHigh <= legLow || boxLow >= legHigh) return false;
  // Footprint: the leg in the box's own frame, clipped against its grown rectangle.
  const float h = glm::radians(box.heading), c = std::cos(h), s = std::sin(h);
  // Undoes the box's heading so that its sides line up with the axes. At heading 90 a point 3 m
  // along world x from the centre becomes about (0, 3), on the box's own z.
  auto local = [&](Vec3 p) {
    const float x = p.x - box.position.x, z = p.z - box.position.z;
    return Vec2(x * c - z * s, x * s + z * c);
  };
  const Vec2 p0 = local(a), d = local(b) - p0;
  const Vec2 half(box.size.x / 2 + margin, box.size.z / 2 + margin);
  // t0 to t1 is the part of the leg still inside, as fractions of its length. From (-5, 0) to (5,
  // 0) with half sides of 1, the first axis leaves 0.4 to 0.6 and the second changes nothing, so
  // the leg crosses.
  float t0 = 0, t1 = 1;
  for (int axis = 0; axis < 2; ++axis) {
    // A leg that hardly moves along this axis would divide by almost zero, so only its position
    // counts: on or beyond the edge it misses. Two equal points thus become a plain point test.
    if (std::abs(d[axis]) < 1e-6f) {
      if (std::abs(p0[axis]) >= half[axis]) return false;
      continue;
    }
    float lo = (-half[axis] - p0[axis]) / d[axis], hi = (half[axis] - p0[axis]) / d[axis];
    // A leg running in the negative direction meets the far side first, which puts the two
    // fractions in reverse order.
    if (lo > hi) std::swap(lo, hi);
    t0 = std::max(t0, lo);
    t1 = std::min(t1, hi);
    if (t0 >= t1) return false;
  }
  return true;
}

// Measured from above, with heights ignored. For a leg from (0, 0) to (10, 0), the point (3, 4)
// projects to t = 0.3 and is 4 away; (-3, 4) clamps to the start and is 5 away.
float distanceToLeg(Vec3 p, Vec3 a, Vec3 b) {
  const Vec2 q(p.x, p.z), u(a.x, a.z), v(b.x, b.z);
  const Vec2 d = v - u;
  const float len2 = glm::dot(d, d);
  // A leg whose ends coincide has no direction to project on, so t stays 0 and the result is the
  // distance to `a`.
  const float t = len2 > 0 ? std::clamp(glm::dot(q - u, d) / len2, 0.0f, 1.0f) : 0;
  return glm::length(q - (u + d * t));
}

LevelDef parseLevel(const std::string& text, const std::string& file) {
  const nlohmann::json doc = parseJsonText(text, file);
  return readLevel(JsonField(doc, file, "(file)"), doc, file);
}

// Numbers must run without a gap from 01: with files 01, 02 and 04, loading stops at 03 and
// returns two levels.
std::vector<LevelDef> loadLevels(const std::string& dir) {
  std::vector<LevelDef> out;
  for (int n = 1;; ++n) {
    const std::string file = fmt::format("levels/level{:02d}.json", n);
    const std::string path = dir + "/" + file;
    if (!std::filesystem::exists(path)) break;
    std::ifstream in(path);
    // A file that exists but won't open is an error, since ending the loop here would quietly drop
    // it and all later levels.
    if (!in) throw ContentError(fmt::format("{}: (file): cannot be read", file));
    std::stringstream text;
    text << in.rdbuf();
    out.push_back(parseLevel(text.str(), file));
  }
  if (out.empty()) throw ContentError("levels/level01.json: (file): missing");
  return out;
}

// Each directory is read on first use and files changed later are not read again. The returned
// reference stays valid when another directory is added, because std::map does not move its
// entries.
const std::vector<LevelDef>& levels() {
  static std::map<std::string, std::vector<LevelDef>> byDir;
  const std::string dir = contentDir();
  auto it = byDir.find(dir);
  // loadLevels runs before anything is inserted, so if it throws, no entry is left behind and the
  // next call tries again.
  if (it == byDir.end()) it = byDir.emplace(dir, loadLevels(dir)).first;
  return it->second;
}

}  // namespace curbside
