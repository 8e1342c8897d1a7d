#include "render/scene_lighting.h"

#include <cmath>

namespace curbside::render {

namespace {

constexpr Vec3 kFallbackSunEuler{50, -30, 0};  // a scene without a light object

}  // namespace

Vec3 toLinear(Vec3 c) { return {std::pow(c.x, 2.2f), std::pow(c.y, 2.2f), std::pow(c.z, 2.2f)}; }

SceneLighting sceneLighting(const Engine& engine) {
  const GameObject* light = engine.find("Directional Light");
  SceneLighting l;
  l.sunDirection =
      glm::normalize(light ? light->forward() : eulerDeg(kFallbackSunEuler) * kForward);
  l.sunColor = toLinear({1.0f, 0.96f, 0.88f}) * 2.6f;
  l.skyAmbient = toLinear({0.62f, 0.74f, 0.92f}) * 0.9f;
  l.groundAmbient = toLinear({0.5f, 0.46f, 0.38f}) * 0.6f;
  l.zenith = toLinear({0.28f, 0.5f, 0.86f});
  l.horizon = toLinear({0.7f, 0.82f, 0.95f});
  l.fogStart = 120;
  l.fogEnd = 520;
  return l;
}

}  // namespace curbside::render
