#include "scenes/levels.h"

#include <fmt/format.h>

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

LevelDef readLevel(const JsonField& j, const std::string& file) {
  j.allowOnly({"name",        "timeLimit",    "spawn",      "ground",      "walls",
               "finish",      "failZones",    "endZones",   "water",       "checkpoints",
               "coins",       "fuelCans",     "gunPickups", "gunRemovals", "boostZones",
               "arrows",      "parkingZones", "messages",   "rider",       "traffic",
               "pedestrians", "spinners"});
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
  d.traffic = readBoxes(j, "traffic", {}, true);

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
      e.allowOnly({"position", "heading", "tag"});
      LevelPedestrian p;
      p.body.position = e["position"].vec3();
      p.body.heading = e.number("heading", 0);
      p.body.size = {0.6f, 1.8f, 0.6f};
      if (e.has("tag")) p.tag = e["tag"].text();
      if (p.tag != "Human" && p.tag != "public") e["tag"].fail("expected \"Human\" or \"public\"");
      d.pedestrians.push_back(p);
    }
  }
  if (j.has("spinners")) {
    JsonField list = j["spinners"];
    for (size_t i = 0; i < list.size(); ++i) d.spinners.push_back(readSpinner(list.at(i)));
  }
  return d;
}

}  // namespace

LevelDef parseLevel(const std::string& text, const std::string& file) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(fmt::format("{}: (file): not valid JSON (byte {})", file, e.byte));
  }
  return readLevel(JsonField(doc, file, "(file)"), file);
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
