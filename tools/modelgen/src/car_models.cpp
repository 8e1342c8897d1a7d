// The six garage cars. Each matches the physics car: a 1.8 x 1.2 x 4.2 m chassis box centred
// on the origin (the centre of mass), wheels of radius 0.35 m at x +-0.8, z +-1.35 whose
// centres rest 0.7 m below the origin, so the road is at y = -1.05.
#include <glm/gtc/matrix_transform.hpp>

#include "car_parts.h"
#include "materials.h"
#include "models.h"
#include "shapes.h"

namespace modelgen {

namespace {
Model hatch() {
  CarSpec s;
  s.file = "car_hatch";
  s.outline = {{1.95f, -0.78f}, {2.02f, -0.45f}, {1.92f, -0.15f}, {1.0f, 0.0f},
               {-1.78f, 0.0f},  {-1.9f, -0.35f}, {-1.86f, -0.78f}};
  s.cabin = {{1.0f, 0.0f}, {0.15f, 0.55f}, {-1.5f, 0.55f}, {-1.78f, 0.0f}};
  s.pillarsZ = {-0.55f};
  s.extras = [](Mesh& m) {  // a small roof spoiler over the hatch
    bevelBox(m, "paint", {0, 0.55f, -1.5f}, {1.3f, 0.06f, 0.25f}, 0.02f);
  };
  Model car = buildCar(s);
  car.materials["paint"] = paint({0.85f, 0.2f, 0.15f});
  return car;
}

Model puddleHopper() {
  CarSpec s;
  s.file = "car_puddle_hopper";
  s.sill = -0.62f;
  s.outline = {{1.98f, -0.62f}, {2.02f, -0.1f},  {1.9f, 0.05f},   {0.75f, 0.08f},
               {-1.9f, 0.08f},  {-1.98f, -0.1f}, {-1.95f, -0.62f}};
  s.cabin = {{0.75f, 0.08f}, {0.42f, 0.52f}, {-1.82f, 0.52f}, {-1.9f, 0.08f}};
  s.cabinHalfWidthLow = 0.84f;
  s.cabinHalfWidthHigh = 0.78f;
  s.pillarsZ = {-0.4f, -1.25f};
  s.headlightY = -0.12f;
  s.tailLightY = -0.15f;
  s.extras = [](Mesh& m) {
    // Chunky wheel-arch flares, a bull bar, roof rails and a spare wheel on the tailgate.
    for (float z : {1.35f, -1.35f})
      for (float side : {-1.0f, 1.0f})
        bevelBox(m, "trim", {side * 0.88f, -0.3f, z}, {0.1f, 0.08f, 1.05f}, 0.03f);
    bevelBox(m, "trim", {0, -0.45f, 2.08f}, {1.3f, 0.08f, 0.08f}, 0.02f);
    for (float side : {-1.0f, 1.0f}) {
      bevelBox(m, "trim", {side * 0.45f, -0.3f, 2.08f}, {0.08f, 0.42f, 0.08f}, 0.02f);
      bevelBox(m, "trim", {side * 0.62f, 0.57f, -0.7f}, {0.06f, 0.06f, 2.1f}, 0.02f);
    }
    for (float z : {0.1f, -0.7f, -1.5f})
      bevelBox(m, "trim", {0, 0.58f, z}, {1.3f, 0.04f, 0.06f}, 0.01f);
    glm::mat4 spare = glm::translate(glm::mat4(1), vec3(0, -0.15f, -2.0f)) *
                      glm::rotate(glm::mat4(1), kPi / 2, vec3(0, 1, 0));
    m.setTransform(spare);
    cylinder(m, "tyre", {-0.1f, 0, 0}, 0, 0.22f, 0.34f, 0.34f, 14);
    cylinder(m, "rim", {0.12f, 0, 0}, 0, 0.02f, 0.2f, 0.2f, 14);
    m.setTransform(glm::mat4(1));
  };
  Model car = buildCar(s);
  car.materials["paint"] = paint({0.2f, 0.45f, 0.85f});
  return car;
}

Model streetfox() {
  CarSpec s;
  s.file = "car_streetfox";
  s.outline = {{2.05f, -0.78f}, {2.1f, -0.5f},   {2.0f, -0.3f},  {0.65f, -0.12f},
               {-1.9f, -0.08f}, {-2.05f, -0.3f}, {-2.0f, -0.78f}};
  s.cabin = {{0.65f, -0.12f}, {-0.15f, 0.32f}, {-0.85f, 0.32f}, {-1.9f, -0.08f}};
  s.cabinHalfWidthLow = 0.8f;
  s.cabinHalfWidthHigh = 0.62f;
  s.headlightY = -0.4f;
  s.tailLightY = -0.22f;
  s.extras = [](Mesh& m) {  // a lip spoiler on the tail
    bevelBox(m, "trim", {0, -0.03f, -1.95f}, {1.5f, 0.05f, 0.2f}, 0.02f);
  };
  Model car = buildCar(s);
  car.materials["paint"] = paint({0.95f, 0.55f, 0.1f});
  return car;
}

Model cinderGt() {
  CarSpec s;
  s.file = "car_cinder_gt";
  s.sill = -0.82f;
  s.halfWidth = 0.9f;
  s.outline = {{2.1f, -0.82f},  {2.13f, -0.62f}, {1.95f, -0.44f}, {0.55f, -0.22f},
               {-1.9f, -0.14f}, {-2.08f, -0.3f}, {-2.06f, -0.82f}};
  s.cabin = {{0.55f, -0.22f}, {-0.25f, 0.17f}, {-0.8f, 0.17f}, {-1.75f, -0.14f}};
  s.cabinHalfWidthLow = 0.78f;
  s.cabinHalfWidthHigh = 0.58f;
  s.headlightY = -0.5f;
  s.tailLightY = -0.3f;
  s.lightSpacing = 0.66f;
  s.extras = [](Mesh& m) {
    // Twin orange stripes over bonnet, roof and tail; side intakes; a rear wing on two stands.
    for (float x : {-0.18f, 0.18f}) {
      glm::mat4 t = glm::translate(glm::mat4(1), vec3(x, -0.3f, 1.25f)) *
                    glm::rotate(glm::mat4(1), 0.155f, vec3(1, 0, 0));
      m.setTransform(t);
      box(m, "accent_orange", {0, 0, 0}, {0.14f, 0.02f, 1.45f});
      m.setTransform(glm::mat4(1));
      box(m, "accent_orange", {x, 0.175f, -0.52f}, {0.14f, 0.02f, 0.56f});
    }
    for (float side : {-1.0f, 1.0f}) {
      box(m, "grille", {side * 0.905f, -0.5f, -0.55f}, {0.02f, 0.16f, 0.55f});
      box(m, "trim", {side * 0.55f, 0.0f, -1.85f}, {0.06f, 0.28f, 0.12f});
    }
    bevelBox(m, "paint", {0, 0.16f, -1.9f}, {1.75f, 0.05f, 0.38f}, 0.02f);
    for (float side : {-1.0f, 1.0f})
      box(m, "trim", {side * 0.88f, 0.1f, -1.9f}, {0.03f, 0.16f, 0.42f});
  };
  Model car = buildCar(s);
  car.materials["paint"] = paint({0.25f, 0.25f, 0.28f}, 0.4f, 0.35f);
  return car;
}

Model nightrail() {
  CarSpec s;
  s.file = "car_nightrail";
  s.outline = {{2.05f, -0.78f}, {2.1f, -0.45f},   {1.98f, -0.12f}, {0.85f, 0.0f},
               {-1.58f, 0.0f},  {-2.02f, -0.06f}, {-2.1f, -0.42f}, {-2.05f, -0.78f}};
  s.cabin = {{0.85f, 0.0f}, {0.05f, 0.48f}, {-0.95f, 0.48f}, {-1.58f, 0.0f}};
  s.pillarsZ = {-0.4f};
  s.headlightY = -0.25f;
  s.tailLightY = -0.2f;
  s.extras = [](Mesh& m) {  // a chrome waist line and a chrome grille bar
    for (float side : {-1.0f, 1.0f})
      box(m, "chrome", {side * 0.885f, -0.18f, 0.1f}, {0.02f, 0.04f, 3.4f});
    box(m, "chrome", {0, -0.22f, 2.06f}, {0.9f, 0.03f, 0.05f});
  };
  Model car = buildCar(s);
  car.materials["paint"] = paint({0.35f, 0.15f, 0.55f}, 0.3f, 0.35f);
  return car;
}

Model roadster() {
  CarSpec s;
  s.file = "car_roadster";
  s.sill = -0.8f;
  s.outline = {{2.0f, -0.8f},   {2.06f, -0.52f},  {1.9f, -0.32f}, {0.55f, -0.12f},
               {-1.9f, -0.12f}, {-2.02f, -0.38f}, {-1.96f, -0.8f}};
  // Open top: the "cabin" is only the windscreen, a thin slanted pane with a painted frame.
  s.cabin = {{0.5f, -0.12f}, {0.22f, 0.24f}, {0.16f, 0.24f}, {0.42f, -0.12f}};
  s.cabinHalfWidthLow = 0.78f;
  s.cabinHalfWidthHigh = 0.7f;
  s.headlightY = -0.4f;
  s.tailLightY = -0.28f;
  s.extras = [](Mesh& m) {
    // The open cockpit, two seats, and painted humps behind the headrests.
    box(m, "interior", {0, -0.1f, -0.35f}, {1.42f, 0.04f, 1.4f});
    for (float side : {-1.0f, 1.0f}) {
      bevelBox(m, "interior", {side * 0.36f, -0.02f, -0.55f}, {0.5f, 0.18f, 0.5f}, 0.05f);
      bevelBox(m, "interior", {side * 0.36f, 0.2f, -0.82f}, {0.48f, 0.5f, 0.14f}, 0.05f);
      bevelBox(m, "paint", {side * 0.36f, 0.0f, -1.25f}, {0.42f, 0.26f, 0.7f}, 0.12f);
    }
    box(m, "interior", {0.36f, 0.12f, 0.12f}, {0.36f, 0.04f, 0.04f});  // the steering wheel rim
  };
  Model car = buildCar(s);
  car.materials["paint"] = paint({0.95f, 0.8f, 0.1f});
  return car;
}
}  // namespace

std::vector<Model> garageCars() {
  return {hatch(), puddleHopper(), streetfox(), cinderGt(), nightrail(), roadster()};
}

}  // namespace modelgen
