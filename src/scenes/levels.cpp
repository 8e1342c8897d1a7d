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

LevelBox readBox(const JsonField& j, Vec3 defaultSize, bool sizeRequired) {
  LevelBox b;
  b.position = j["position"].vec3();
  b.size = sizeRequired ? j["size"].vec3() : j.vec3("size", defaultSize);
  if (b.size.x <= 0 || b.size.y <= 0 || b.size.z <= 0) j["size"].fail("every side must be above 0");
  b.heading = j.number("heading", 0);
  if (j.has("color")) b.color = j["color"].color();
  return b;
}

std::vector<LevelBox> readBoxes(const JsonField& level, const char* key, Vec3 defaultSize,
                                bool sizeRequired) {
  std::vector<LevelBox> out;
  if (!level.has(key)) return out;
  JsonField list = level[key];
  for (size_t i = 0; i < list.size(); ++i) {
    JsonField e = list.at(i);
    if (sizeRequired)
      e.allowOnly({"position", "size", "heading", "color"});
    else
      e.allowOnly({"position", "size", "heading"});
    out.push_back(readBox(e, defaultSize, sizeRequired));
  }
  return out;
}

std::vector<LevelBox> readPoints(const JsonField& level, const char* key, Vec3 size) {
  std::vector<LevelBox> out;
  if (!level.has(key)) return out;
  JsonField list = level[key];
  for (size_t i = 0; i < list.size(); ++i) {
    JsonField e = list.at(i);
    e.allowOnly({"position", "heading"});
    LevelBox b;
    b.position = e["position"].vec3();
    b.heading = e.number("heading", 0);
    b.size = size;
    out.push_back(b);
  }
  return out;
}

std::optional<LevelRoute> readRoute(const JsonField& j, float defaultSpeed) {
  if (!j.has("route")) {
    if (j.has("speed")) j["speed"].fail("only a mover with a \"route\" has a speed");
    return std::nullopt;
  }
  LevelRoute r;
  r.speed = j.number("speed", defaultSpeed);
  if (r.speed <= 0) j["speed"].fail("must be above 0");
  JsonField path = j["route"];
  if (path.size() == 0) path.fail("needs at least one point");
  for (size_t i = 0; i < path.size(); ++i) r.points.push_back(path.at(i).vec3());
  return r;
}

// `raw` is the list itself, to tell a bare [x, y, z] from an object.
std::vector<LevelRoutePoint> readBotRoute(const JsonField& list, const nlohmann::json& raw) {
  if (list.size() < 2) list.fail("needs at least two points");
  std::vector<LevelRoutePoint> out;
  for (size_t i = 0; i < list.size(); ++i) {
    JsonField e = list.at(i);
    LevelRoutePoint p;
    if (raw[i].is_object()) {
      e.allowOnly({"position", "speed"});
      p.position = e["position"].vec3();
      if (e.has("speed")) p.speed = e["speed"].positiveNumber();
    } else {
      p.position = e.vec3();
    }
    out.push_back(p);
  }
  return out;
}

// A route may not run through a wall: a level whose line cannot be driven is a broken one.
void requireClearOfWalls(const JsonField& field, const std::vector<Vec3>& points,
                         const std::vector<LevelBox>& walls) {
  for (size_t i = 0; i + 1 < points.size(); ++i)
    for (size_t w = 0; w < walls.size(); ++w)
      if (legCrossesBox(points[i], points[i + 1], walls[w]))
        field.fail(
            fmt::format("the leg from point {} to point {} goes through walls[{}]", i, i + 1, w));
}

LevelRider readRider(const JsonField& j) {
  j.allowOnly({"position", "speed", "size", "color", "path"});
  LevelRider r;
  r.position = j["position"].vec3();
  r.speed = j.number("speed", r.speed);
  if (r.speed <= 0) j["speed"].fail("must be above 0");
  r.size = j.vec3("size", r.size);
  r.color = j.color("color", r.color);
  JsonField path = j["path"];
  if (path.size() == 0) path.fail("needs at least one point");
  for (size_t i = 0; i < path.size(); ++i) r.path.push_back(path.at(i).vec3());
  return r;
}

LevelSpinner readSpinner(const JsonField& j) {
  j.allowOnly({"position", "size", "heading", "color", "speed", "curve", "loop"});
  LevelSpinner s;
  s.body = readBox(j, {1, 1, 1}, true);
  s.speed = j["speed"].number();
  s.loop = j.boolean("loop", false);
  JsonField curve = j["curve"];
  if (curve.size() == 0) curve.fail("needs at least one [time, value] key");
  for (size_t i = 0; i < curve.size(); ++i) {
    JsonField key = curve.at(i);
    if (key.size() != 2) key.fail("expected [time, value]");
    s.curve.emplace_back(key.at(0).number(), key.at(1).number());
  }
  return s;
}

