/*
 * Turns wheel speed into engine speed, engine speed into torque and torque into force at the road,
 * and picks the next forward gear. makeDrivetrain fixes the final drive, peak torque and wheel
 * radius from the tuning; the methods change no state, so the caller has to keep gear and rpm from
 * step to step. In ratio a negative gear means reverse, and 0 reads as first.
 */
#include "vehicle/vehicle_drivetrain.h"

#include <cmath>

namespace curbside {

namespace {
constexpr float kRadPerSecToRpm = 60.0f / (2.0f * 3.14159265f);
constexpr float kPeakRpm = 4000;
}  // namespace

float Drivetrain::torqueCurve(float rpm) {
  rpm = std::clamp(rpm, kIdleRpm, kRedlineRpm);
  if (rpm <= kPeakRpm) return 0.55f + 0.45f * (rpm - kIdleRpm) / (kPeakRpm - kIdleRpm);
  return 1.0f - 0.25f * (rpm - kPeakRpm) / (kRedlineRpm - kPeakRpm);
}

float Drivetrain::ratio(int gear) {
  if (gear < 0) return kReverseRatio;
  return kGearRatios[std::clamp(gear, 1, topGear()) - 1];
}

float Drivetrain::rpmFor(int gear, float wheelRadPerSec) const {
  float rpm = std::abs(wheelRadPerSec) * ratio(gear) * finalDrive * kRadPerSecToRpm;
  return std::clamp(rpm, kIdleRpm, kRedlineRpm);
}

int Drivetrain::shift(int gear, float rpm) const {
  if (gear < 1) return gear;
  if (rpm > kShiftUpRpm && gear < topGear()) return gear + 1;
  if (rpm < kShiftDownRpm && gear > 1) {
    // Only drop a gear when the lower one will not be thrown past the shift-up point.
    float lower = rpm * ratio(gear - 1) / ratio(gear);
    if (lower < kShiftUpRpm) return gear - 1;
  }
  return gear;
}

float Drivetrain::wheelForce(int gear, float rpm, float throttle) const {
  float torque = peakTorque * torqueCurve(rpm) * std::clamp(throttle, 0.0f, 1.0f);
  return torque * ratio(gear) * finalDrive / wheelRadius;
}

Drivetrain makeDrivetrain(const VehicleTuning& tuning, float wheelRadius) {
  Drivetrain d;
  d.wheelRadius = wheelRadius;
  d.peakTorque = Drivetrain::kPeakTorque * std::max(tuning.enginePower, 0.0f);
  // Top speed in top gear lands just under the shift-up point.
  float topWheel = std::max(tuning.topSpeed, 1.0f) / wheelRadius;
  float topEngine = Drivetrain::kShiftUpRpm * 0.95f / kRadPerSecToRpm;
  // With topSpeed 40 and radius 0.35 the wheels turn at 114.3 rad/s and the engine at 5320 rpm
  // (557 rad/s), which gives a final drive of about 5.54.
  d.finalDrive = topEngine / (topWheel * Drivetrain::ratio(Drivetrain::topGear()));
  return d;
}

}  // namespace curbside
