// Components that move or hide level objects on their own, on small scenes.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/physics/bullet_physics.h"
#include "engine/ui/render_model.h"
#include "gameplay/hud/hide_object.h"
#include "gameplay/track/curve.h"
#include "gameplay/track/flare.h"
#include "gameplay/track/rotator.h"
#include "gameplay/track/waypoints.h"

namespace curbside {
namespace {

constexpr float kFrame = 1.0f / 60;

class TrackMotionTest : public ::testing::Test {
 protected:
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  /// An object named "Waypoints" with one child per point.
  GameObject& path(std::initializer_list<Vec3> points) {
    // Riders and the manager are not handed this object but look for it themselves, so tests
    // create it before the first frame. Riders visit the children in the order of `points`.
    GameObject& p = engine.createObject("Waypoints");
    for (Vec3 at : points) {
      GameObject& marker = engine.createObject("Point", &p);
      marker.localPosition = at;
      // Gives the marker something visible, so a test can see that it gets hidden.
      marker.add<ShapeRenderer>();
      marker.add<Waypoint>();
    }
    return p;
  }
  WaypointRider& rider(Vec3 at, float speed = 3) {
    GameObject& o = engine.createObject("Rider");
    o.localPosition = at;
    auto& r = o.add<WaypointRider>();
    r.movementSpeed = speed;
    return r;
  }
  std::unique_ptr<PrefBackend> store = makeMemoryPrefs();
  // Uses *store, so it must be declared after it and destroyed before it.
  Engine engine{*store, makeBulletPhysics};
};

TEST_F(TrackMotionTest, RiderWithOneWaypointDrivesThereAndIsDestroyed) {
  GameObject& p = path({{0, 0, 3}});
  // A Ref turns empty when its object is destroyed, which makes the final check possible; a plain
  // reference would dangle.
  Ref<GameObject> self = rider({0, 0, 0}).gameObject();
  EXPECT_FALSE(p.child(0)->get<ShapeRenderer>()->enabled());  // markers are invisible
  frames(30);                                                 // 0.5 s at 3 units a second: halfway
  ASSERT_TRUE(self);
  EXPECT_NEAR(self->position().z, 1.5f, 0.05f);
  EXPECT_NEAR(self->eulerAngles().y, 0, 1e-3f);
  // 70 frames at 3 units a second allow 3.5 units, enough for the 3 to the waypoint.
  frames(40);
  EXPECT_FALSE(self);
}

TEST_F(TrackMotionTest, RiderAtAWaypointAdvancesWithoutMovingButStillTurns) {
  // The first point is only 0.05 away, near enough to count as reached without a move.
  path({{0, 0, 0.05f}, {10, 0, 0.05f}});
  WaypointRider& r = rider({0, 0, 0});
  // Faces +x, a quarter turn away from the waypoint at +z, so turning halfway gives the 45 degrees
  // checked below.
  r.gameObject().setRotation(eulerDeg(0, 90, 0));
  frames(2);  // the first physics step: arrives, advances, turns halfway towards +z
  Vec3 at = r.gameObject().position();
  EXPECT_FLOAT_EQ(at.x, 0);
  EXPECT_FLOAT_EQ(at.z, 0);
  float yaw = r.gameObject().eulerAngles().y;
  EXPECT_NEAR(yaw, 45, 0.5f);
  frames(2);
  EXPECT_GT(r.gameObject().position().x, 0);  // now heading for the second one
}

TEST_F(TrackMotionTest, WaypointManagerCollectsTheMarkers) {
  path({{0, 0, 1}, {0, 0, 2}, {0, 0, 3}});
  auto& manager = engine.createObject("Manager").add<WaypointManager>();
  frames(1);
  EXPECT_EQ(manager.Waypoints.size(), 3u);
}

TEST_F(TrackMotionTest, CurveHoldsItsEndsAndInterpolatesBetweenKeys) {
  // The keys are given out of order on purpose: the curve has to sort them by time. Between (0, 0)
  // and (2, 10) time 1 gives 5; before the first and after the last key the end value holds.
  Curve c({{2, 10}, {0, 0}, {4, 0}});
  struct Case {
    float t, value;
  };
  for (Case k : {Case{-1, 0}, Case{0, 0}, Case{1, 5}, Case{2, 10}, Case{3, 5}, Case{9, 0}})
    EXPECT_FLOAT_EQ(c.evaluate(k.t), k.value) << k.t;
  Curve looping({{0, 0}, {2, 2}}, true);
  // The loop is 2 long, so time 3 wraps round to 1, where the value is 1.
  EXPECT_FLOAT_EQ(looping.evaluate(3), 1);
  // A curve without keys gives 0.
  EXPECT_FLOAT_EQ(Curve().evaluate(1), 0);
}

TEST_F(TrackMotionTest, RotatorTurnsAboutUpAndLevelsPitchAndRoll) {
  GameObject& o = engine.createObject("Spinner");
  o.setRotation(eulerDeg(20, 10, 30));
  auto& rot = o.add<Rotator>();
  // A single key holds its value 1 at every time, so the turn depends on the speed alone.
  rot.curve = Curve({{0, 1}});
  rot.speed = 15;
  frames(1);
  Vec3 e = o.eulerAngles();
  EXPECT_NEAR(e.x, 0, 1e-3f);
  EXPECT_NEAR(e.z, 0, 1e-3f);
  const float yaw = e.y;
  frames(2);
  // The speed counts per frame, not per second: 2 frames of 15 degrees make 30. The fmod keeps the
  // expected yaw below 360.
  EXPECT_NEAR(o.eulerAngles().y, std::fmod(yaw + 30, 360.0f), 1e-2f);
}

TEST_F(TrackMotionTest, HideObjectShowsForItsTimeEachTimeItIsShown) {
  GameObject& message = engine.createObject("Message");
  auto& hider = message.add<HideObject>();
  EXPECT_FLOAT_EQ(hider.time, 3);
  frames(60 * 2);
  message.setActive(false);
  message.setActive(true);  // shown again: a fresh 3 s
  // 4 s have now passed since creation but only 2 s since the second showing, so a timer that had
  // not restarted would have hidden the object already.
  frames(60 * 2);
  EXPECT_TRUE(message.activeSelf());
  // 62 more frames bring the second showing to just over 3 s.
  frames(60 + 2);
  EXPECT_FALSE(message.activeSelf());
}

TEST_F(TrackMotionTest, AssignFlareMarksItselfAfterASecond) {
  auto& flare = engine.createObject("Flare").add<assignflare>();
  // 55 frames are about 0.92 s and the 10 after them make about 1.08 s, one check on each side of
  // the second.
  frames(55);
  EXPECT_FALSE(flare.called());
  frames(10);
  EXPECT_TRUE(flare.called());
}

}  // namespace
}  // namespace curbside
