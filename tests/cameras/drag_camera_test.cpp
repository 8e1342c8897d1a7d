/*
 * Builds small scenes in the fixture's engine, steps frames with a chosen pointer, and checks the
 * headings and positions that result. Each test runs one frame before the movement it measures.
 */
#include "cameras/drag_camera.h"

#include "camera_fixture.h"
#include "cameras/camera_rot.h"
#include "engine/ui/render_model.h"

namespace curbside::testing {
namespace {

TEST_F(CameraFixture, DragCameraTurnsTheMainCameraWithPointerMovementAlone) {
  GameObject* main = nullptr;
  GameObject* other = nullptr;
  build([&] {
    other = &engine.createObject("Other");
    other->add<Camera>();
    main = &engine.createObject("Main");
    main->add<Camera>().isMain = true;
    engine.createObject("Dragger").add<dragcamera>();  // speed 3.5
  });
  frames(1);
  // The mouse goes from 0 to 2 with no button held, and 2 times the speed of 3.5 gives 7 degrees;
  // either direction passes.
  frames(1, {.held = false, .mouseX = 2});
  EXPECT_NEAR(std::abs(yaw(*main)), 7, 1e-3f);
  EXPECT_NEAR(yaw(*other), 0, 1e-4f);
}

TEST_F(CameraFixture, CameraRotCirclesItsTargetAndFollowsIt) {
  GameObject* target = nullptr;
  GameObject* cam = nullptr;
  build([&] {
    target = &engine.createObject("Target");
    target->localPosition = {5, 0, 0};
    cam = &engine.createObject("Camera");
    cam->localPosition = {5, 1, -10};
    cam->add<cameraRot>().target = *target;
  });
  frames(1);
  Vec3 start = cam->position() - target->position();
  frames(60);
  Vec3 end = cam->position() - target->position();
  float turned = glm::degrees(std::acos(
      glm::dot(glm::normalize(Vec3{start.x, 0, start.z}), glm::normalize(Vec3{end.x, 0, end.z}))));
  // 60 frames of 1/60 s make one second, so the circling speed is 20 degrees a second.
  EXPECT_NEAR(turned, 20, 0.05f);
  EXPECT_NEAR(horizontalDistance(cam->position(), target->position()), 10, 1e-3f);

  // A moved target becomes the new pivot.
  target->localPosition += Vec3{3, 0, 0};
  // Taken after the target moves but before a frame runs: the camera must keep this new distance,
  // not return to 10.
  float d = horizontalDistance(cam->position(), target->position());
  frames(30);
  EXPECT_NEAR(horizontalDistance(cam->position(), target->position()), d, 1e-3f);
}

}  // namespace
}  // namespace curbside::testing
