// Driving and contact commands: the player's car driven, or placed into, out of and against
// other objects so that the physics step itself delivers the notifications, as in play.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/runner.h"
#include "app/runner_commands.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "vehicle/vehicle.h"

namespace curbside {

namespace {

// Frames a contact command waits for its notification: several physics steps.
constexpr int kContactFrames = 10;
// How far `leave` puts the car beyond the other's bounds, metres.
constexpr float kLeaveGap = 3.0f;
// How deep `collide` sinks the car into the other, metres: enough for a contact to begin.
constexpr float kCollideOverlap = 0.1f;

enum class Contact { TriggerEnter, TriggerExit, CollisionEnter };

/// Rides on the player's car and records the contacts the physics step tells it of.
class RunnerContactProbe : public Component {
  CURBSIDE_COMPONENT(RunnerContactProbe)
 public:
  struct Seen {
    Contact kind;
    Ref<GameObject> other;
  };
  std::vector<Seen> seen;
  void onTriggerEnter(GameObject& o) override { seen.push_back({Contact::TriggerEnter, o}); }
  void onTriggerExit(GameObject& o) override { seen.push_back({Contact::TriggerExit, o}); }
  void onCollisionEnter(GameObject& o) override { seen.push_back({Contact::CollisionEnter, o}); }
};

struct DriveState {
  DriverInput input;
  ~DriveState() { VehicleController::setOverrideInput(nullptr); }
};

// Where the car stood before each `enter`, to go back there on `leave`.
struct EnterState {
  struct Entry {
    Ref<GameObject> car, target;
    Vec3 from;
  };
  std::vector<Entry> entries;
};

bool related(const GameObject* a, const GameObject* b) {
  auto within = [](const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
      if (o == root) return true;
    return false;
  };
  return within(a, b) || within(b, a);
}

/// A collider as an oriented box: world centre, rotation and half extents on its own axes.
struct Bounds {
  Vec3 centre{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  Vec3 half{0.5f, 0.5f, 0.5f};
  /// How far the box reaches from its centre along a world unit direction.
  float reach(Vec3 dir) const {
    float r = 0;
    for (int i = 0; i < 3; ++i) {
      Vec3 axis{0, 0, 0};
      axis[i] = 1;
      r += std::fabs(glm::dot(dir, rotation * axis)) * half[i];
    }
    return r;
  }
};

Bounds boundsOf(const Collider& c) {
  const GameObject& o = c.gameObject();
  const Vec3 scale = glm::abs(o.lossyScale());
  Vec3 local{0.5f, 0.5f, 0.5f};
  Vec3 centre = c.center;
  switch (c.shape) {
    case ColliderShape::Box:
      local = c.size * 0.5f;
      break;
    case ColliderShape::Sphere:
      local = Vec3(c.radius);
      break;
    case ColliderShape::Capsule:
      local = {c.radius, std::max(c.radius, c.height * 0.5f), c.radius};
      break;
    case ColliderShape::Mesh:
      if (!c.meshTriangles.empty()) {
        Vec3 lo = c.meshTriangles[0], hi = lo;
        for (const Vec3& v : c.meshTriangles) lo = glm::min(lo, v), hi = glm::max(hi, v);
        local = (hi - lo) * 0.5f;
        centre += (hi + lo) * 0.5f;
      }
      break;
  }
  Bounds b;
  b.rotation = o.rotation();
  b.half = local * scale;
  b.centre = o.position() + b.rotation * (centre * scale);
  return b;
}

// The object's collider of the wanted kind (trigger or solid), on it or below it.
const Collider* colliderOf(const GameObject& o, bool trigger) {
  const Collider* any = nullptr;
  std::function<const Collider*(const GameObject&)> walk = [&](const GameObject& g) {
    for (auto& c : g.components())
      if (auto* col = dynamic_cast<const Collider*>(c.get()); col && col->isActiveAndEnabled()) {
        if (col->isTrigger == trigger) return col;
        if (!any) any = col;
      }
    for (auto& ch : g.children())
      if (ch->activeSelf())
        if (const Collider* found = walk(*ch)) return found;
    return static_cast<const Collider*>(nullptr);
  };
  const Collider* found = walk(o);
  return found ? found : any;
}

Bounds boundsOf(const GameObject& o, bool trigger) {
  if (const Collider* c = colliderOf(o, trigger)) return boundsOf(*c);
  Bounds b;
  b.centre = o.position();
  return b;
}

// The car's own body: the object whose transform physics moves.
GameObject& bodyOf(GameObject& car) {
  for (GameObject* o = &car; o; o = o->parent())
    if (o->get<Rigidbody>()) return *o;
  return car;
}

GameObject& requireCar(RunnerContext& ctx) {
  GameObject* car = ctx.playerCar();
  if (!car) ctx.scriptError("no player car (an active object tagged \"Player\")");
  return bodyOf(*car);
}

void placeCar(GameObject& car, Vec3 position) {
  car.setPosition(position);
  // A clean placement: the car stays where it was put instead of sliding on.
  if (auto* body = car.get<Rigidbody>()) {
    body->setVelocity({0, 0, 0});
    body->setAngularVelocity({0, 0, 0});
  }
}

// Where the car's centre goes to stand `gap` metres clear of the face of `other` it is
// nearest (a side or an end, whichever the car is more off); behind the object when the car
// is at its centre. A negative gap sinks the car into it.
Vec3 besideFace(const Bounds& other, const Bounds& car, float gap) {
  const Vec3 local = glm::inverse(other.rotation) * (car.centre - other.centre);
  Vec3 axis{0, 0, -1};
  if (std::fabs(local.x) > 1e-3f || std::fabs(local.z) > 1e-3f) {
    axis = std::fabs(local.x) > std::fabs(local.z) ? Vec3(local.x > 0 ? 1 : -1, 0, 0)
                                                   : Vec3(0, 0, local.z > 0 ? 1 : -1);
  }
  const Vec3 dir = other.rotation * axis;
  const float faceDistance = std::fabs(axis.x) * other.half.x + std::fabs(axis.z) * other.half.z;
  return other.centre + dir * (faceDistance + car.reach(dir) + gap);
}

// Runs frames until the car's probe has been told of `kind` with `target`.
void awaitContact(RunnerContext& ctx, GameObject& car, GameObject& target, Contact kind) {
  auto* probe = car.get<RunnerContactProbe>();
  if (!probe) probe = &car.add<RunnerContactProbe>();
  Ref<RunnerContactProbe> ref = probe;
  ref->seen.clear();
  Ref<GameObject> other = target;
  ctx.runUntil(
      [&] {
        if (!ref || !other) return true;  // the car or the other is gone: nothing to wait for
        return std::any_of(ref->seen.begin(), ref->seen.end(), [&](const auto& s) {
          return s.kind == kind && s.other && related(s.other.get(), other.get());
        });
      },
      kContactFrames * ctx.frameTime());
}

Vec3 positionFor(GameObject& car, Vec3 carAt, Vec3 wantedCentre) {
  // Put the car's collider centre (not its origin) where it was asked to be.
  return wantedCentre + (car.position() - carAt);
}

}  // namespace

void registerPhysicsRunnerCommands() {
  registerRunnerCommand("drive", [](RunnerContext& ctx, const std::vector<std::string>& args) {
    ctx.requireArgs(args, 2, 3, "drive THROTTLE STEER [BRAKE]");
    float v[3] = {0, 0, 0};
    for (size_t i = 0; i < args.size(); ++i) {
      v[i] = static_cast<float>(ctx.parseNumber(args[i], ranges::kDriveInput));
    }
    auto& state = ctx.state<DriveState>();
    state.input = {v[0], v[1], v[2]};
    VehicleController::setOverrideInput(&state.input);
  });

  registerRunnerCommand("enter", [](RunnerContext& ctx, const std::vector<std::string>& args) {
    ctx.requireArgs(args, 1, 1, "enter REF");
    GameObject& car = requireCar(ctx);
    GameObject& target = ctx.resolveObject(args[0]);
    auto& entries = ctx.state<EnterState>().entries;
    std::erase_if(entries,
                  [&](const auto& e) { return !e.car || !e.target || e.target.get() == &target; });
    entries.push_back({car, target, car.position()});
    const Bounds carBounds = boundsOf(car, false);
    placeCar(car, positionFor(car, carBounds.centre, boundsOf(target, true).centre));
    awaitContact(ctx, car, target, Contact::TriggerEnter);
  });

  registerRunnerCommand("leave", [](RunnerContext& ctx, const std::vector<std::string>& args) {
    ctx.requireArgs(args, 1, 1, "leave REF");
    GameObject& car = requireCar(ctx);
    GameObject& target = ctx.resolveObject(args[0]);
    auto& entries = ctx.state<EnterState>().entries;
    auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) {
      return e.car.get() == &car && e.target.get() == &target;
    });
    if (it != entries.end()) {
      placeCar(car, it->from);
      entries.erase(it);
    } else {
      const Bounds carBounds = boundsOf(car, false);
      Vec3 at = besideFace(boundsOf(target, true), carBounds, kLeaveGap);
      at.y = carBounds.centre.y;
      placeCar(car, positionFor(car, carBounds.centre, at));
    }
    awaitContact(ctx, car, target, Contact::TriggerExit);
  });

