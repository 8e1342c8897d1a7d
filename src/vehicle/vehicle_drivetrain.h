// Engine and gearbox arithmetic of the vehicle controller: torque curve, gear ratios, the
// automatic shift and fuel burn. Plain functions of numbers, apart from Bullet.
#pragma once

#include <algorithm>
#include <array>

#include "vehicle/vehicle.h"

namespace curbside {

struct Drivetrain {
  static constexpr float kIdleRpm = 800;
  static constexpr float kRedlineRpm = 6500;
  static constexpr float kShiftUpRpm = 5600;
  static constexpr float kShiftDownRpm = 2600;
  static constexpr std::array<float, 5> kGearRatios{3.1f, 2.05f, 1.5f, 1.14f, 0.88f};
  static constexpr float kReverseRatio = 3.2f;
  static constexpr float kPeakTorque = 190;  ///< newton metres at enginePower 1

  float finalDrive = 4;  ///< chosen so the top gear meets the top speed near the shift point
  float peakTorque = kPeakTorque;
  float wheelRadius = 0.35f;  ///< metres

  /// Share of the peak torque at `rpm`: from 0.55 at idle up to 1 at 4000, 0.75 at redline.
  static float torqueCurve(float rpm);
  /// Gear ratio of `gear` (−1 reverse, 1..5 forward), without the final drive.
  static float ratio(int gear);
  static int topGear() { return static_cast<int>(kGearRatios.size()); }

  /// Engine speed for wheels turning at `wheelRadPerSec` in `gear`, held between idle and
  /// redline.
  float rpmFor(int gear, float wheelRadPerSec) const;
  /// The forward gear the automatic box picks at `rpm`, one step at a time.
  int shift(int gear, float rpm) const;
  /// Drive force at the road in newtons for `throttle` 0..1 (positive, whatever the gear).
  float wheelForce(int gear, float rpm, float throttle) const;
};

/// A drivetrain for a car's tuning and wheel size.
Drivetrain makeDrivetrain(const VehicleTuning& tuning, float wheelRadius);

/// The tank after one step: it falls by rpm / 10000 × rate × dt, kept within 0..capacity.
inline float burnFuel(float amount, float capacity, float rpm, float rate, float dt) {
  return std::clamp(amount - rpm / 10000.0f * rate * dt, 0.0f, std::max(capacity, 0.0f));
}

}  // namespace curbside
