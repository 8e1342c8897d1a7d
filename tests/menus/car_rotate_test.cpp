#include "menus/car_rotate.h"

#include "engine/physics.h"
#include "engine/ui/render_model.h"
#include "menu_fixture.h"

namespace curbside::testing {
namespace {

// A showroom seen from 10 m: the turntable "Car1" in the middle of the screen, a wall to its
// right, empty space in the corners.
class CarRotateTest : public MenuFixture {
 protected:
  void SetUp() override {
    build([&] {
      GameObject& cam = engine.createObject("Camera");
      cam.localPosition = {0, 0, -10};
      cam.add<Camera>().isMain = true;
      GameObject& car = engine.createObject("Car1");
      addBoxCollider(car, {2, 2, 4});
      rotate = &car.add<CarRotate>();
      GameObject& wall = engine.createObject("Wall");
      wall.localPosition = {5, 0, 0};
      addBoxCollider(wall, {2, 2, 2});
    });
    frames(1);
  }
  void press(Vec2 at) {
    engine.input().pointerDown = engine.input().pointerHeld = true;
    engine.input().pointerPosition = at;
    frames(1);
  }
  void drag(float mouseX) {
    engine.input().mouseX = mouseX;
    frames(1);
  }
  void release() {
    engine.input().pointerHeld = false;
    engine.input().pointerReleased = true;
    frames(1);
  }
  float heading() {
    float y = rotate->gameObject().eulerAngles().y;
    return y > 180 ? y - 360 : y;
  }

  static constexpr Vec2 kOnCar{640, 360}, kOnWall{952, 360}, kOnNothing{10, 10};
  CarRotate* rotate = nullptr;
};

TEST_F(CarRotateTest, SpinsIdlyExceptInTheFrameOfAPress) {
  float start = heading();
  frames(60);
  EXPECT_NEAR(std::abs(heading() - start), 10, 0.01f);
  float before = heading();
  press(kOnNothing);
  EXPECT_NEAR(heading(), before, 1e-4f);
}

TEST_F(CarRotateTest, APressOnCar1OrOnNothingArmsDraggingForGood) {
  rotate->Speed = 0;
  press(kOnWall);
  EXPECT_EQ(rotate->carname, "Wall");
  EXPECT_EQ(logCount("Wall"), 1);
  EXPECT_FALSE(rotate->isDrag);
  release();

  press(kOnCar);
  EXPECT_EQ(rotate->carname, "Car1");
  EXPECT_TRUE(rotate->isDrag);
  float start = heading();
  drag(10);  // rotationSpeed 0.2 × 10
  EXPECT_NEAR(std::abs(heading() - start), 2, 1e-3f);
  release();

  // Still armed: a press on the wall does not disarm it, but only a drag begun on the car
  // turns the car.
  float before = heading();
  press(kOnWall);
  drag(10);
  EXPECT_TRUE(rotate->isDrag);
  EXPECT_NEAR(heading(), before, 1e-4f);
}

TEST_F(CarRotateTest, EmptySpaceArmsTooThenADragOnTheCarTurnsIt) {
  rotate->Speed = 0;
  press(kOnNothing);
  EXPECT_TRUE(rotate->isDrag);
  EXPECT_EQ(rotate->carname, "");
  release();
  press(kOnCar);
  float start = heading();
  drag(-10);
  drag(-10);
  EXPECT_NEAR(std::abs(heading() - start), 4, 1e-3f);
}

TEST_F(CarRotateTest, DragAndIdleSpinAddUp) {
  press(kOnCar);
  float start = heading();
  drag(0);  // the idle spin alone: 10 degrees a second
  const float idle = heading() - start;
  EXPECT_NEAR(std::abs(idle), 10.0f / 60, 1e-3f);
  start = heading();
  drag(10);
  // The drag turns about the downward axis, the spin about the object's own up axis.
  EXPECT_NEAR(heading() - start, idle - 2, 1e-3f);
}

}  // namespace
}  // namespace curbside::testing
