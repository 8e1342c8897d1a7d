#include "render/effect_sources.h"

#include <algorithm>

#include "engine/physics.h"
#include "engine/ui/render_model.h"
#include "gameplay/track/track_pickups.h"
#include "vehicle/vehicle.h"

namespace curbside::render {

namespace {

constexpr float kRefreshEvery = 0.5f;  // seconds: coins and cars appear within that
constexpr float kAboveRoad = 1.5f;     // a wheel this far over a road's top is still on it
constexpr float kAboveWater = 0.6f;

struct BoxSpace {
  Vec3 local;  // p in the box, −0.5..0.5 inside
  Vec3 topCentre, up;
};

std::optional<BoxSpace> boxSpace(const GameObject& o, Vec3 p) {
  const auto* shape = o.get<ShapeRenderer>();
  if (!shape) return std::nullopt;
  const Vec3 size = o.lossyScale() * shape->size;
  const Quat r = o.rotation();
  Vec3 local = glm::inverse(r) * (p - o.position());
  for (int i = 0; i < 3; ++i) local[i] = size[i] > 1e-4f ? local[i] / size[i] : local[i] * 1e4f;
  return BoxSpace{local, o.position() + r * Vec3{0, size.y / 2, 0}, r * kUp};
}

// The height of a box's top face straight above or below p (a ramp's slope included).
float topHeightAt(const BoxSpace& b, Vec3 p) {
  if (std::abs(b.up.y) < 0.2f) return b.topCentre.y;  // a box on its side: its centre height
  return b.topCentre.y - (b.up.x * (p.x - b.topCentre.x) + b.up.z * (p.z - b.topCentre.z)) / b.up.y;
}

bool isRoadBox(const GameObject& o) {
  const auto* shape = o.get<ShapeRenderer>();
  return shape && shape->kind == ShapeKind::Box && o.name.rfind("Ground", 0) == 0;
}

}  // namespace

void EffectSources::forget() {
  cars_.clear();
  coins_.clear();
  roads_.clear();
  water_.clear();
  land_.reset();
  theme_ = LevelTheme::Grass;
  untilRefresh_ = 0;
}

void EffectSources::refreshIfDue(const Engine& engine, float dt) {
  untilRefresh_ -= dt;
  if (untilRefresh_ > 0) return;
  untilRefresh_ = kRefreshEvery;
  refresh(engine);
}

void EffectSources::refresh(const Engine& engine) {
  // Cars keep what was seen of them (their last velocity, the crash already shown); those
  // no longer found go. Marked in place, so a look allocates nothing once the lists are grown.
  for (WatchedCar& car : cars_) car.found = false;
  coins_.clear();
  roads_.clear();
  water_.clear();
  land_.reset();
  theme_ = LevelTheme::Grass;
  engine.forEachActive([&](GameObject& o) {
    if (o.get<VehicleController>()) {
      const Ref<GameObject> ref(o);
      auto known = std::find_if(cars_.begin(), cars_.end(),
                                [&](const WatchedCar& c) { return c.object == ref; });
      if (known == cars_.end()) {
        const auto* body = o.get<Rigidbody>();
        cars_.push_back({ref, body ? body->velocity() : Vec3{0, 0, 0}});
        known = cars_.end() - 1;
      }
      known->found = true;
    }
    if (o.get<CoinsCollection>()) coins_.push_back({o, o.position()});
    if (o.tag == "water" && o.get<ShapeRenderer>()) water_.push_back(o);
    if (isRoadBox(o)) roads_.push_back(o);
    if (const auto* shape = o.get<ShapeRenderer>();
        shape && shape->kind == ShapeKind::Plane && o.name == "Ground")
      land_ = o.position().y;
    if (const auto* look = o.get<LevelLook>()) theme_ = look->theme;
    return true;
  });
  std::erase_if(cars_, [](const WatchedCar& c) { return !c.found; });
}

bool EffectSources::roadsGone() const {
  return !roads_.empty() &&
         std::none_of(roads_.begin(), roads_.end(), [](const Ref<GameObject>& r) {
           const GameObject* o = r.get();
           return o && o->activeInHierarchy();
         });
}

std::optional<float> EffectSources::roadTopUnder(Vec3 p) const {
  std::optional<float> best;
  for (const Ref<GameObject>& ref : roads_) {
    const GameObject* o = ref.get();
    if (!o || !o->activeInHierarchy()) continue;
    const std::optional<BoxSpace> b = boxSpace(*o, p);
    if (!b || std::abs(b->local.x) > 0.5f || std::abs(b->local.z) > 0.5f) continue;
    const float top = topHeightAt(*b, p);
    if (top > p.y + kAboveRoad) continue;  // a bridge overhead, not the road underneath
    if (!best || top > *best) best = top;
  }
  return best;
}

std::optional<float> EffectSources::waterSurfaceAt(Vec3 p) const {
  for (const Ref<GameObject>& ref : water_) {
    const GameObject* o = ref.get();
    if (!o || !o->activeInHierarchy()) continue;
    const std::optional<BoxSpace> b = boxSpace(*o, p);
    if (!b || std::abs(b->local.x) > 0.5f || std::abs(b->local.z) > 0.5f) continue;
    const float top = topHeightAt(*b, p);
    if (p.y <= top + kAboveWater) return top;
  }
  return std::nullopt;
}

}  // namespace curbside::render
