// The parts every car is built from: a side outline extruded across the car with arches cut
// for the wheels, a tapered glass cabin, four wheel nodes and the switchable lamps.
#pragma once

#include <functional>

#include "mesh.h"

namespace modelgen {

inline constexpr float kWheelRadius = 0.35f;
inline constexpr float kWheelWidth = 0.25f;

struct CarSpec {
  std::string file;
  std::string paintMaterial = "paint";
  float wheelX = 0.8f, wheelY = -0.7f, wheelFrontZ = 1.35f, wheelRearZ = -1.35f;
  float sill = -0.78f;      ///< underside of the body between the wheels
  float halfWidth = 0.88f;  ///< body half width
  /// The body's side outline in (z, y), from the front bumper's foot over the top to the
  /// rear bumper's foot; the underside and the wheel arches are added.
  std::vector<vec2> outline;
  /// The cabin's side outline in (z, y), convex; its highest edges are painted as the roof.
  std::vector<vec2> cabin;
  float cabinHalfWidthLow = 0.82f, cabinHalfWidthHigh = 0.68f;
  /// Painted pillars between the side windows, at these z (none for a single window).
  std::vector<float> pillarsZ;
  float headlightY = -0.35f, tailLightY = -0.3f;
  float lightSpacing = 0.62f;
  std::function<void(Mesh& body)> extras;
};

/// A car model: root node named after the file, with children body, wheel_fl, wheel_fr,
/// wheel_rl, wheel_rr, headlights, brake_lights and reverse_lights.
Model buildCar(const CarSpec& spec);
/// A tyre with its rim and spokes, axle along x, the rim facing +x when `outside` is 1.
void wheelMesh(Mesh& m, float outside);
/// The z where the outline's front (or rear) edge crosses height y.
float outlineZAt(const std::vector<vec2>& outline, float y, bool front);

}  // namespace modelgen
