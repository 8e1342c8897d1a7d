// The vehicle-controller package: a raycast vehicle of four wheels on the car's rigid body,
// with engine, gearbox, steering, brakes and a fuel tank. The game only calls it.
//
// The controller sits beside the car's Rigidbody on the car's root object; the body's
// origin is the chassis' centre of mass. Visual wheels are optional children named as in
// kWheelNames; when present their x and z place the wheels, and they are turned and spun.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "engine/component.h"

namespace curbside {

class Rigidbody;
class Slider;

/// The package-wide on-screen control scheme, held for the whole run.
enum class ControlScheme { Buttons = 0, Gyro = 1, SteeringWheel = 2, Joystick = 3 };

/// What the driver asks for this frame, each −1..1 (brake 0..1). Filled from the scheme's
/// input, or set directly (the runner's `drive`, the bot).
/// Throttle below 0 brakes while rolling forward and reverses once nearly stopped.
struct DriverInput {
  float throttle = 0;
  float steer = 0;  ///< −1 full left .. 1 full right
  float brake = 0;  ///< all four wheels, whatever the throttle
};

/// Per-car tuning from content data.
struct VehicleTuning {
  float mass = 1200;          ///< kg
  float enginePower = 1.0f;   ///< torque-curve multiplier, 1 = a plain hatchback
  float topSpeed = 40;        ///< m/s
  float grip = 1.0f;          ///< wheel friction multiplier
  float tankCapacity = 100;   ///< fuel units
  float consumptionRate = 1;  ///< multiplies RPM / 10000 × step time
};

/// The scene's fuel gauge, implemented by the game (the gameplay controller), so the
/// package never includes game code. Called on every physics step with consumption on.
class FuelGauge {
 public:
  virtual ~FuelGauge() = default;
  virtual void onFuel(float amount) = 0;
};

/// Names of the visual wheel children: front left, front right, rear left, rear right.
inline constexpr std::array<const char*, 4> kWheelNames{"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
/// Where the front right wheel's suspension mounts on a car without wheel children, in car
/// space (metres); the others mirror it.
inline constexpr Vec3 kDefaultWheelMount{0.8f, -0.3f, 1.35f};

class VehicleController : public Component {
  CURBSIDE_COMPONENT(VehicleController)
 public:
  VehicleController();
  ~VehicleController() override;

  // The package-wide settings, kept in the current engine's run (a fresh one each launch);
  // with no engine current the setters change nothing and the scheme reads as buttons.
  static ControlScheme controlScheme();
  static void setControlScheme(ControlScheme s);
  /// Input set from outside (the runner, the bot); overrides the scheme's input while set.
  /// The pointee is read every frame, so changing it steers; null hands back to the scheme.
  static void setOverrideInput(const DriverInput* in);

  VehicleTuning tuning;
  // Fuel tank.
  float fuelAmount = 100;
  bool fuelConsumption = true;
  float tankCapacity() const { return tuning.tankCapacity; }
  // Engine.
  bool startOnAwake = true;  ///< the engine runs from the first step, without delay
  bool engineRunning() const { return engineRunning_; }
  /// Starts the engine; with a start-up delay it runs after `delaySeconds` of game time.
  void startEngine(bool withDelay = true, float delaySeconds = 1.0f);
  void stopEngine();
  float engineRpm() const { return rpm_; }  ///< 0 while the engine is off
  int gear() const { return gear_; }        ///< −1 reverse, 1.. forward gears
  /// +1 driving forward, −1 reversing.
  int direction() const;
  /// Slow enough (under 1 m/s forward) and the reverse input (throttle below 0) held.
  bool canReverseNow() const;
  float speed() const;         ///< metres per second
  float forwardSpeed() const;  ///< metres per second along the car's nose, negative backwards
  /// Resets the car: after a checkpoint and no fail zone, 2 units above `point`, facing its
  /// heading; otherwise 2 units above where it stands, keeping its heading. Pitch and roll 0,
  /// velocity zero. The game passes the two conditions in.
  void resetCar(bool toPoint, GameObject* point);

  FuelGauge* fuelGauge = nullptr;
  DriverInput lastInput() const { return input_; }
  /// This car's own driver (a replayed run): asked at each physics step, in place of the
  /// scheme and the override input, which then steer only the other cars. Empty for none.
  std::function<DriverInput()> stepInput;
  /// Told the input each physics step drives with (a run being recorded).
  std::function<void(const DriverInput&)> onStepInput;

  // Wheels and suspension, in metres; read when the vehicle is first set up.
  float wheelRadius = 0.35f;
  float suspensionRestLength = 0.4f;

  void awake() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void fixedUpdate() override;
  void update() override;
  void reflect(Reflector& r) override;

  struct Impl;

 private:
  void readInput();
  void runEngine(float dt, float forward);
  void driveWheels(float dt, float forward);
  void poseWheels();

  std::unique_ptr<Impl> impl_;
  bool engineRunning_ = false;
  float rpm_ = 0;
  int gear_ = 1;
  DriverInput input_;
};

}  // namespace curbside
