// A level's things drawn from their models (see prop_models.h): walkers posed from the
// distance their route has taken them, traffic wheels rolling with it, gates spread to their
// width, pick-ups turning and coins glinting.
#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics.h"
#include "gameplay/track/traffic_route.h"
#include "render/prop_models.h"
#include "render/scene_renderer.h"
#include "render/view.h"

namespace curbside::render {

namespace {

constexpr float kTrafficWheelRadius = 0.35f;
constexpr float kPickupSpin = 1.6f;  // radians a second
// Shirts a crowd wears, picked per walker by name (sRGB).
constexpr Color kShirts[] = {{0.85f, 0.25f, 0.2f, 1}, {0.2f, 0.45f, 0.8f, 1},
                             {0.95f, 0.75f, 0.2f, 1}, {0.3f, 0.65f, 0.35f, 1},
                             {0.6f, 0.35f, 0.7f, 1},  {0.92f, 0.92f, 0.9f, 1}};

// A steady per-object offset, so that things of one kind do not move in step.
float phaseOf(const GameObject& o) {
  return float(std::hash<std::string>{}(o.name) % 1000) * 0.0137f;
}

// A bright sweep that runs across the coins every few seconds: 0 most of the time, 1 at its
// peak on this coin.
float glintOf(Vec3 at, double seconds) {
  const float wave = float(std::fmod(seconds * 2.2, 1000.0)) - 0.12f * (at.x + at.z);
  return std::pow(std::max(0.0f, std::sin(wave)), 24.0f);
}

// A material made to glow (a boost pad's arrows, a guide arrow), apart from the faint glow
// some have so that they read in shade: such parts show their own colour whatever the light.
constexpr float kSelfLit = 0.53f;  // sRGB of a quarter of full emission
bool selfLit(Color glow) { return std::max({glow.r, glow.g, glow.b}) > kSelfLit; }

// The road's height under a trigger standing on it, in the object's frame: the first solid,
// unmoving thing straight down from the box's top, within the box (a car passing under a
// gate is not its road).
std::optional<float> floorUnder(GameObject& o, Vec3 size, Vec3 centre) {
  const Vec3 at = o.position() + o.rotation() * centre;
  const Vec3 top = at + Vec3{0, size.y / 2, 0};
  for (const RaycastHit& hit : o.engine().physics().raycastAll(top, {0, -1, 0}, size.y))
    if (hit.object != &o && hit.collider && !hit.collider->isTrigger &&
        !hit.object->get<Rigidbody>())
      return hit.point.y - at.y + centre.y;
  return std::nullopt;
}

Color mixed(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

}  // namespace

bool SceneRenderer::addPropModel(GameObject& o, double seconds, const AddShape& add) {
  const std::optional<PropModel> prop = propModelFor(o.name);
  if (!prop) return false;
  const ShapeRenderer* shape = o.get<ShapeRenderer>();
  const Collider* trigger = o.get<Collider>();
  if (prop->fromTrigger ? !trigger && !shape : !shape) return false;
  const GpuModel* gpu = model(prop->file);
  if (!gpu) return false;
  if (!prop->fromTrigger && !shape->enabled()) return true;  // hidden: neither shape nor model
  const Vec3 size = prop->fromTrigger && trigger ? trigger->size : shape->size;
  const Vec3 centre = prop->fromTrigger && trigger ? trigger->center : Vec3{0, 0, 0};
  const Color tint = shape ? shape->color : Color{1, 1, 1, 1};

  const bool grounded = prop->fit == PropFit::Gate || prop->fit == PropFit::Pad;
  glm::mat4 base = glm::translate(modelMatrix(o, {1, 1, 1}), centre) *
                   propFit(*prop, size, grounded ? floorUnder(o, size, centre) : std::nullopt);
  if (prop->spins)
    base =
        glm::rotate(base, float(std::fmod(seconds * kPickupSpin, 6.2832)) + phaseOf(o), {0, 1, 0});
  const TrafficRoute* route = o.get<TrafficRoute>();
  const float travelled = route ? route->travelled : 0;
  const float speed = route && route->enabled() ? route->speed : 0;
  const FigurePose pose = figurePose(travelled, speed, seconds + phaseOf(o));
  const float glint = prop->file == "coin" ? glintOf(o.position(), seconds) : 0;
  const Color shirt = kShirts[std::hash<std::string>{}(o.name) % std::size(kShirts)];

  for (const GpuModel::Part& p : gpu->parts) {
    glm::mat4 motion(1.0f);
    if (p.wheel >= 0)
      motion = wheelRoll(travelled, kTrafficWheelRadius);
    else if (prop->fit == PropFit::Gate)
      motion = gateMotion(p.joint, size.x);
    else if (p.joint != Joint::None)
      motion = figureMotion(p.joint, pose);
    const bool lit = carLightOn(o, p.light);
    Color c = lit ? p.glow : p.paint ? tint : p.color;
    if (p.material == "shirt") c = shirt;
    int surface = lit ? kGlowing : kPlain;
    if (p.light == CarLight::None && selfLit(p.glow)) {
      // A slow throb, so that a pad on the road reads as live.
      const float throb = 0.85f + 0.15f * std::sin(float(std::fmod(seconds * 4, 6.2832)));
      c = {c.r * throb, c.g * throb, c.b * throb, 1};
      surface = kGlowing;
    }
    if (glint > 0.02f) {
      c = mixed(c, {1, 1, 0.9f, 1}, 0.75f * glint);
      if (glint > 0.3f) surface = kGlowing;  // shines even in shade
    }
    add(p.mesh, base * p.frame * motion * p.inFrame, {c.r, c.g, c.b, 1}, surface);
  }
  return true;
}

}  // namespace curbside::render
