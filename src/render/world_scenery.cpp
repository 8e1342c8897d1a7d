/*
 * Chooses where trees, rocks, fences and buildings stand around the roads. A theme's palette sets
 * the kinds and spacing, one random sequence seeded by the world proposes spots, and a placer
 * accepts those that are clear of roads, routes, water, walls and earlier props. The roadside is
 * filled before the wider land, so it gets first claim on space. The same world gives the same
 * scenery; an extra random draw anywhere shifts everything that comes after it.
 */
#include "render/world_scenery.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "render/world_land.h"

namespace curbside::render {

namespace {

// `weight` only matters relative to the others in the same table. `block` stays zero for kinds
// that give no box size.
struct Kind {
  const char* model;
  float radius;  ///< of the footprint at scale 1
  float weight;
  float minScale, maxScale;
  Vec3 block{0, 0, 0};
  Color blockColor{0, 0, 0, 1};
};

const Kind kGrassKinds[] = {{"tree_round", 2.0f, 4, 0.8f, 1.3f},
                            {"tree_pine", 1.9f, 3, 0.8f, 1.4f},
                            {"tree_poplar", 1.2f, 2, 0.9f, 1.3f},
                            {"rock_a", 1.1f, 0.6f, 0.7f, 1.4f}};
const Kind kLakeKinds[] = {{"tree_round", 2.0f, 3, 0.8f, 1.2f},
                           {"tree_poplar", 1.2f, 3, 0.9f, 1.4f},
                           {"tree_pine", 1.9f, 1, 0.8f, 1.2f},
                           {"rock_b", 1.7f, 0.8f, 0.6f, 1.2f}};
const Kind kDesertKinds[] = {{"cactus", 0.9f, 3, 0.7f, 1.4f},
                             {"rock_a", 1.1f, 2, 0.8f, 2.0f},
                             {"rock_b", 1.7f, 2, 0.7f, 2.2f}};
// Placed directly and listed in no palette, so its weight of 0 is never drawn on.
const Kind kFence{"fence", 1.3f, 0, 1, 1};
// Footprints: 10 × 8, 12 × 10 and 14 × 12 m.
const Kind kCityKinds[] = {
    {"building_shop", 6.4f, 4, 1, 1, {10, 7.3f, 8}, {0.95f, 0.88f, 0.72f, 1}},
    {"building_brick", 7.8f, 3, 1, 1, {12, 13.3f, 10}, {0.72f, 0.36f, 0.26f, 1}},
    {"building_tower", 9.2f, 2, 1, 1, {14, 26.8f, 12}, {0.55f, 0.70f, 0.85f, 1}}};

// Points into the constant tables above and owns nothing.
struct Palette {
  const Kind* kinds;
  size_t count;
  float roadsideStep;  ///< metres between roadside props along a road's side
  int rows;            ///< roadside rows, one behind the other
  float scatterArea;   ///< square metres of land per scattered prop further out
};

Palette paletteFor(LevelTheme theme) {
  switch (theme) {
    case LevelTheme::City:
      // The scatter area can be 0 because scatter() lays the city out in lots and returns before
      // dividing by it.
      return {kCityKinds, std::size(kCityKinds), 18, 1, 0};
    case LevelTheme::Desert:
      return {kDesertKinds, std::size(kDesertKinds), 11, 2, 2600};
    case LevelTheme::Lake:
      return {kLakeKinds, std::size(kLakeKinds), 8, 2, 1500};
    case LevelTheme::Grass:
      break;
  }
  return {kGrassKinds, std::size(kGrassKinds), 7, 3, 1100};
}

// A SplitMix64 sequence: the state is one integer, so a seed gives the same numbers on every run.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Keeps the top 24 bits, which a float holds exactly, so the result can be 0 but never reaches
  // 1.
  float unit() { return float(next() >> 40) / 16777216.0f; }  ///< 0..1
  float range(float lo, float hi) { return lo + (hi - lo) * unit(); }

