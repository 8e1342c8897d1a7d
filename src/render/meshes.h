// The shapes the window draws, as triangle lists of unit size centred on the origin:
// box and plane 1×1(×1), cylinder of diameter 1 and height 1 along Y, sphere of diameter 1.
// A shape's size scales them, as ShapeRenderer::size does.
#pragma once

#include <vector>

#include "base/math.h"
#include "engine/ui/render_model.h"

namespace curbside::render {

struct Vertex {
  Vec3 position;
  Vec3 normal;
};

using Mesh = std::vector<Vertex>;  ///< every three vertices make a triangle

Mesh boxMesh();
Mesh planeMesh();  ///< at y = 0, facing up
Mesh cylinderMesh(int segments = 32);
Mesh sphereMesh(int rings = 12, int segments = 24);

/// A part of a composite shape: a unit mesh placed and sized in the shape's own unit space.
struct ShapePart {
  ShapeKind mesh;  ///< Box, Cylinder or Sphere
  Vec3 centre;
  Vec3 size;
  Quat rotation{1, 0, 0, 0};
  float shade = 1;         ///< multiplies the shape's colour
  Color tint{0, 0, 0, 0};  ///< mixed over the shape's colour by tint.a
};

/// A car body of size `size`: lower body, cabin, and four wheels unless the car has its own.
std::vector<ShapePart> carBodyParts(Vec3 size, bool withWheels);

}  // namespace curbside::render
