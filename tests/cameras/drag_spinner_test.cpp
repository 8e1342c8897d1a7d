#include "cameras/drag_spinner.h"

#include "camera_fixture.h"

namespace curbside::testing {
namespace {

// Both scene names of the spinner behave the same in every respect.
template <class Spinner>
class DragSpinnerTest : public CameraFixture {
 protected:
  void SetUp() override {
    build([&] {
      subject = &engine.createObject("Car");
      spinner = &engine.createObject("Spinner").template add<Spinner>();
      spinner->target = *subject;
      spinner->rotationSpeed = 2;
      spinner->lerpSpeed = 6;  // the spin keeps 90% each frame after a release
    });
    frames(1);
  }
  /// Holds the button for `n` frames, the first `n - 1` without movement, the last moving.
  void holdThenMove(int n, float mouseX) {
    frames(n - 1, {.held = true});
    frames(1, {.held = true, .mouseX = mouseX});
  }
  void release() { frames(1, {.released = true}); }
  float heading() { return yaw(*subject); }

  GameObject* subject = nullptr;
  Spinner* spinner = nullptr;
};

using SpinnerKinds = ::testing::Types<My_Cam_Hori_Movement, cameradrag>;
TYPED_TEST_SUITE(DragSpinnerTest, SpinnerKinds);

TYPED_TEST(DragSpinnerTest, ATapOfThreeFramesNeitherPausesNorSpins) {
  My_Drag::isdrag() = true;
  this->holdThenMove(3, 5);
  EXPECT_FALSE(MyCamera::isDrag());
  EXPECT_FLOAT_EQ(this->spinner->speed, 0);
  EXPECT_NEAR(this->heading(), 0, 1e-4f);
}

TYPED_TEST(DragSpinnerTest, ASwipeOnTheDragElementSpinsAndPausesTheCamera) {
  My_Drag::isdrag() = true;
  this->holdThenMove(4, 3);
  EXPECT_TRUE(MyCamera::isDrag());
  EXPECT_FLOAT_EQ(this->spinner->speed, 3);
  EXPECT_FLOAT_EQ(this->spinner->xAxis, 3);
  EXPECT_NEAR(std::abs(this->heading()), 6, 1e-3f);  // rotationSpeed × speed
}

TYPED_TEST(DragSpinnerTest, AfterReleaseTheSpinFadesAndTheCameraResumes) {
  My_Drag::isdrag() = true;
  this->holdThenMove(5, 3);
  My_Drag::isdrag() = false;
  this->release();
  EXPECT_FALSE(MyCamera::isDrag());
  EXPECT_FLOAT_EQ(this->spinner->holdTimer, 0);
  EXPECT_NEAR(this->spinner->speed, 2.7f, 1e-4f);
  this->frames(1);
  EXPECT_NEAR(this->spinner->speed, 2.43f, 1e-4f);

  this->spinner->lerpSpeed = 60;  // a factor of 1: stops at once
  this->frames(1);
  EXPECT_FLOAT_EQ(this->spinner->speed, 0);
}

TYPED_TEST(DragSpinnerTest, HoldingWithoutADragKeepsTheLastSpinUnfaded) {
  My_Drag::isdrag() = true;
  this->holdThenMove(5, 3);
  My_Drag::isdrag() = false;  // the drag ended, the button is still down
  float before = this->heading();
  this->frames(10, {.held = true, .mouseX = 8});
  EXPECT_FLOAT_EQ(this->spinner->speed, 3);
  EXPECT_TRUE(MyCamera::isDrag());
  EXPECT_NEAR(std::abs(this->heading() - before), 60, 1e-2f);

  // Without a spin before, such a hold leaves the camera's flag alone.
  this->release();
  this->spinner->speed = 0;
  this->frames(10, {.held = true, .mouseX = 8});
  EXPECT_FALSE(MyCamera::isDrag());
  EXPECT_FLOAT_EQ(this->spinner->speed, 0);
}

TYPED_TEST(DragSpinnerTest, ASecondFingerStopsTheSpinUntilOneIsLeft) {
  My_Drag::isdrag() = true;
  this->holdThenMove(5, 3);
  float before = this->heading();
  this->frames(3, {.held = true, .mouseX = 4, .touches = 2});
  EXPECT_FLOAT_EQ(this->spinner->speed, 0);
  EXPECT_NEAR(this->heading(), before, 1e-4f);
  EXPECT_EQ(this->spinner->lastTouch, 2);

  // The frame the second finger lifts still counts as a pinch.
  this->frames(1, {.held = true, .mouseX = 4, .touches = 1});
  EXPECT_NEAR(this->heading(), before, 1e-4f);
  this->frames(1, {.held = true, .mouseX = 4, .touches = 1});
  EXPECT_FLOAT_EQ(this->spinner->speed, 4);
}

}  // namespace
}  // namespace curbside::testing