 private:
  uint64_t state_;
};

const Kind& pick(const Palette& p, Random& rng) {
  float total = 0;
  for (size_t i = 0; i < p.count; ++i) total += p.kinds[i].weight;
  float at = rng.unit() * total;
  for (size_t i = 0; i < p.count; ++i) {
    at -= p.kinds[i].weight;
    if (at <= 0) return p.kinds[i];
  }
  // Reached only if rounding leaves a trace above zero after the last weight.
  return p.kinds[p.count - 1];
}

// The props placed so far, hashed by where they stand, so a new one can keep its distance.
class Occupancy {
 public:
  // Looks two cells each way, which finds every prop within 20 m. Two of the widest buildings need
  // 9.2 + 9.2 + 0.5 = 18.9 m, so that is enough; a kind with a larger radius would need a wider
  // search or larger cells.
  bool free(Vec2 p, float r) const {
    const int cx = cellOf(p.x), cz = cellOf(p.y);
    for (int dz = -2; dz <= 2; ++dz)
      for (int dx = -2; dx <= 2; ++dx) {
        const auto it = cells_.find(key(cx + dx, cz + dz));
        if (it == cells_.end()) continue;
        for (const auto& [q, rq] : it->second)
          if (glm::length(p - q) < r + rq + 0.5f) return false;
      }
    return true;
  }
  void add(Vec2 p, float r) { cells_[key(cellOf(p.x), cellOf(p.y))].push_back({p, r}); }

 private:
  static constexpr float kCell = 10;
  // Floor and not a plain cast, which would round towards zero and put -3 and 3 in the same cell.
  static int cellOf(float v) { return int(std::floor(v / kCell)); }
  // The casts to 32 bits keep a negative z from spreading its sign over the half that holds x.
  static uint64_t key(int x, int z) { return uint64_t(uint32_t(x)) << 32 | uint32_t(z); }
  std::unordered_map<uint64_t, std::vector<std::pair<Vec2, float>>> cells_;
};

class Placer {
 public:
  // Keeps a reference, so the world must outlive the placer. The lake's level is worked out once
  // because clear() needs it for each candidate on a lake level.
  explicit Placer(const LevelWorld& w) : w_(w), lake_(lakeLevel(w)) {}

  // Whether a footprint of radius `r` at `p` keeps clear of everything a car can reach.
  bool clear(Vec2 p, float r) const {
    if (w_.roadDistance(p) < kRoadClearance + r) return false;
    if (w_.routeDistance(p) < kRouteClearance + r) return false;
    if (w_.waterDistance(p) < r + 1) return false;
    if (w_.wallDistance(p) < r + 0.5f) return false;
    // On a lake level the ground at the centre must rise 0.3 m above the surface, or props would
    // stand in the water. The land's height is computed last, after the distance tests have had
    // their chance to refuse.
    return w_.theme != LevelTheme::Lake || landHeight(w_, p) > lake_ + 0.3f;
  }

  // Tests and records with the scaled radius. A refused spot leaves no trace, and the callers do
  // not try another in its place.
  bool place(const Kind& k, Vec2 p, float heading, float scale) {
    const float radius = k.radius * scale;
    if (!taken_.free(p, radius) || !clear(p, radius)) return false;
    taken_.add(p, radius);
    props_.push_back({k.model,
                      {p.x, landHeight(w_, p), p.y},
                      heading,
                      scale,
                      radius,
                      k.block * scale,
                      k.blockColor});
    return true;
  }

  // Moves the list out, so call it once, when placing is done.
  std::vector<Prop> take() { return std::move(props_); }

