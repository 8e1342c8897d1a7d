/*
 * Picks a set of checks by the model's name and measures the loaded triangles, node origins and
 * materials against fixed sizes. Each check goes through require, which throws at the first
 * failure, so later checks can rely on earlier ones. Both kinds of car share checkCar and differ
 * only in the numbers passed to it.
 */
#include "contract.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "car_parts.h"

namespace modelgen {

namespace {
// Tolerance in metres for ground and roof heights; node positions are held to a tighter 1e-4.
constexpr float kSlack = 0.01f;

struct Box {
  vec3 lo, hi;
};

// Starts inside out so that the first point sets both corners. Without triangles it would stay
// that way, which is why checkContract refuses an empty model before calling this.
Box bounds(const LoadedModel& m) {
  Box b{vec3(1e30f), vec3(-1e30f)};
  for (const auto& t : m.triangles)
    for (vec3 p : t.p) b.lo = glm::min(b.lo, p), b.hi = glm::max(b.hi, p);
  return b;
}

void require(bool ok, const std::string& file, const std::string& what) {
  if (!ok) throw std::runtime_error(file + ": " + what);
}

void requireNodes(const std::string& file, const LoadedModel& m,
                  std::initializer_list<const char*> names) {
  for (const char* n : names) require(m.nodeOrigins.contains(n), file, std::string("no node ") + n);
}

// Names and materials are parallel lists, so a name's position finds its material. One lit colour
// channel is enough to pass.
void requireGlowing(const std::string& file, const LoadedModel& m,
                    std::initializer_list<const char*> names) {
  for (const char* n : names) {
    auto it = std::find(m.materialNames.begin(), m.materialNames.end(), n);
    require(it != m.materialNames.end(), file, std::string("no material ") + n);
    vec3 e = m.materials[size_t(it - m.materialNames.begin())].emissive;
    require(e.r + e.g + e.b > 0, file, std::string(n) + " does not glow");
  }
}

// `half` is the box's half size about the origin, `road` the height of the road below it, and
// `roofAllowance` extra height above the box.
void checkCar(const std::string& file, const LoadedModel& m, vec3 half, float road, float wheelZ,
              float roofAllowance) {
  // Comes first because the at() lookups below would otherwise throw an error that does not name
  // the model.
  requireNodes(file, m,
               {"body", "wheel_fl", "wheel_fr", "wheel_rl", "wheel_rr", "headlights",
                "brake_lights", "reverse_lights"});
  requireGlowing(file, m, {"headlight", "brake_light", "reverse_light"});
  // A wheel's centre is one radius above the road: -1.05 + 0.35 = -0.7 for a garage car, the
  // default wheelY in CarSpec, and -0.8 + 0.35 = -0.45 for traffic.
  const float wheelY = road + kWheelRadius;
  const std::pair<const char*, vec3> wheels[] = {{"wheel_fl", {0.8f, wheelY, wheelZ}},
                                                 {"wheel_fr", {-0.8f, wheelY, wheelZ}},
                                                 {"wheel_rl", {0.8f, wheelY, -wheelZ}},
                                                 {"wheel_rr", {-0.8f, wheelY, -wheelZ}}};
  for (const auto& [name, at] : wheels)
    require(glm::length(m.nodeOrigins.at(name) - at) < 1e-4f, file,
            std::string(name) + " is not at its wheel's centre");
  Box b = bounds(m);
  require(std::abs(b.lo.y - road) < kSlack, file, "the tyres do not touch the road");
  // Only an upper limit: 0.6 + 0.01 = 0.61 for a garage car, and 0.8 + 0.4 + 0.01 = 1.21 for the
  // van.
  require(b.hi.y <= half.y + roofAllowance + kSlack, file, "the roof rises above the box");
  // wheels and mirrors may stand a few centimetres proud of the box, as on a real car
  auto span = [](float lo, float hi) { return std::to_string(lo) + " .. " + std::to_string(hi); };
  // For a garage car this allows x up to 0.95 and z up to 2.15 either way. The message gives the
  // measured span, to show which side sticks out.
  require(b.lo.x >= -half.x - 0.05f && b.hi.x <= half.x + 0.05f, file,
          "wider than its box: x " + span(b.lo.x, b.hi.x));
  require(b.lo.z >= -half.z - 0.05f && b.hi.z <= half.z + 0.05f, file,
          "longer than its box: z " + span(b.lo.z, b.hi.z));
}
}  // namespace

// `file` is the bare model name without an extension. The first matching branch wins, so a new
// model whose name fits none of them must stand on y = 0.
void checkContract(const std::string& file, const LoadedModel& m) {
  require(!m.triangles.empty(), file, "no triangles");
  Box b = bounds(m);
  if (file.starts_with("car_")) {
    // the physics car: a 1.8 x 1.2 x 4.2 chassis box, the road 1.05 below its centre
    checkCar(file, m, {0.9f, 0.6f, 2.1f}, -1.05f, 1.35f, 0);
  } else if (file.starts_with("traffic_")) {
    // a traffic car's 1.9 x 1.6 x 4.4 box; a van may stand a little taller than its box
    checkCar(file, m, {0.95f, 0.8f, 2.2f}, -0.8f, 1.45f, file == "traffic_van" ? 0.4f : 0);
  } else if (file == "pedestrian") {
    requireNodes(file, m, {"torso", "head", "leg_l", "leg_r", "arm_l", "arm_r"});
    require(std::abs(b.lo.y + 0.9f) < kSlack, file, "the feet are not at the box's floor");
    require(m.nodeOrigins.at("leg_l").x > 0 && m.nodeOrigins.at("arm_l").x > 0, file,
            "the left limbs are not on the left (+x)");
  } else if (file.ends_with("_gate")) {
    requireNodes(file, m, {"post_l", "post_r", "banner"});
    // post_l belongs at x = +6 and post_r at -6, so swapped posts fail as well.
    require(std::abs(m.nodeOrigins.at("post_l").x - 6) < 1e-4f &&
                std::abs(m.nodeOrigins.at("post_r").x + 6) < 1e-4f,
            file, "the posts are not 12 m apart");
  } else if (file == "coin" || file == "fuel_can" || file == "gun_pickup") {
    // Testing both corners against 0.75 also ties the model to the origin: one 1 m wide but
    // shifted by 0.5 m reaches 1.0 and is refused.
    require(glm::all(glm::lessThanEqual(glm::abs(b.lo), vec3(0.75f))) &&
                glm::all(glm::lessThanEqual(glm::abs(b.hi), vec3(0.75f))),
            file, "does not fit the 1.5 m pick-up box");
  } else if (file.starts_with("rock_")) {
    // The rock must reach both below and above y = 0, so that no gap shows under it.
    require(b.lo.y < 0 && b.hi.y > 0, file, "does not sit sunk in the ground");
  } else if (file != "spinner_barrier" && file != "guide_arrow") {
    // The two names excepted here are modelled around their own centre, so their lowest point lies
    // below zero.
    require(std::abs(b.lo.y) < kSlack, file, "does not stand on the ground at y = 0");
  }
  // Outside the chain because a lamp post must pass the ground check as well.
  if (file == "lamp_post") requireGlowing(file, m, {"lamp"});
}

}  // namespace modelgen
