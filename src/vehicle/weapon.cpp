// Guns, the launcher that fires the current one, and the projectiles they leave behind.
#include "vehicle/weapon.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/ui/audio.h"
#include "engine/ui/render_model.h"

namespace curbside {

namespace {
constexpr float kMuzzleOffset = 0.6f;  // metres ahead of the gun, clear of its own car
constexpr float kProjectileSize = 0.15f;
constexpr float kKnockLift = 0.3f;     // share of the knock that lifts, so cars tumble away
constexpr float kPushDistance = 1.5f;  // metres a bodiless traffic object is shoved

// True for root itself and for anything below it. A null root matches nothing, because the loop
// ends before o becomes null.
bool isWithin(const GameObject* o, const GameObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

// The car a gun belongs to: the nearest ancestor with a body, else the gun's root.
GameObject& shooterOf(GameObject& gun) {
  GameObject* o = &gun;
  // o trails p by one, so when no ancestor has a body it is left on the topmost object.
  for (GameObject* p = &gun; p; p = p->parent()) {
    if (p->get<Rigidbody>()) return *p;
    o = p;
  }
  return *o;
}

// Moves only traffic: the hit collider may sit on a child, so the tag and the body are each looked
// up through the ancestors, and may be found on different objects.
void knock(GameObject& hit, Vec3 dir, float speed) {
  GameObject* traffic = nullptr;
  for (GameObject* o = &hit; o && !traffic; o = o->parent())
    if (o->tag == kTrafficTag) traffic = o;
  if (!traffic) return;
  Rigidbody* body = nullptr;
  for (GameObject* o = &hit; o && !body; o = o->parent()) body = o->get<Rigidbody>();
  if (body && !body->isKinematic() && body->isActiveAndEnabled()) {
    // Added to the present velocity, so a moving car keeps its own motion. A level shot with speed
    // 10 adds 10 m/s along dir and 3 m/s upwards.
    body->setVelocity(body->velocity() + (dir + kUp * kKnockLift) * speed);
  } else {
    traffic->setPosition(traffic->position() + dir * kPushDistance);
  }
}
}  // namespace

// ---------------------------------------------------------------- Gun

void Gun::fire() {
  if (!isActiveAndEnabled() || rateOfFire <= 0) return;
  double now = engine().time().time;
  // At rateOfFire 8 shots are at least 0.125 s apart; the small tolerance keeps rounding in the
  // clock from costing a frame. lastShot_ starts far in the past, so the first shot has no wait.
  if (now - lastShot_ < 1.0 / rateOfFire - 1e-6) return;
  lastShot_ = now;
  ++shots_;
  playSound(engine(), "GunShotSound");

  GameObject& self = gameObject();
  GameObject& shot = engine().createObject("Projectile");
  Vec3 dir = self.forward();
  shot.setPositionAndRotation(self.position() + dir * kMuzzleOffset, self.rotation());
  auto& look = shot.add<ShapeRenderer>();
  look.kind = ShapeKind::Sphere;
  look.size = Vec3(kProjectileSize);
  look.color = {1, 0.85f, 0.2f, 1};
  auto& p = shot.add<Projectile>();
  p.velocity = dir * projectileSpeed;
  p.range = range;
  p.knockSpeed = knockSpeed;
  p.shooter = shooterOf(self);
}

void Gun::reflect(Reflector& r) {
  r.field("showCrosshair", showCrosshair);
  r.field("rateOfFire", rateOfFire);
  r.field("range", range);
  r.field("projectileSpeed", projectileSpeed);
}

// ---------------------------------------------------------------- WeaponLauncher

void WeaponLauncher::fireCurrentWeapon() {
  if (currentWeapon < 0 || currentWeapon >= static_cast<int>(weapons.size())) return;
  if (Gun* gun = weapons[currentWeapon].get()) gun->fire();
}

void WeaponLauncher::reflect(Reflector& r) {
  r.field("weapons", weapons);
  r.field("currentWeapon", currentWeapon);
  r.op("fireCurrentWeapon", this, &WeaponLauncher::fireCurrentWeapon);
}

// ---------------------------------------------------------------- Projectile

void Projectile::update() {
  float dt = engine().time().deltaTime;
  if (dt <= 0) return;  // paused: hang in the air
  GameObject& self = gameObject();
  float speed = glm::length(velocity);
  float left = range - travelled_;
  if (speed <= 0 || left <= 0) {
    engine().destroy(self);
    return;
  }
  Vec3 dir = velocity / speed;
  Vec3 from = self.position();
  // Cut to what is left of the range, so the last step ends at the range and hits nothing beyond
  // it. At 80 m/s a 1/60 s frame covers about 1.33 m.
  float reach = std::min(speed * dt, left);
  // Triggers and the shooter's own colliders are passed through. The first other hit ends the
  // flight, even when it is no traffic and knock does nothing.
  for (const RaycastHit& hit : engine().physics().raycastAll(from, dir, reach)) {
    if (hit.collider->isTrigger || isWithin(hit.object, shooter.get())) continue;
    knock(*hit.object, dir, knockSpeed);
    engine().destroy(self);
    return;
  }
  self.setPosition(from + dir * reach);
  travelled_ += reach;
  if (travelled_ >= range) engine().destroy(self);
}

}  // namespace curbside
