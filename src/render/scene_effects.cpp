/*
 * Turns what happens in a running scene into particles, skid marks and the feel of speed and
 * impacts. Trace lines only raise flags; the next unpaused update acts on them and lowers them
 * again. That update handles taken coins first, then refreshes the watched objects, lets each car
 * emit its effects, and finally ages pools, marks and feel. Quality sets both the pool sizes and
 * density_, which thins the bursts and the steady streams alike.
 */
#include "render/scene_effects.h"

#include <algorithm>
#include <cmath>

#include "engine/physics.h"
#include "engine/ui/render_model.h"
#include "vehicle/crash_sounds.h"
#include "vehicle/tyre_squeal.h"
#include "vehicle/vehicle.h"
#include "vehicle/vehicle_builder.h"

namespace curbside::render {

namespace {

// Sideways speeds (m/s) of a slide for a car without a squeal of its own, as the squeal has.
constexpr float kSlideFrom = 2.5f, kSlideFull = 8;
constexpr float kMarkFrom = 0.15f;  // the slide strength that starts marking the road
constexpr float kDustFrom = 9;      // m/s: slower, the wheels throw up no dust
constexpr float kDustFull = 25;
constexpr float kGroundedWithin = 0.45f;  // metres between a wheel's bottom and the ground
constexpr float kSparksFrom = 4;          // m/s of impact: softer knocks throw no sparks
constexpr float kBoostSeconds = 1.5f;     // the flame after one press of the boost
constexpr float kMarkLift = 0.03f;        // marks lie just above the road

constexpr std::string_view kPlay = "play ";

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

// The car's own squeal decides where it has one, so marks and smoke agree with the sound.
// Otherwise the sideways speed does: 5.25 m/s lies halfway between 2.5 and 8 and gives 0.5.
float slideOf(const GameObject& car, Vec3 velocity) {
  if (const GameObject* squeal = car.findChild("TyreSqueal"))
    if (const auto* s = squeal->get<TyreSqueal>()) return s->strength();
  const float side = std::abs(glm::dot(velocity, car.right()));
  return std::clamp((side - kSlideFrom) / (kSlideFull - kSlideFrom), 0.0f, 1.0f);
}

Vec3 bodySize(const GameObject& car) {
  const auto* shape = car.get<ShapeRenderer>();
  return shape && shape->kind == ShapeKind::CarBody ? shape->size : kCarBodySize;
}

Color dustColor(LevelTheme theme) {
  switch (theme) {
    case LevelTheme::Desert:
      return {0.82f, 0.7f, 0.5f, 0.5f};
    case LevelTheme::City:
      return {0.6f, 0.58f, 0.55f, 0.35f};
    default:
      return {0.55f, 0.46f, 0.34f, 0.45f};
  }
}

ParticlePool poolFor(EffectKind k, Quality q) {
  const EffectKindLook look = effectKindLook(k);
  return {q == Quality::High ? look.capacity : look.lowCapacity, look.motion};
}

// Listed one by one because a ParticlePool has no default constructor to fill the array with.
std::array<ParticlePool, kEffectKinds> poolsFor(Quality q) {
  return {poolFor(EffectKind::Sparkle, q), poolFor(EffectKind::Sparks, q),
          poolFor(EffectKind::Smoke, q),   poolFor(EffectKind::Dust, q),
          poolFor(EffectKind::Splash, q),  poolFor(EffectKind::Confetti, q),
          poolFor(EffectKind::Flame, q)};
}

int skidCapacity(Quality q) { return q == Quality::High ? 1600 : 600; }

}  // namespace

SceneEffects::SceneEffects(Quality quality)
    : pools_(poolsFor(quality)), skids_(skidCapacity(quality)) {
  // Builds the pools a second time, but this call is also what sets density_ and clears carry_.
  setQuality(quality);
}

// Replaces the pools and marks outright, so whatever is in the air or on the road vanishes with
// the change.
void SceneEffects::setQuality(Quality quality) {
  density_ = quality == Quality::High ? 1 : 0.45f;
  pools_ = poolsFor(quality);
  carry_.fill(0);
  skids_ = SkidMarks(skidCapacity(quality));
}

void SceneEffects::reset() {
  for (ParticlePool& p : pools_) p.clear();
  carry_.fill(0);
  skids_.clear();
  feel_.reset();
  sources_.forget();
  coinTaken_ = crashed_ = finished_ = boosted_ = false;
  boostLeft_ = 0;
}

// A line such as "play CoinSound" raises coinTaken_. The flags do not count: two coin sounds
// before one update are one flag, and takeCoins() finds for itself how many coins went.
void SceneEffects::onTrace(std::string_view kind, std::string_view text) {
  if (kind == "scene") return reset();
  if (kind != "sound" || text.substr(0, kPlay.size()) != kPlay) return;
  const std::string_view name = text.substr(kPlay.size());
  if (name == "CoinSound") coinTaken_ = true;
  if (name == "CrashSound" || name == "CrashHeavySound" || name == "CrashLightSound")
    crashed_ = true;
  if (name == "FinishSound") finished_ = true;
  if (name == "BoostSound") boosted_ = true;
}

float SceneEffects::random(float from, float to) {
  return from + (to - from) * float(rng_() - rng_.min()) / float(rng_.max() - rng_.min());
}

// Draws points in a cube and keeps those inside the unit ball; taking the corners as well would
// favour the diagonals. Very short vectors are drawn again, since dividing by a length near zero
// is unstable.
Vec3 SceneEffects::randomDirection() {
  for (;;) {
    const Vec3 v{random(-1, 1), random(-1, 1), random(-1, 1)};
    const float len = glm::length(v);
    if (len > 0.05f && len <= 1) return v / len;
  }
}

// Carries the fraction left over to the next call, so slow rates still emit. At 50 per second,
// density 1 and 0.016 s, each call adds 0.8: the first gives 0, the second 1 with 0.6 kept. The
// carry belongs to the kind, so all cars and wheels share it.
int SceneEffects::due(EffectKind k, float perSecond, float dt) {
  float& c = carry_[size_t(k)];
  c += perSecond * density_ * dt;
  const int n = int(c);
  c -= float(n);
  return n;
}

void SceneEffects::update(const Engine& engine, float dt) {
  // Returns before the flags are lowered, so a sound traced during a pause still has its effect
  // afterwards.
  if (engine.timeScale() <= 0 || !(dt > 0)) return;  // paused: everything hangs still
  // Coins first: the look over the scene no longer finds one just taken.
  const GameObject* playerCar = player();
  const Rigidbody* body = playerCar ? playerCar->get<Rigidbody>() : nullptr;
  takeCoins(body ? body->velocity() : Vec3{0, 0, 0});
  if (sources_.roadsGone()) skids_.clear();  // they would hang in the air where the road was
  sources_.refreshIfDue(engine, dt);
  // A new press restarts the full time rather than adding to what is left.
  boostLeft_ = boosted_ ? kBoostSeconds : std::max(0.0f, boostLeft_ - dt);
  for (WatchedCar& car : sources_.cars()) updateCar(car, dt);
  // Looked up again because the refresh may have changed the watched cars.
  playerCar = player();
  body = playerCar ? playerCar->get<Rigidbody>() : nullptr;
  if (finished_ && playerCar) confetti(playerCar->position());
  // Lowered only after the loop over the cars, as each of them has to see crashed_.
  coinTaken_ = crashed_ = finished_ = boosted_ = false;
  for (ParticlePool& p : pools_) p.update(dt);
  skids_.update(dt);
  feel_.update(dt, body ? glm::length(body->velocity()) : 0);
}

// The first watched car that still exists stands in until one tagged "Player" turns up; null when
// no car is left.
const GameObject* SceneEffects::player() {
  const GameObject* found = nullptr;
  for (const WatchedCar& car : sources_.cars())
    if (const GameObject* o = car.object.get(); o && (!found || o->tag == "Player")) found = o;
  return found;
}

void SceneEffects::takeCoins(Vec3 carVelocity) {
  // The sound is the sign that a coin was taken; without it, one that merely disappeared gives no
  // burst.
  if (!coinTaken_) return;
  std::vector<WatchedCoin>& coins = sources_.coins();
  for (size_t i = 0; i < coins.size();) {
    const GameObject* o = coins[i].object.get();
    if (o && o->activeInHierarchy()) {
      ++i;
      continue;
    }
    // The stored position is used because the object itself may be gone by now.
    const Vec3 at = coins[i].position;
    // Carried along with the car a while, so the burst is seen over it, not left behind.
    const int n = int(50 * density_);
    for (int k = 0; k < n; ++k) {
      const bool white = k % 4 == 0;
      poolOf(EffectKind::Sparkle)
          .emit({at + randomDirection() * 0.4f,
                 carVelocity * 0.85f + randomDirection() * random(2, 5) + kUp * 2.5f,
                 white ? Color{1, 1, 0.9f, 1} : Color{1, 0.8f, 0.25f, 1}, random(0.35f, 0.65f),
                 -0.35f, random(0.7f, 1.2f)});
    }
    // The last coin fills the gap and i stays put, so that coin is checked next.
    coins[i] = coins.back();
    coins.pop_back();
  }
}

// Finds for each wheel its lowest point, the ground under it and whether the two are close enough
// to touch. Wheels 0 and 1 are the front pair, 2 and 3 the rear.
void SceneEffects::wheels(const GameObject& car, std::array<Wheel, 4>& out) const {
  const auto* controller = car.get<VehicleController>();
  const float radius = controller ? controller->wheelRadius : 0.35f;
  const float rest = controller ? controller->suspensionRestLength : 0.4f;
  for (size_t i = 0; i < 4; ++i) {
    Vec3 contact;
    if (const GameObject* w = car.findChild(kWheelNames[i])) {
      contact = w->position() - car.up() * radius;
    } else {
      // Without a wheel object the place comes from the default mount: odd indices at positive x,
      // the first two at positive z.
      const Vec3 m = kDefaultWheelMount;
      const Vec3 mount{i % 2 ? m.x : -m.x, m.y - rest * 0.6f - radius, i < 2 ? m.z : -m.z};
      contact = car.position() + car.rotation() * mount;
    }
    // A known road goes before the height of the land. With neither, the surface is the contact
    // point itself, so effects still start at the wheel.
    const std::optional<float> road = sources_.roadTopUnder(contact);
    const std::optional<float> ground = road ? road : sources_.landHeight();
    // With nothing known underneath (a scene without level ground), it is taken as rolling.
    const bool grounded = !ground || contact.y - *ground < kGroundedWithin;
    out[i] = {contact, grounded, ground.value_or(contact.y), !road.has_value()};
  }
}

void SceneEffects::updateCar(WatchedCar& car, float dt) {
  const GameObject* o = car.object.get();
  const auto* body = o ? o->get<Rigidbody>() : nullptr;
  if (!o || !body || !o->activeInHierarchy()) return;
  const Vec3 velocity = body->velocity();
  // The jump in velocity since this car's last update; after a crash it shows which way the car
  // was pushed.
  const Vec3 change = velocity - car.lastVelocity;
  car.lastVelocity = velocity;
  const float speed = glm::length(flat(velocity));
  // Pointer arithmetic, so `car` has to be an element of sources_.cars() and not a copy. It gives
  // each wheel its own track number: wheel 3 of car 2 has 11.
  const size_t index = size_t(&car - sources_.cars().data());

  // The crash flag does not say whose crash it was; the car whose last impact differs from the one
  // seen before is taken.
  if (crashed_)
    if (const auto* crash = o->get<CrashSounds>(); crash && crash->lastImpact() != car.seenImpact) {
      car.seenImpact = crash->lastImpact();
      sparks(*o, change, car.seenImpact);
      feel_.impact(car.seenImpact);
    }

  std::array<Wheel, 4> ws;
  wheels(*o, ws);
  const float slide = slideOf(*o, velocity);
  // At 17 m/s, halfway between 9 and 25, the dust is at half its rate.
  const float dust = std::clamp((speed - kDustFrom) / (kDustFull - kDustFrom), 0.0f, 1.0f);
  const bool desert = sources_.theme() == LevelTheme::Desert;
  for (size_t i = 0; i < 4; ++i) {
    const Wheel& w = ws[i];
    const int track = int(index * 4 + i);
    const Vec3 ground{w.contact.x, w.surface, w.contact.z};
    // Off the road a slide leaves no marks, unless the scene has no known roads at all.
    if (w.grounded && slide > kMarkFrom && (!w.offRoad || !sources_.hasRoads()))
      skids_.mark(track, ground + kUp * kMarkLift, o->right(), slide);
    else
      skids_.lift(track);
    if (!w.grounded || i < 2) continue;  // the rear wheels smoke and throw dust
    // Each of the two rear wheels asks for its own share, so a full slide makes 100 puffs per
    // second at high quality.
    for (int n = due(EffectKind::Smoke, 50 * slide, dt); n > 0; --n)
      // Born above the road and rising, so its quads cut into the road as little as may be.
      poolOf(EffectKind::Smoke)
          .emit({ground + kUp * 0.55f,
                 velocity * 0.15f + randomDirection() * 0.6f + kUp * 0.9f,
                 {0.9f, 0.9f, 0.92f, 0.3f + 0.25f * slide},
                 random(0.6f, 0.8f),
                 1.3f,
                 random(0.9f, 1.5f),
                 w.surface + 0.45f});
    if (dust > 0 && (w.offRoad || desert)) {
      const Color c = dustColor(sources_.theme());
      for (int n = due(EffectKind::Dust, 30 * dust, dt); n > 0; --n)
        poolOf(EffectKind::Dust)
            .emit({ground + kUp * 0.5f,
                   velocity * 0.3f + randomDirection() * 1.2f + kUp * random(0.7f, 1.4f), c,
                   random(0.5f, 0.8f), 1.8f, random(1, 1.8f), w.surface + 0.4f});
    }
  }

  // Entering the water gives one large burst, 150 drops at high quality and 67 at low. After that,
  // drops come steadily only while the car moves faster than 2 m/s. inWater has to be updated
  // after the test, or the entry would go unnoticed.
  const std::optional<float> water = sources_.waterSurfaceAt(o->position());
  if (water && !car.inWater)
    splash({o->position().x, *water, o->position().z}, velocity, int(150 * density_));
  if (water && speed > 2)
    splash({o->position().x, *water, o->position().z}, velocity, due(EffectKind::Splash, 40, dt));
  car.inWater = water.has_value();

  // Burns at full strength until the last half second and then dies down: 0.25 s left gives 0.5.
  if (boostLeft_ > 0 && o->tag == "Player")
    flame(*o, velocity, dt, std::min(1.0f, boostLeft_ / 0.5f));
}

void SceneEffects::sparks(const GameObject& car, Vec3 velocityChange, float impact) {
  if (impact < kSparksFrom) return;
  // The car was pushed away from what it hit: the sparks fly from its side that met it.
  const float pushed = glm::length(velocityChange);
  // When the velocity hardly changed there is no direction to read from it, so the hit is taken to
  // be at the front.
  const Vec3 away = pushed > 0.5f ? velocityChange / pushed : -car.forward();
  const Vec3 half = bodySize(car) * 0.5f;
  // How far the body box reaches along that direction. In a head-on hit `away` points backwards,
  // the reach is half the length, and the sparks start at the nose.
  const float reach = std::abs(glm::dot(away, car.right())) * half.x +
                      std::abs(glm::dot(away, car.forward())) * half.z;
  const Vec3 at = car.position() - away * reach - car.up() * 0.2f;
  const float floor = car.position().y - half.y;
  // At high quality an impact of 10 throws 50 sparks; the limits are 20 and 120.
  const int count = int(std::clamp(impact * 5, 20.0f, 120.0f) * density_);
  const float speed = 3 + impact * 0.45f;
  for (int i = 0; i < count; ++i) {
    const Vec3 v = (away * 0.7f + randomDirection() + kUp * 0.6f) * speed * random(0.35f, 1);
    poolOf(EffectKind::Sparks)
        .emit({at + randomDirection() * 0.2f,
               v,
               {1, random(0.65f, 0.9f), 0.35f, 1},
               random(0.08f, 0.14f),
               0,
               random(0.35f, 0.8f),
               floor});
  }
}

void SceneEffects::splash(Vec3 at, Vec3 carVelocity, int count) {
  for (int i = 0; i < count; ++i) {
    // Flattened but not made unit length again, so the drops spread over a disc instead of sitting
    // on a ring. The same holds for the confetti.
    const Vec3 out = flat(randomDirection());
    poolOf(EffectKind::Splash)
        .emit({at + out * random(0.3f, 1.6f),
               kUp * random(4, 8) + out * random(1, 3) + flat(carVelocity) * 0.3f,
               {0.82f, 0.9f, 1, 0.75f},
               random(0.2f, 0.4f),
               0.2f,
               random(0.8f, 1.4f),
               at.y});
  }
}

void SceneEffects::confetti(Vec3 at) {
  static constexpr Color kColors[] = {{1, 0.25f, 0.3f, 1},    {1, 0.85f, 0.2f, 1},
                                      {0.3f, 0.8f, 0.35f, 1}, {0.25f, 0.55f, 1, 1},
                                      {0.9f, 0.4f, 0.95f, 1}, {1, 1, 1, 1}};
  const int count = int(180 * density_);
  for (int i = 0; i < count; ++i) {
    const Vec3 out = flat(randomDirection());
    // Colours go round in turn, and every other piece spins the opposite way.
    poolOf(EffectKind::Confetti)
        .emit({at + kUp * 1.5f + out * random(0, 1.5f), kUp * random(6, 11) + out * random(1.5f, 6),
               kColors[size_t(i) % std::size(kColors)], random(0.15f, 0.24f), 0, random(2.5f, 4),
               at.y - 0.5f, random(4, 12) * (i % 2 ? 1 : -1)});
  }
}

void SceneEffects::flame(const GameObject& car, Vec3 velocity, float dt, float strength) {
  const Vec3 half = bodySize(car) * 0.5f;
  const Vec3 back = -car.forward();
  for (int n = due(EffectKind::Flame, 160 * strength, dt); n > 0; --n) {
    const float side = (n % 2 ? 1.0f : -1.0f) * half.x * 0.45f;
    // Starts at the tail, a little below the middle and to one side, changing sides with each
    // particle of a batch.
    const Vec3 at =
        car.position() + back * half.z - car.up() * (half.y * 0.35f) + car.right() * side;
    poolOf(EffectKind::Flame)
        .emit({at,
               velocity + back * random(3, 6) + randomDirection() * 0.4f,
               {1, random(0.5f, 0.85f), random(0.15f, 0.4f), 1},
               random(0.55f, 0.85f) * (0.6f + 0.4f * strength),
               -1.2f,
               random(0.2f, 0.35f)});
  }
}

}  // namespace curbside::render
