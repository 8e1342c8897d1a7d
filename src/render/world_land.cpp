#include "render/world_land.h"

#include <algorithm>
#include <cmath>

namespace curbside::render {

namespace {

uint32_t hashOf(int x, int y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u ^ uint32_t(x) * 0x85EBCA77u ^ uint32_t(y) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

// Smooth value noise in 0..1 on a grid of unit cells.
float valueNoise(Vec2 p, uint32_t seed) {
  const float fx = std::floor(p.x), fy = std::floor(p.y);
  const int x = int(fx), y = int(fy);
  const float u = p.x - fx, v = p.y - fy;
  const float su = u * u * (3 - 2 * u), sv = v * v * (3 - 2 * v);
  const auto at = [&](int dx, int dy) {
    return float(hashOf(x + dx, y + dy, seed) >> 8) / 16777216.0f;
  };
  const float a = at(0, 0) + (at(1, 0) - at(0, 0)) * su;
  const float b = at(0, 1) + (at(1, 1) - at(0, 1)) * su;
  return a + (b - a) * sv;
}

float fbm(Vec2 p, uint32_t seed) {
  return valueNoise(p, seed) * 0.55f + valueNoise(p * 2.03f + 17.0f, seed + 1) * 0.3f +
         valueNoise(p * 4.11f + 5.0f, seed + 2) * 0.15f;
}

float smooth01(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Relief above (or, for lake basins, below) the base, before fading near roads.
float relief(LevelTheme theme, Vec2 p, uint32_t seed, bool ownWater) {
  switch (theme) {
    case LevelTheme::Grass:
      return 26 * std::pow(fbm(p / 210.0f, seed), 1.6f) + 3 * valueNoise(p / 45.0f, seed + 7);
    case LevelTheme::Desert: {
      // Dunes: ridges across a wind from one side, and a rise of the land in between.
      const float ridge = 1 - std::abs(2 * valueNoise(Vec2{p.x * 0.6f, p.y} / 70.0f, seed) - 1);
      return 9 * ridge * ridge + 10 * fbm(p / 260.0f, seed + 3);
    }
    case LevelTheme::Lake:
      // With water of its own the lake is already at the road; without, half the land is lake.
      return 20 * (fbm(p / 200.0f, seed) - (ownWater ? 0.38f : 0.5f));
    case LevelTheme::City:
      return 0;
  }
  return 0;
}

}  // namespace

float landBase(const LevelWorld& w) {
  if (w.ground) return w.ground->top;
  return w.roadTop - (w.openEdges ? kLandBelowOpenRoad : kLandBelowRoad);
}

float lakeLevel(const LevelWorld& w) {
  // A level with water of its own: the lake is that water, up to the road's sides, so the
  // road reads as a causeway. Otherwise it lies below the dry shore along the road.
  if (w.water.empty()) return landBase(w) - 0.5f;
  float level = w.water.front().top;
  for (const Footprint& b : w.water) level = std::min(level, b.top);
  return level - 0.02f;
}

float landHeight(const LevelWorld& w, Vec2 p) {
  const float base = landBase(w);
  if (w.theme == LevelTheme::City) return base;
  // Flat for 30 m either side of a road (where the roadside things stand), then rising.
  float nearRoad = smooth01(30, 130, w.roadDistance(p));
  // And flat wherever the car may drive on the scene's own ground.
  if (w.ground) nearRoad *= smooth01(20, 120, w.ground->distance(p));
  // Back to the base at the far edge of the shaped land, where the flat skirt takes over.
  const Vec2 outside = glm::max(glm::max(w.low - p, p - w.high), Vec2{0, 0});
  const float edge =
      1 - smooth01(kLandMargin - 200, kLandMargin - 20, std::max(outside.x, outside.y));
  return base + relief(w.theme, p, w.seed, !w.water.empty()) * nearRoad * edge;
}

std::vector<LandTile> landTiles(const LevelWorld& w, float tileSize, float cell) {
  const Vec2 low = w.low - Vec2{kLandMargin, kLandMargin};
  const Vec2 high = w.high + Vec2{kLandMargin, kLandMargin};
  const int per = std::max(1, int(tileSize / cell));
  const int cellsX = int(std::ceil((high.x - low.x) / cell));
  const int cellsZ = int(std::ceil((high.y - low.y) / cell));
  // Heights at every grid point, once, shared by the tiles' edges.
  const int nx = cellsX + 1;
  std::vector<float> height(size_t(nx) * size_t(cellsZ + 1));
  const float base = landBase(w);
  for (int j = 0; j <= cellsZ; ++j)
    for (int i = 0; i < nx; ++i)
      height[size_t(j) * nx + i] = landHeight(w, low + Vec2{i * cell, j * cell}) - base;
  const auto point = [&](int i, int j) {
    return Vec3{low.x + i * cell, height[size_t(j) * nx + i], low.y + j * cell};
  };
  std::vector<LandTile> tiles;
  for (int tj = 0; tj < cellsZ; tj += per)
    for (int ti = 0; ti < cellsX; ti += per) {
      LandTile t;
      const int i1 = std::min(ti + per, cellsX), j1 = std::min(tj + per, cellsZ);
      for (int j = tj; j < j1; ++j)
        for (int i = ti; i < i1; ++i) {
          const Vec3 a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1),
                     d = point(i, j + 1);
          // Each cell split along alternate diagonals, so the facets do not all line up.
          const bool flip = ((i + j) & 1) != 0;
          const Vec3 across[2][3] = {{a, d, c}, {a, c, b}};
          const Vec3 down[2][3] = {{a, d, b}, {b, d, c}};
          for (const auto& abc : flip ? across : down) {
            Vec3 n = glm::normalize(glm::cross(abc[1] - abc[0], abc[2] - abc[0]));
            if (n.y < 0) n = -n;
            for (const Vec3& v : abc) t.mesh.push_back({v, n});
          }
        }
      const Vec2 lo{low.x + ti * cell, low.y + tj * cell}, hi{low.x + i1 * cell, low.y + j1 * cell};
      t.centre = (lo + hi) * 0.5f;
      t.radius = glm::length(hi - lo) * 0.5f;
      tiles.push_back(std::move(t));
    }
  return tiles;
}

}  // namespace curbside::render