  registerRunnerCommand("collide", [](RunnerContext& ctx, const std::vector<std::string>& args) {
    ctx.requireArgs(args, 1, 1, "collide REF");
    GameObject& car = requireCar(ctx);
    GameObject& target = ctx.resolveObject(args[0]);
    const Bounds other = boundsOf(target, false), carBounds = boundsOf(car, false);
    Vec3 at = besideFace(other, carBounds, -kCollideOverlap);
    // Keep the car's height where the two still overlap on the vertical, else the nearest.
    const float reach = other.reach(kUp) + carBounds.reach(kUp) - kCollideOverlap;
    at.y = reach > 0
               ? std::clamp(carBounds.centre.y, other.centre.y - reach, other.centre.y + reach)
               : other.centre.y;
    placeCar(car, positionFor(car, carBounds.centre, at));
    awaitContact(ctx, car, target, Contact::CollisionEnter);
  });

  registerExpectKind("speed", [](RunnerContext& ctx, const std::vector<std::string>& args) {
    ctx.requireArgs(args, 2, 2, "expect speed OP VALUE");
    if (!isComparison(args[0]))
      ctx.scriptError(fmt::format("'{}' is not one of == != < <= > >=", args[0]));
    const double wanted = ctx.parseNumber(args[1]);
    GameObject* tagged = ctx.playerCar();
    if (!tagged) {
      ctx.fail(fmt::format("speed {} {}", args[0], args[1]), "no player car");
      return;
    }
    GameObject& car = bodyOf(*tagged);
    double speed = 0;
    if (auto* vc = car.get<VehicleController>())
      speed = vc->speed();
    else if (auto* body = car.get<Rigidbody>())
      speed = glm::length(body->velocity());
    if (!compareNumbers(speed, args[0], wanted))
      ctx.fail(fmt::format("speed {} {} m/s", args[0], args[1]), fmt::format("{:.2f} m/s", speed));
  });
}

}  // namespace curbside
