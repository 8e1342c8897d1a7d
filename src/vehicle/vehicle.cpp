// The vehicle controller: Bullet's raycast vehicle on the car's body, driven by an engine
// with an automatic gearbox, a fuel tank and the driver's input.
#include "vehicle/vehicle.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/physics/physics_ray.h"
#include "engine/physics/physics_world.h"
#include "vehicle/control_choice.h"
#include "vehicle/vehicle_drivetrain.h"
#include "vehicle/vehicle_input.h"

namespace curbside {

using physics::toBt;

namespace {

// The package-wide driving settings: one per run. A run drives with the stored scheme until
// a settings panel chooses another, so what the panels mark after a restart is what drives.
struct DriveSettings {
  ControlScheme scheme = ControlScheme::Buttons;
  bool chosen = false;  ///< false until the stored scheme is read or a panel chooses one
  const DriverInput* overrideInput = nullptr;
};

constexpr float kReverseBelow = 1.0f;     // m/s forward: slower than this, reverse engages
constexpr float kReverseTopSpeed = 8.0f;  // m/s
// Suspension per unit of chassis mass, as Bullet counts it: about 1.5 Hz, well damped.
constexpr float kStiffness = 22, kCompression = 4.4f, kRelaxation = 2.3f;
constexpr float kMaxTravelCm = 30;
constexpr float kRollInfluence = 0.1f;  // cornering barely rolls the body: no flips
constexpr float kFrictionSlip = 2.5f;   // at grip 1
constexpr float kMaxSteerSlow = 0.6f, kMaxSteerFast = 0.17f;  // radians
constexpr float kSteerRate = 3.0f;                            // radians per second
constexpr float kBrakeG = 1.0f;                               // full brakes, in g
constexpr float kCoastG = 0.03f;  // rolling resistance and engine drag with no pedal, in g
constexpr float kGravity = 9.81f;

/// Wheel rays see solid colliders only, never triggers and never the car itself; a ghost
/// car's see only the static world, as its body does.
class WheelRays : public btVehicleRaycaster {
 public:
  WheelRays(btCollisionWorld& world, const btCollisionObject& chassis, int mask)
      : world_(world), chassis_(chassis), mask_(mask) {}
  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override {
    const physics::RayHit* nearest = nullptr;
    physics::rayTestAll(world_, from, to, mask_, &chassis_, hits_);
    for (const physics::RayHit& h : hits_)
      if (!nearest || h.fraction < nearest->fraction) nearest = &h;
    if (!nearest) return nullptr;
    result.m_hitPointInWorld = from.lerp(to, nearest->fraction);
    result.m_hitNormalInWorld = nearest->normal.normalized();
    result.m_distFraction = nearest->fraction;
    // Any non-null answer counts as ground; the vehicle treats all ground as fixed.
    return const_cast<btCollisionObject*>(nearest->object);
  }