LevelDef readLevel(const JsonField& j, const nlohmann::json& doc, const std::string& file) {
  j.allowOnly({"name",        "timeLimit",    "spawn",      "ground",      "walls",
               "finish",      "failZones",    "endZones",   "water",       "checkpoints",
               "coins",       "fuelCans",     "gunPickups", "gunRemovals", "boostZones",
               "arrows",      "parkingZones", "messages",   "rider",       "traffic",
               "pedestrians", "spinners",     "botRoute"});
  LevelDef d;
  d.file = file;
  d.name = j.has("name") ? j["name"].text() : file;
  d.timeLimit = j["timeLimit"].positiveNumber();

  JsonField spawn = j["spawn"];
  spawn.allowOnly({"position", "heading"});
  d.spawnPosition = spawn["position"].vec3();
  d.spawnHeading = spawn.number("heading", 0);

  d.ground = readBoxes(j, "ground", {}, true);
  d.walls = readBoxes(j, "walls", {}, true);

  JsonField finish = j["finish"];
  finish.allowOnly({"position", "size", "heading", "visible"});
  d.finish = readBox(finish, {8, 4, 2}, false);
  d.finishVisible = finish.boolean("visible", true);

  d.failZones = readBoxes(j, "failZones", {8, 2, 8}, false);
  d.endZones = readBoxes(j, "endZones", {8, 3, 2}, false);
  d.water = readBoxes(j, "water", {10, 1, 10}, false);
  d.checkpoints = readBoxes(j, "checkpoints", {8, 4, 1}, false);
  d.coins = readPoints(j, "coins", {1.5f, 1.5f, 1.5f});
  d.fuelCans = readPoints(j, "fuelCans", {1.5f, 1.5f, 1.5f});
  d.gunPickups = readPoints(j, "gunPickups", {1.5f, 1.5f, 1.5f});
  d.gunRemovals = readBoxes(j, "gunRemovals", {8, 4, 1}, false);
  d.arrows = readPoints(j, "arrows", {2, 2, 0.5f});
  if (j.has("traffic")) {
    JsonField list = j["traffic"];
    for (size_t i = 0; i < list.size(); ++i) {
      JsonField e = list.at(i);
      e.allowOnly({"position", "size", "heading", "color", "route", "speed"});
      d.traffic.push_back({readBox(e, {}, true), readRoute(e, 6)});
    }
  }

  if (j.has("boostZones")) {
    JsonField list = j["boostZones"];
    for (size_t i = 0; i < list.size(); ++i) {
      JsonField e = list.at(i);
      e.allowOnly({"position", "size", "heading", "showButton"});
      d.boostZones.push_back({readBox(e, {8, 4, 1}, false), e.boolean("showButton", true)});
    }
  }
  if (j.has("parkingZones")) {
    JsonField list = j["parkingZones"];
    for (size_t i = 0; i < list.size(); ++i) {
      JsonField e = list.at(i);
      e.allowOnly({"position", "size", "heading", "pickUp", "complete"});
      d.parkingZones.push_back(
          {readBox(e, {3, 2, 5}, false), e.boolean("pickUp", false), e.boolean("complete", false)});
    }
  }
  if (j.has("messages")) {
    JsonField list = j["messages"];
    for (size_t i = 0; i < list.size(); ++i) {
      JsonField e = list.at(i);
      e.allowOnly({"text", "seconds"});
      LevelMessage m{e["text"].text(), e.number("seconds", 3)};
      if (m.seconds <= 0) e["seconds"].fail("must be above 0");
      d.messages.push_back(std::move(m));
    }
  }
  if (j.has("rider")) d.rider = readRider(j["rider"]);
  if (j.has("pedestrians")) {
    JsonField list = j["pedestrians"];
    for (size_t i = 0; i < list.size(); ++i) {
      JsonField e = list.at(i);
      e.allowOnly({"position", "heading", "tag", "route", "speed"});
      LevelPedestrian p;
      p.body.position = e["position"].vec3();
      p.body.heading = e.number("heading", 0);
      p.body.size = {0.6f, 1.8f, 0.6f};
      if (e.has("tag")) p.tag = e["tag"].text();
      if (p.tag != "Human" && p.tag != "public")
        e["tag"].fail(fmt::format("expected \"Human\" or \"public\" (unknown tag \"{}\")", p.tag));
      p.route = readRoute(e, 1.5f);
      d.pedestrians.push_back(p);
    }
  }
  if (j.has("spinners")) {
    JsonField list = j["spinners"];
    for (size_t i = 0; i < list.size(); ++i) d.spinners.push_back(readSpinner(list.at(i)));
  }
  if (j.has("botRoute")) {
    d.botRoute = readBotRoute(j["botRoute"], doc["botRoute"]);
    std::vector<Vec3> line;
    for (const LevelRoutePoint& p : d.botRoute) line.push_back(p.position);
    requireClearOfWalls(j["botRoute"], line, d.walls);
  }
  // A mover's loop closes on its own position.
  auto loopOf = [](const LevelBox& body, const LevelRoute& r) {
    std::vector<Vec3> loop{body.position};
    loop.insert(loop.end(), r.points.begin(), r.points.end());
    loop.push_back(body.position);
    return loop;
  };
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

bool legCrossesBox(Vec3 a, Vec3 b, const LevelBox& box, float margin) {
  // Heights: the leg is a car's height band around its points.
  const float legLow = std::min(a.y, b.y) - 0.8f, legHigh = std::max(a.y, b.y) + 1.0f;
  const float boxLow = box.position.y - box.size.y / 2, boxHigh = box.position.y + box.size.y / 2;
  if (boxHigh <= legLow || boxLow >= legHigh) return false;
  // Footprint: the leg in the box's own frame, clipped against its grown rectangle.
  const float h = glm::radians(box.heading), c = std::cos(h), s = std::sin(h);
  auto local = [&](Vec3 p) {
    const float x = p.x - box.position.x, z = p.z - box.position.z;
    return Vec2(x * c - z * s, x * s + z * c);
  };
  const Vec2 p0 = local(a), d = local(b) - p0;
  const Vec2 half(box.size.x / 2 + margin, box.size.z / 2 + margin);
  float t0 = 0, t1 = 1;
  for (int axis = 0; axis < 2; ++axis) {
    if (std::abs(d[axis]) < 1e-6f) {
      if (std::abs(p0[axis]) >= half[axis]) return false;
      continue;
    }
    float lo = (-half[axis] - p0[axis]) / d[axis], hi = (half[axis] - p0[axis]) / d[axis];
    if (lo > hi) std::swap(lo, hi);
    t0 = std::max(t0, lo);
    t1 = std::min(t1, hi);
    if (t0 >= t1) return false;
  }
  return true;
}

float distanceToLeg(Vec3 p, Vec3 a, Vec3 b) {
  const Vec2 q(p.x, p.z), u(a.x, a.z), v(b.x, b.z);
  const Vec2 d = v - u;
  const float len2 = glm::dot(d, d);
  const float t = len2 > 0 ? std::clamp(glm::dot(q - u, d) / len2, 0.0f, 1.0f) : 0;
  return glm::length(q - (u + d * t));
}

LevelDef parseLevel(const std::string& text, const std::string& file) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(fmt::format("{}: (file): not valid JSON (byte {})", file, e.byte));
  } catch (const nlohmann::json::exception& e) {
    // A number too large for a double, for one: still the file's fault, not a crash.
    throw ContentError(fmt::format("{}: (file): not valid JSON ({})", file, e.what()));
  }
  return readLevel(JsonField(doc, file, "(file)"), doc, file);
}

std::vector<LevelDef> loadLevels(const std::string& dir) {
  std::vector<LevelDef> out;
  for (int n = 1;; ++n) {
    const std::string file = fmt::format("levels/level{:02d}.json", n);
    const std::string path = dir + "/" + file;
    if (!std::filesystem::exists(path)) break;
    std::ifstream in(path);
    if (!in) throw ContentError(fmt::format("{}: (file): cannot be read", file));
    std::stringstream text;
    text << in.rdbuf();
    out.push_back(parseLevel(text.str(), file));
  }
  if (out.empty()) throw ContentError("levels/level01.json: (file): missing");
  return out;
}

const std::vector<LevelDef>& levels() {
  static std::map<std::string, std::vector<LevelDef>> byDir;
  const std::string dir = contentDir();
  auto it = byDir.find(dir);
  if (it == byDir.end()) it = byDir.emplace(dir, loadLevels(dir)).first;
  return it->second;
}

}  // namespace curbside
