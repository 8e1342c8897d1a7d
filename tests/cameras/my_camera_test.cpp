/*
 * Checks how a camera orbits a subject: the turn rate and distance it keeps, the drag flag that
 * pauses it, the damping that eases it behind the subject, and a second camera type that spins
 * without a target and ignores the flag. Each test builds a scene, steps frames and then reads the
 * camera's transform.
 */
#include "cameras/my_camera.h"

#include "camera_fixture.h"
#include "cameras/spin_follow_camera.h"

namespace curbside::testing {
namespace {

class MyCameraTest : public CameraFixture {
 protected:
  void makeOrbit(Vec3 cameraAt, float speed = 1) {
    build([&] {
      subject = &engine.createObject("Car");
      GameObject& cam = engine.createObject("Camera");
      cam.localPosition = cameraAt;
      orbit = &cam.add<MyCamera>();
      orbit->target = *subject;
      orbit->speed = speed;
    });
  }
  GameObject& cam() { return orbit->gameObject(); }
  GameObject* subject = nullptr;
  MyCamera* orbit = nullptr;
};

TEST_F(MyCameraTest, CirclesTheSubjectAtItsDistanceAndStartingHeight) {
  makeOrbit({0, 3, -10}, 1.5f);
  frames(1);
  float start = yaw(cam());
  frames(60);
  // 20 × speed degrees per second, always looking at the subject.
  EXPECT_NEAR(std::abs(yaw(cam()) - start), 30, 0.6f);
  EXPECT_NEAR(horizontalDistance(cam().position(), subject->position()), 10, 1e-3f);
  EXPECT_NEAR(cam().position().y, 3, 1e-4f);
  Vec3 toSubject = glm::normalize(subject->position() - cam().position());
  EXPECT_GT(glm::dot(cam().forward(), toSubject), 0.9999f);
  // One log for the first frame and 60 for the measured ones.
  EXPECT_EQ(circlingLogs, 61);
}

TEST_F(MyCameraTest, ASwipeFlagPausesTheCircling) {
  // Raised before the build, so the check after it shows that making the camera lowers the flag.
  MyCamera::isDrag() = true;
  makeOrbit({0, 3, -10});
  EXPECT_FALSE(MyCamera::isDrag()) << "a new orbit camera starts unpaused";
  frames(1);
  float start = yaw(cam());
  MyCamera::isDrag() = true;
  frames(60);
  EXPECT_NEAR(yaw(cam()), start, 1e-3f);
  // The first frame circled; the 60 paused ones logged nothing.
  EXPECT_EQ(circlingLogs, 1);
}

TEST_F(MyCameraTest, DampingsEaseTowardTheSubjectsHeadingAndHeight) {
  // Speed 0 takes the circling out, so the two dampings alone move the camera.
  makeOrbit({0, 3, -10}, 0);
  orbit->rotationDamping = 60;  // a factor of 1 per frame: there at once
  orbit->heightDamping = 30;    // half way each frame
  subject->setLocalEulerAngles({0, 90, 0});
  frames(1);
  EXPECT_NEAR(yaw(cam()), 90, 1e-2f);
  // The goal height is 5; from 3, one half step lands on 4.
  EXPECT_NEAR(cam().position().y, 3 + (5 - 3) * 0.5f, 1e-3f);
  EXPECT_NEAR(cam().position().x, -10, 1e-3f) << "sits behind the subject";
}

TEST_F(CameraFixture, SpinFollowCameraWithoutASubjectSpinsAboutTheOriginAndNeverPauses) {
  SpinFollowCamera* spin = nullptr;
  build([&] {
    GameObject& cam = engine.createObject("Spinner");
    cam.localPosition = {0, 2, -10};
    spin = &cam.add<SpinFollowCamera>();
  });
  frames(1);
  MyCamera::isDrag() = true;
  Vec3 before = spin->gameObject().position();
  frames(1);
  Vec3 after = spin->gameObject().position();
  // The dot product gives an unsigned angle in the ground plane, so either spin direction passes.
  float turned = glm::degrees(std::acos(glm::dot(glm::normalize(Vec3{before.x, 0, before.z}),
                                                 glm::normalize(Vec3{after.x, 0, after.z}))));
  EXPECT_NEAR(turned, 600 * kFrame, 0.05f);
  EXPECT_NEAR(glm::length(Vec3{after.x, 0, after.z}), 10, 1e-3f);
}

}  // namespace
}  // namespace curbside::testing