 private:
  const LevelWorld& w_;
  float lake_;
  Occupancy taken_;
  std::vector<Prop> props_;
};

// Measured from the world's z towards x: {0, 1} gives 0 and {1, 0} gives a quarter turn.
float headingTowards(Vec2 d) { return std::atan2(d.x, d.y); }

// Each long side of a road: its points from one end to the other, and the way out.
struct Side {
  Vec2 from, to, out;
};

// Gives the two sides along the road's run; its short ends get no roadside props.
std::vector<Side> sidesOf(const Footprint& b) {
  const bool alongZ = runsAlongZ(b);
  const Vec2 run = alongZ ? b.axisZ : b.axisX, across = alongZ ? b.axisX : b.axisZ;
  const float length = alongZ ? b.half.y : b.half.x, width = alongZ ? b.half.x : b.half.y;
  std::vector<Side> sides;
  for (float s : {1.0f, -1.0f}) {
    const Vec2 edge = b.centre + across * (s * width);
    sides.push_back({edge - run * length, edge + run * length, across * s});
  }
  return sides;
}

void roadside(const LevelWorld& w, const Palette& palette, Random& rng, Placer& placer) {
  for (const Footprint& road : w.roads)
    for (const Side& side : sidesOf(road)) {
      const Vec2 run = side.to - side.from;
      const float length = glm::length(run);
      // A side this short holds nothing, and the division below needs a length.
      if (length < 1) continue;
      const Vec2 dir = run / length;
      // Fences along some sides of the open country, just past the lamps' band.
      const bool fenced =
          (w.theme == LevelTheme::Grass || w.theme == LevelTheme::Desert) && rng.unit() < 0.3f;
      if (fenced)
        for (float t = 1.25f; t + 1.25f <= length; t += 2.5f)
          placer.place(kFence, side.from + dir * t + side.out * (kRoadClearance + 1.8f),
                       headingTowards(side.out), 1);
      // The random start keeps the props of different sides from lining up.
      for (float t = rng.range(0, palette.roadsideStep); t < length; t += palette.roadsideStep)
        for (int row = 0; row < palette.rows; ++row) {
          // With several rows about a third of the spots stay empty, which breaks up the grid.
          if (palette.rows > 1 && rng.unit() < 0.35f) continue;
          const Kind& k = pick(palette, rng);
          const float scale = rng.range(k.minScale, k.maxScale), r = k.radius * scale;
          // Starts from the least distance clear() accepts for this road, plus 0.3 m. A rock of
          // radius 1.1 m in the second row behind a fence stands 1.1 + 0.3 + 7.5 + 3 = 11.9 m past
          // the clearance, and up to 3 m more.
          const float back = kRoadClearance + r + 0.3f + row * 7.5f + (fenced ? 3 : 0) +
                             rng.range(0, palette.rows > 1 ? 3.0f : 0.5f);
          const Vec2 at = side.from + dir * (t + rng.range(-1, 1)) + side.out * back;
          // Buildings face the road; the rest turn any way.
          const float heading =
              w.theme == LevelTheme::City ? headingTowards(-side.out) : rng.range(0, 6.2832f);
          placer.place(k, at, heading, scale);
        }
    }
}

void scatter(const LevelWorld& w, const Palette& palette, Random& rng, Placer& placer) {
  constexpr float kReach = 320;  // past the roads' bounds
  const Vec2 low = w.low - Vec2{kReach, kReach}, high = w.high + Vec2{kReach, kReach};
  if (w.theme == LevelTheme::City) {
    // City blocks: a grid of lots with streets between them, squared to the world.
    constexpr float kLot = 34;
    // Lots are 34 m apart and each building shifts by at most 2 m, so neighbours' centres stay at
    // least 30 m apart and never crowd each other out.
    for (float z = low.y; z < high.y; z += kLot)
      for (float x = low.x; x < high.x; x += kLot) {
        if (rng.unit() < 0.25f) continue;  // a square or a car park
        const Kind& k = pick(palette, rng);
        // Truncation gives 0 to 3, so a building turns by whole quarters and stays square to the
        // grid.
        const float quarter = float(int(rng.unit() * 4)) * 1.5708f;
        placer.place(k, {x + rng.range(-2, 2), z + rng.range(-2, 2)}, quarter, 1);
      }
    return;
  }
  const Vec2 size = high - low;
  // This counts tries, not props. On grass, 1000 by 1100 m gives 1000 tries; past 3.3 square
  // kilometres the cap holds and the scatter thins out.
  const int count = std::min(3000, int(size.x * size.y / palette.scatterArea));
  for (int i = 0; i < count; ++i) {
    const Vec2 at{low.x + rng.unit() * size.x, low.y + rng.unit() * size.y};
    // Thicker near the road, where the player sees it.
    if (w.roadDistance(at) > 120 && rng.unit() < 0.6f) continue;
    const Kind& k = pick(palette, rng);
    const float scale = rng.range(k.minScale, k.maxScale);
    placer.place(k, at, rng.range(0, 6.2832f), scale);
  }
}

}  // namespace

// Leans towards z for roads that are nearly square: halves of 10 along x and 7 along z still count
// as running along z, since 7 is over 6.7.
bool runsAlongZ(const Footprint& road) { return road.half.y >= road.half.x * 0.67f; }

std::vector<Prop> placeScenery(const LevelWorld& world) {
  const Palette palette = paletteFor(world.theme);
  Random rng(world.seed);
  Placer placer(world);
  roadside(world, palette, rng, placer);
  scatter(world, palette, rng, placer);
  return placer.take();
}

}  // namespace curbside::render
