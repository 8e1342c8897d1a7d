// Traffic cars. Their collision box is 1.9 x 1.6 x 4.4 m centred on the origin, so the road is
// at y = -0.8; their wheels are nodes too, so the renderer can roll them with the car's speed.
#include <glm/gtc/matrix_transform.hpp>

#include "car_parts.h"
#include "materials.h"
#include "models.h"
#include "shapes.h"

namespace modelgen {

namespace {
constexpr float kTrafficWheelY = -0.8f + kWheelRadius;

CarSpec trafficSpec(const std::string& file) {
  CarSpec s;
  s.file = file;
  s.wheelY = kTrafficWheelY;
  s.wheelFrontZ = 1.45f;
  s.wheelRearZ = -1.45f;
  s.sill = -0.53f;
  s.halfWidth = 0.92f;
  return s;
}

Model van() {
  CarSpec s = trafficSpec("traffic_van");
  // A tall box with a short sloping nose; the cargo sides are painted, not glazed.
  s.outline = {{2.2f, -0.53f}, {2.24f, -0.1f},  {2.05f, 0.2f},
               {1.55f, 0.32f}, {-2.15f, 0.32f}, {-2.2f, -0.53f}};
  s.cabin = {{1.55f, 0.32f}, {1.05f, 1.1f}, {-2.15f, 1.1f}, {-2.15f, 0.32f}};
  s.cabinHalfWidthLow = 0.9f;
  s.cabinHalfWidthHigh = 0.86f;
  s.headlightY = -0.05f;
  s.tailLightY = 0.0f;
  s.lightSpacing = 0.72f;
  s.extras = [](Mesh& m) {
    // Paint over the cargo bay so only the cab is glazed.
    for (float side : {-1.0f, 1.0f})
      box(m, "paint", {side * 0.89f, 0.71f, -0.7f}, {0.04f, 0.8f, 2.9f});
    box(m, "paint", {0, 0.71f, -2.16f}, {1.78f, 0.8f, 0.04f});
    box(m, "trim", {0, 0.71f, -2.185f}, {0.03f, 0.76f, 0.02f});  // the rear doors' seam
  };
  Model car = buildCar(s);
  car.materials["paint"] = paint({0.92f, 0.92f, 0.9f});
  return car;
}

Model taxi() {
  CarSpec s = trafficSpec("traffic_taxi");
  s.paintMaterial = "taxi_yellow";
  s.outline = {{2.15f, -0.53f}, {2.2f, -0.25f}, {2.05f, 0.05f}, {0.9f, 0.15f},
               {-1.6f, 0.15f},  {-2.12f, 0.1f}, {-2.2f, -0.2f}, {-2.15f, -0.53f}};
  s.cabin = {{0.9f, 0.15f}, {0.12f, 0.6f}, {-0.95f, 0.6f}, {-1.6f, 0.15f}};
  s.pillarsZ = {-0.4f};
  s.headlightY = -0.1f;
  s.tailLightY = -0.05f;
  s.extras = [](Mesh& m) {
    bevelBox(m, "taxi_sign", {0, 0.69f, -0.4f}, {0.7f, 0.18f, 0.3f}, 0.04f);
    for (float side : {-1.0f, 1.0f}) {  // a chequered band along each side
      for (int i = 0; i < 12; ++i)
        for (int row = 0; row < 2; ++row)
          if ((i + row) % 2 == 0)
            box(m, "black", {side * 0.925f, -0.12f + row * 0.08f, -1.6f + i * 0.28f},
                {0.02f, 0.08f, 0.28f});
    }
  };
  return buildCar(s);
}

Model pickupTruck() {
  CarSpec s = trafficSpec("traffic_pickup");
  s.sill = -0.42f;
  // The cab up front, an open bed behind: the outline drops to the bed floor.
  s.outline = {{2.14f, -0.42f}, {2.18f, 0.0f},    {2.06f, 0.2f},   {1.2f, 0.25f},
               {-0.35f, 0.25f}, {-0.35f, -0.05f}, {-2.1f, -0.05f}, {-2.16f, -0.42f}};

  s.cabin = {{1.2f, 0.25f}, {0.8f, 0.8f}, {-0.3f, 0.8f}, {-0.35f, 0.25f}};
  s.headlightY = 0.0f;
  s.tailLightY = -0.2f;  // below the tailgate: the bed's floor is at -0.05
  s.lightSpacing = 0.74f;
  s.extras = [](Mesh& m) {
    for (float side : {-1.0f, 1.0f})  // the bed's side walls
      box(m, "paint", {side * 0.86f, 0.1f, -1.25f}, {0.12f, 0.3f, 1.8f});
    box(m, "paint", {0, 0.1f, -2.13f}, {1.84f, 0.3f, 0.1f});  // the tailgate
    box(m, "trim", {0, 0.1f, -0.38f}, {1.6f, 0.3f, 0.06f});
  };
  Model car = buildCar(s);
  car.materials["paint"] = paint({0.3f, 0.55f, 0.35f});
  return car;
}
}  // namespace

std::vector<Model> trafficCars() { return {van(), taxi(), pickupTruck()}; }

}  // namespace modelgen