 private:
  btCollisionWorld& world_;
  const btCollisionObject& chassis_;
  int mask_;
  std::vector<physics::RayHit> hits_;  // kept: four rays a step must not allocate
};

float headingDeg(Quat rot) {
  Vec3 f = rot * kForward;
  if (f.x * f.x + f.z * f.z < 1e-8f) return toEulerDeg(rot).y;
  return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace

struct VehicleController::Impl {
  Ref<Rigidbody> body;  // the body the vehicle was built on
  std::unique_ptr<WheelRays> rays;
  std::unique_ptr<btRaycastVehicle> vehicle;
  bool attached = false;
  Drivetrain drivetrain;  // remade each step, so tuning set from data takes effect at once
  std::array<Ref<GameObject>, 4> wheels;
  std::array<Vec3, 4> connection{};
  std::array<Quat, 4> wheelBase{};
  float startDelay = -1;  // seconds until a delayed start, below 0 when none is pending
  float steer = 0;        // radians, where the front wheels point now
  SchemeState scheme;

  void detach() {
    if (attached)
      if (Rigidbody* rb = body.get()) BulletWorld::detachAction(*rb->impl(), *vehicle);
    attached = false;
  }
  /// Builds the raycast vehicle on the car's body once that body is in a world.
  bool setUp(VehicleController& vc);
};

bool VehicleController::Impl::setUp(VehicleController& vc) {
  Rigidbody* rb = vc.getComponent<Rigidbody>();
  if (!rb || !rb->impl()->registered) return false;
  if (vehicle && body.get() == rb) {
    if (!attached) BulletWorld::attachAction(*rb->impl(), *vehicle);
    attached = true;
    return true;
  }
  detach();
  btRaycastVehicle::btVehicleTuning t;
  t.m_suspensionStiffness = kStiffness;
  t.m_suspensionCompression = kCompression;
  t.m_suspensionDamping = kRelaxation;
  t.m_maxSuspensionTravelCm = kMaxTravelCm;
  t.m_frictionSlip = kFrictionSlip * std::max(vc.tuning.grip, 0.0f);
  t.m_maxSuspensionForce = std::max(vc.tuning.mass, 1.0f) * kGravity * 4;
  btRigidBody& chassis = *rb->impl()->body;
  rays = std::make_unique<WheelRays>(rb->impl()->world->dynamics(), chassis,
                                     rb->ghost ? physics::kStatic : physics::kSolid);
  vehicle = std::make_unique<btRaycastVehicle>(t, &chassis, rays.get());
  vehicle->setCoordinateSystem(0, 1, 2);  // x right, y up, z forward
  GameObject& car = vc.gameObject();
  for (int i = 0; i < 4; ++i) {
    bool front = i < 2, left = i % 2 == 0;
    Vec3 at = kDefaultWheelMount * Vec3(left ? -1 : 1, 1, front ? 1 : -1);
    wheels[i] = car.findChild(kWheelNames[i]);
    if (GameObject* w = wheels[i].get()) {
      Vec3 mount = w->localPosition;
      at = {mount.x, mount.y + vc.suspensionRestLength, mount.z};
      wheelBase[i] = w->localRotation;
    }
    connection[i] = at;
    btWheelInfo& info = vehicle->addWheel(toBt(at), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                          vc.suspensionRestLength, vc.wheelRadius, t, front);
    info.m_rollInfluence = kRollInfluence;
  }
  body = rb;
  BulletWorld::attachAction(*rb->impl(), *vehicle);
  attached = true;
  return true;
}

// ---------------------------------------------------------------- settings

ControlScheme VehicleController::controlScheme() {
  DriveSettings* d = currentRunState<DriveSettings>();
  if (!d) return ControlScheme::Buttons;
  if (!d->chosen) {
    d->scheme = keptControlScheme(Engine::current().prefs());
    d->chosen = true;
  }
  return d->scheme;
}
void VehicleController::setControlScheme(ControlScheme s) {
  if (DriveSettings* d = currentRunState<DriveSettings>()) {
    d->scheme = s;
    d->chosen = true;
  }
}
void VehicleController::setOverrideInput(const DriverInput* in) {
  if (DriveSettings* d = currentRunState<DriveSettings>()) d->overrideInput = in;
}

VehicleController::VehicleController() : impl_(std::make_unique<Impl>()) {}
VehicleController::~VehicleController() { impl_->detach(); }

// ---------------------------------------------------------------- engine

void VehicleController::startEngine(bool withDelay, float delaySeconds) {
  if (withDelay && delaySeconds > 0) {
    engineRunning_ = false;
    impl_->startDelay = delaySeconds;
  } else {
    impl_->startDelay = -1;
    engineRunning_ = true;
  }
}

void VehicleController::stopEngine() {
  engineRunning_ = false;
  impl_->startDelay = -1;
  rpm_ = 0;
}

int VehicleController::direction() const { return gear_ < 0 ? -1 : 1; }

bool VehicleController::canReverseNow() const {
  return forwardSpeed() < kReverseBelow && input_.throttle < 0;
}

float VehicleController::speed() const {
  Rigidbody* rb = getComponent<Rigidbody>();
  return rb ? glm::length(rb->velocity()) : 0;
}

float VehicleController::forwardSpeed() const {
  Rigidbody* rb = getComponent<Rigidbody>();
  return rb ? glm::dot(rb->velocity(), gameObject().forward()) : 0;
}

void VehicleController::resetCar(bool toPoint, GameObject* point) {
  GameObject& car = gameObject();
  const GameObject& from = toPoint && point ? *point : car;
  Vec3 at = from.position() + Vec3(0, 2, 0);
  car.setPositionAndRotation(at, eulerDeg(0, headingDeg(from.rotation()), 0));
  if (Rigidbody* rb = getComponent<Rigidbody>()) {
    rb->setVelocity({0, 0, 0});
    rb->setAngularVelocity({0, 0, 0});
  }
  impl_->steer = 0;
  if (btRaycastVehicle* v = impl_->vehicle.get()) {
    v->resetSuspension();
    for (int i = 0; i < v->getNumWheels(); ++i) v->getWheelInfo(i).m_deltaRotation = 0;
  }
}

// ---------------------------------------------------------------- lifecycle

void VehicleController::awake() {
  if (startOnAwake) startEngine(false);
}

void VehicleController::start() { impl_->setUp(*this); }

void VehicleController::onEnable() {
  if (impl_->vehicle) impl_->setUp(*this);
}

void VehicleController::onDisable() { impl_->detach(); }

void VehicleController::fixedUpdate() {
  if (!impl_->setUp(*this)) return;
  if (stepInput)
    input_ = stepInput();
  else if (const DriverInput* in = engine().run().get<DriveSettings>().overrideInput)
    input_ = *in;
  if (onStepInput) onStepInput(input_);
  float dt = engine().time().fixedDeltaTime;
  float forward = forwardSpeed();
  runEngine(dt, forward);
  driveWheels(dt, forward);
}

void VehicleController::update() {
  readInput();
  poseWheels();
}

void VehicleController::readInput() {
  if (stepInput) return;  // set at each physics step
  const DriveSettings& d = engine().run().get<DriveSettings>();
  if (d.overrideInput)
    input_ = *d.overrideInput;
  else
    input_ = readDriverInput(engine().input(), d.scheme, impl_->scheme, engine().time().deltaTime);
}

void VehicleController::runEngine(float dt, float forward) {
  Impl& m = *impl_;
  m.drivetrain = makeDrivetrain(tuning, wheelRadius);
  if (m.startDelay >= 0) {
    m.startDelay -= dt;
    if (m.startDelay <= 0) startEngine(false);
  }
  if (engineRunning_) {
    if (input_.throttle < 0 && forward < kReverseBelow)
      gear_ = -1;
    else if (input_.throttle > 0 && gear_ < 0 && forward > -kReverseBelow)
      gear_ = 1;
  }
  float spin = 0;  // mean wheel speed, radians per second
  for (int i = 0; i < m.vehicle->getNumWheels(); ++i)
    spin += m.vehicle->getWheelInfo(i).m_deltaRotation / dt;
  spin /= static_cast<float>(std::max(m.vehicle->getNumWheels(), 1));
  if (gear_ > 0) gear_ = m.drivetrain.shift(gear_, m.drivetrain.rpmFor(gear_, spin));
  rpm_ = engineRunning_ ? m.drivetrain.rpmFor(gear_, spin) : 0;

  if (fuelConsumption) {
    fuelAmount = burnFuel(fuelAmount, tuning.tankCapacity, rpm_, tuning.consumptionRate, dt);
    if (fuelGauge) fuelGauge->onFuel(fuelAmount);
  }
  if (fuelAmount <= 0 && (engineRunning_ || m.startDelay >= 0)) stopEngine();
}

void VehicleController::driveWheels(float dt, float forward) {
  Impl& m = *impl_;
  btRaycastVehicle& v = *m.vehicle;
  float weight = std::max(tuning.mass, 1.0f) * kGravity;
  bool reversing = gear_ < 0;
  float throttle = std::clamp(input_.throttle, -1.0f, 1.0f);
  bool wantsDrive = reversing ? throttle < 0 : throttle > 0;

  float drive = 0, brake = 0;  // newtons, whole car
  if (wantsDrive && engineRunning_) {
    float limit = reversing ? kReverseTopSpeed : tuning.topSpeed;
    float taper = std::clamp((limit - std::abs(forward)) / 2.0f, 0.0f, 1.0f);
    drive = m.drivetrain.wheelForce(gear_, rpm_, std::abs(throttle)) * taper;
    if (reversing) drive = -drive;
  } else if (throttle != 0 && !wantsDrive) {
    brake = std::abs(throttle) * kBrakeG * weight;  // the pedal against the motion brakes
  }
  brake = std::max(brake, std::clamp(input_.brake, 0.0f, 1.0f) * kBrakeG * weight);
  if (brake > 0) drive = 0;  // Bullet ignores a wheel's brake while it drives
  if (drive == 0 && brake == 0) brake = kCoastG * weight;
  int n = v.getNumWheels();
  for (int i = 0; i < n; ++i) {
    v.getWheelInfo(i).m_frictionSlip = kFrictionSlip * std::max(tuning.grip, 0.0f);
    v.applyEngineForce(drive / n, i);
    v.setBrake(brake / n * dt, i);  // Bullet's brake is an impulse per step
  }

  float fast = std::clamp(std::abs(forward) / std::max(tuning.topSpeed, 1.0f), 0.0f, 1.0f);
  float lock = kMaxSteerSlow + (kMaxSteerFast - kMaxSteerSlow) * fast;
  float target = std::clamp(input_.steer, -1.0f, 1.0f) * lock;
  float maxTurn = kSteerRate * dt;
  m.steer += std::clamp(target - m.steer, -maxTurn, maxTurn);
  for (int i = 0; i < std::min(n, 2); ++i) v.setSteeringValue(m.steer, i);
}

void VehicleController::poseWheels() {
  Impl& m = *impl_;
  if (!m.vehicle) return;
  for (int i = 0; i < m.vehicle->getNumWheels() && i < 4; ++i) {
    GameObject* w = m.wheels[i].get();
    if (!w) continue;
    const btWheelInfo& info = m.vehicle->getWheelInfo(i);
    w->localPosition = m.connection[i] - Vec3(0, info.m_raycastInfo.m_suspensionLength, 0);
    w->localRotation = glm::angleAxis(static_cast<float>(info.m_steering), kUp) *
                       glm::angleAxis(static_cast<float>(info.m_rotation), kRight) * m.wheelBase[i];
  }
}

void VehicleController::reflect(Reflector& r) {
  r.field("fuelAmount", fuelAmount);
  r.field("fuelConsumption", fuelConsumption);
  r.field("tankCapacity", tuning.tankCapacity);
  r.field("consumptionRate", tuning.consumptionRate);
  r.field("mass", tuning.mass);
  r.field("enginePower", tuning.enginePower);
  r.field("topSpeed", tuning.topSpeed);
  r.field("grip", tuning.grip);
  r.field("startOnAwake", startOnAwake);
  r.op("startEngine", this, &VehicleController::startEngine);
  r.op("stopEngine", this, &VehicleController::stopEngine);
}

}  // namespace curbside
