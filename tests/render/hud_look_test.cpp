// The window's own looks, apart from any window: the banner's area, the HUD's figures and
// gauges, the widgets' motion, the scheme's steering control, the level kept in sight.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "app/game.h"
#include "engine/engine.h"
#include "engine/physics/bullet_physics.h"
#include "engine/ui/input_action.h"
#include "engine/ui/render_model.h"
#include "engine/ui/widgets.h"
#include "render/banner_area.h"
#include "render/hud_gauges.h"
#include "render/level_in_sight.h"
#include "render/steering_control.h"
#include "render/widget_layout.h"
#include "render/widget_motion.h"
#include "vehicle/vehicle.h"

namespace curbside::render {

// Checks the rules behind the window's look without opening a window, by feeding made-up
// rectangles, times and touches to the render helpers and comparing the results. The plain tests
// call pure functions on tables of cases. The widget tests build objects in a real engine, lay
// them out at chosen times and pass each layout through one WidgetMotion, which remembers earlier
// layouts, so the order and times of the calls matter. The steering tests send touches to a
// SteeringControl and read the InputState it fills once a frame. The last test plays a whole game
// up to a pause. PrintTo lets GoogleTest show a rectangle readably when a comparison fails.
void PrintTo(const PixelRect& r, std::ostream* os) {
  *os << "(" << r.x << " " << r.y << " " << r.w << "x" << r.h << ")";
}

namespace {

// ---------------------------------------------------------------- the banner's area

TEST(BannerAreaTest, ABannerAlongAnEdgeKeepsItsStripACornerRectangleNone) {
  const Vec2 screen{1280, 720};
  const ScreenBanner top{AdKind::Banner, AdPosition::Top,
                         bannerRect(AdPosition::Top, {320, 50}, screen), true};
  // The same banner with its last field, visible, false: its strip must stay reserved, so that
  // widgets do not jump when the banner is hidden and shown again.
  const ScreenBanner hiddenTop{top.kind, top.position, top.rect, false};
  const ScreenBanner bottom{AdKind::Banner, AdPosition::Bottom,
                            bannerRect(AdPosition::Bottom, {320, 50}, screen), true};
  const ScreenBanner corner{AdKind::Rect, AdPosition::BottomLeft,
                            bannerRect(AdPosition::BottomLeft, {300, 250}, screen), true};
  // A banner along an edge takes its height off the clear area: 50 pixels at the top leave y from
  // 50 and a height of 670. A corner rectangle takes nothing, alone or beside a banner.
  const struct {
    const char* what;
    std::vector<ScreenBanner> banners;
    PixelRect clear;
  } cases[] = {
      {"none", {}, {0, 0, 1280, 720}},
      {"top", {top}, {0, 50, 1280, 670}},
      {"top, hidden for now", {hiddenTop}, {0, 50, 1280, 670}},
      {"bottom", {bottom}, {0, 0, 1280, 670}},
      {"corner rectangle", {corner}, {0, 0, 1280, 720}},
      {"top and rectangle", {top, corner}, {0, 50, 1280, 670}},
  };
  for (const auto& c : cases) EXPECT_EQ(clearArea(screen, c.banners), c.clear) << c.what;
  // The banner is centred on its edge, (1280 - 320) / 2 = 480, and the rectangle sits in its
  // corner, 720 - 250 = 470 down.
  EXPECT_EQ(top.rect, (PixelRect{480, 0, 320, 50}));
  EXPECT_EQ(corner.rect, (PixelRect{0, 470, 300, 250}));
}

// ---------------------------------------------------------------- figures and gauges

TEST(HudFiguresTest, ATallyCountsItsWholeNumberAndLeavesTimesAndWordsAlone) {
  // Only the number is scaled, the "x " before it stays, and the result is whole: 0.26 of 12 is
  // 3.12, shown as 3. A text that is not a plain tally comes back unchanged, the empty one too.
  const struct {
    std::string text;
    float share;
    std::string shown;
  } cases[] = {
      {"x 1000", 0.5f, "x 500"},
      {"x 1000", 1, "x 1000"},
      {"x 7", 0, "x 0"},
      {"12", 0.26f, "3"},
      {"1:05.3", 0.5f, "1:05.3"},
      {"NEW BEST!", 0.5f, "NEW BEST!"},
      {"", 0.5f, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(countedUp(c.text, c.share), c.shown) << c.text << " " << c.share;
}

TEST(HudFiguresTest, TheDistanceBarMeasuresOnTheGroundFromStartToFinish) {
  // The share is one minus the ground distance left over the whole distance, kept from going below
  // 0. At z = -20 that is 1 - 120/100, so 0; at z = 130 it is 1 - 30/100 = 0.7.
  const Vec3 start{0, 0, 0}, finish{0, 0, 100};
  const struct {
    Vec3 at;
    float covered;
  } cases[] = {
      {{0, 0, 0}, 0},      {{0, 0, 100}, 1},
      {{0, 0, 50}, 0.5f},  {{0, 0, -20}, 0},  // behind the start
      {{0, 30, 50}, 0.5f},                    // up a ramp: height does not count
      {{0, 0, 130}, 0.7f},                    // past the finish: as far from it as short of it
  };
  for (const auto& c : cases)
    EXPECT_NEAR(distanceCovered(start, finish, c.at), c.covered, 1e-4f) << c.at.z;
  // With no distance between start and finish there is nothing to divide by, so this case needs an
  // answer of its own.
  EXPECT_EQ(distanceCovered(start, start, start), 1) << "a finish at the start is reached";
}

TEST(HudFiguresTest, PopsStartSmallSpringPastAndSettle) {
  EXPECT_LT(popInScale(0), 0.5f);
  // The peak is searched for in steps of 0.01 s, so the test does not depend on the exact moment
  // of the overshoot.
  float most = 0;
  for (float t = 0; t < 0.45f; t += 0.01f) most = std::max(most, popInScale(t));
  EXPECT_GT(most, 1.02f) << "it springs past its size";
  EXPECT_FLOAT_EQ(popInScale(2), 1);
  EXPECT_GT(bumpScale(0.17f), 1.2f);
  EXPECT_FLOAT_EQ(bumpScale(1), 1);
  // A time before the bump begins must leave the size alone.
  EXPECT_FLOAT_EQ(bumpScale(-1), 1);
}

// ---------------------------------------------------------------- widgets in motion

class LookFixture : public ::testing::Test {
 protected:
  // Makes a named object, under `parent` if given, with one widget of type W on it. The engine
  // keeps the object, so the reference holds only as long as the object does.
  template <class W>
  W& widget(const char* name, ScreenRect r, GameObject* parent = nullptr) {
    W& w = engine.createObject(name, parent).add<W>();
    w.rect = r;
    return w;
  }
  // Lays out and then applies the motion, as one frame at `now` seconds. The Layout is returned by
  // value, so a pointer from entryOf into an unnamed result dies at the end of that statement.
  Layout layoutAt(double now, Vec2 screen = {1280, 720}) {
    Layout l = layoutWidgets(engine, screen, now);
    motion.apply(l, now);
    return l;
  }
  // Must stay declared before the engine, which is built from it and has to be destroyed first.
  std::unique_ptr<PrefBackend> store = makeMemoryPrefs();
  Engine engine{*store, makeBulletPhysics};
  WidgetMotion motion;
};

TEST_F(LookFixture, TheCoinIconBumpsWhenTheBalanceChangesNotBefore) {
  Text& coins = widget<Text>("Coins", {{0, 0}, {140, 40}, {150, 44}});
  coins.text = "0";
  Image& icon = widget<Image>("CoinIcon", {{0, 0}, {40, 40}, {40, 40}});
  icon.look.popsWith = coins;
  EXPECT_FLOAT_EQ(entryOf(layoutAt(0), icon)->rect.w, 40);
  EXPECT_FLOAT_EQ(entryOf(layoutAt(1), icon)->rect.w, 40) << "no change, no bump";
  coins.text = "500";
  // This layout is the first to see the new text, so the bump is timed from 2. At 2.17 it is 0.17
  // s old and scaled by more than 1.2, which makes 40 pixels more than 48.
  layoutAt(2);
  EXPECT_GT(entryOf(layoutAt(2.17), icon)->rect.w, 48) << "bumped";
  EXPECT_FLOAT_EQ(entryOf(layoutAt(3), icon)->rect.w, 40) << "settled";
}

TEST_F(LookFixture, ATallyCountsUpEachTimeItsPanelAppears) {
  Panel& panel = widget<Panel>("Panel", {{0.5f, 0.5f}, {0, 0}, {400, 300}});
  Text& total = widget<Text>("Total", {{0.5f, 0.5f}, {0, 0}, {200, 40}}, &panel.gameObject());
  total.text = "x 1000";
  total.look.countsUp = true;
  EXPECT_EQ(entryOf(layoutAt(0), total)->shownText, "x 0");
  // Copied into a string because the layout it comes from is gone after this line.
  const std::string midway = *entryOf(layoutAt(0.5), total)->shownText;
  EXPECT_NE(midway, "x 0");
  EXPECT_NE(midway, "x 1000");
  EXPECT_FALSE(entryOf(layoutAt(1.5), total)->shownText) << "done: the text itself";
  panel.gameObject().setActive(false);
  // A layout has to run while the panel is hidden, or the motion would never notice that it went
  // away and would not count again.
  layoutAt(2);
  panel.gameObject().setActive(true);
  EXPECT_EQ(entryOf(layoutAt(3), total)->shownText, "x 0") << "shown again, counted again";
}

TEST_F(LookFixture, TheFuelIconFlashesOnlyWhileTheWarningIsUp) {
  Text& label = widget<Text>("FuelLabel", {{0, 0}, {45, 140}, {34, 30}});
  label.text = "FUEL";
  Text& warning = widget<Text>("LowFuel", {{0, 0}, {130, 180}, {220, 30}});
  warning.text = "LOW FUEL!";
  label.look.flashesWith = warning.gameObject();
  warning.gameObject().setActive(false);
  EXPECT_FALSE(entryOf(layoutAt(0), label)->tint);
  warning.gameObject().setActive(true);
  float dimmest = 1;
  for (double t = 1; t < 2; t += 0.05) {
    // Kept in a variable because `e` points into it for the rest of the loop body.
    const Layout l = layoutAt(t);
    const LayoutEntry* e = entryOf(l, label);
    EXPECT_TRUE(e->tint);
    dimmest = std::min(dimmest, e->alpha);
  }
  EXPECT_LT(dimmest, 0.5f) << "it flashes";
}

TEST_F(LookFixture, APortraitScreenTakesThePortraitRectangleAndItsOwnScale) {
  Button& b = widget<Button>("Gas", {{1, 1}, {-90, -100}, {120, 160}});
  b.look.portrait = ScreenRect{{1, 1}, {-80, -110}, {120, 160}};
  Button& plain = widget<Button>("Plain", {{0, 1}, {90, -90}, {120, 120}});
  // The rectangle holds an anchor, an offset to the widget's centre and a size: 1280 - 90 - 60 =
  // 1130 across and 720 - 100 - 80 = 540 down.
  EXPECT_EQ(entryOf(layoutAt(0), b)->rect, (PixelRect{1130, 540, 120, 160}));
  const Layout tall = layoutAt(0, {720, 1280});
  EXPECT_TRUE(tall.portrait);
  EXPECT_FLOAT_EQ(tall.scale, 1) << "720x1280 is the portrait reference";
  // From the portrait rectangle: 720 - 80 - 60 = 580 and 1280 - 110 - 80 = 1090.
  EXPECT_EQ(entryOf(tall, b)->rect, (PixelRect{580, 1090, 120, 160}));
  EXPECT_EQ(entryOf(tall, plain)->rect, (PixelRect{30, 1130, 120, 120})) << "none: its own";
}

TEST_F(LookFixture, TheDrivingControlsGiveWayToAPanelThatEndsTheDriving) {
  Panel& controls = widget<Panel>("Controls", {{0.5f, 0.5f}, {0, 0}, {0, 0}});
  controls.look.drivingControls = true;
  // The button carries no flag itself; it goes because the panel above it is marked as driving
  // controls.
  Button& gas = widget<Button>("Gas", {{1, 1}, {-90, -100}, {120, 160}}, &controls.gameObject());
  Panel& end = widget<Panel>("LevelFailPanel", {{0.5f, 0.5f}, {0, 0}, {640, 440}});
  end.look.endsDriving = true;
  end.gameObject().setActive(false);
  EXPECT_NE(entryOf(layoutAt(0), gas), nullptr);
  end.gameObject().setActive(true);
  EXPECT_EQ(entryOf(layoutAt(0), gas), nullptr);
}

// ---------------------------------------------------------------- the steering control

class SteeringFixture : public LookFixture {
 protected:
  // A hand-made layout with nothing but the control's place, so no widgets are needed.
  void SetUp() override { place.steeringControl = PixelRect{30, 570, 260, 120}; }
  Layout place;
  SteeringControl control;
  InputState in;
};

TEST_F(SteeringFixture, OnlyTheFingerOnTheWheelTurnsItWhileAnotherHoldsThePedal) {
  // The scheme is set through a static call, not on the fixture, so each steering test chooses its
  // own before touching the control.
  VehicleController::setControlScheme(ControlScheme::SteeringWheel);
  const ControlCircle c = controlCircle(*place.steeringControl);
  control.beginFrame(in, place);
  EXPECT_TRUE(control.wheelShown());
  EXPECT_FALSE(control.down(1, {1190, 620}, place)) << "the gas pedal's finger";
  EXPECT_TRUE(control.down(2, c.centre, place));
  EXPECT_FALSE(control.down(3, c.centre, place)) << "one finger holds the wheel";
  control.move(1, {1150, 620}, {-40, 0}, in);
  EXPECT_EQ(in.pointerDelta.x, 0) << "the pedal's finger slid: no turn";
  control.move(2, c.centre + Vec2{30, 0}, {30, 0}, in);
  EXPECT_EQ(in.pointerDelta.x, 30);
  control.beginFrame(in, place);
  EXPECT_TRUE(in.pointerHeld);
  EXPECT_TRUE(control.up(2, in));
  // Set by hand to show that beginFrame overwrites it: only the wheel's own finger counts as
  // holding.
  in.pointerHeld = true;  // the pedal's finger is still down
  control.beginFrame(in, place);
  EXPECT_FALSE(in.pointerHeld) << "let go: the wheel springs back";
}

TEST_F(SteeringFixture, TheStickFollowsItsFingerAndCentresWhenLetGo) {
  VehicleController::setControlScheme(ControlScheme::Joystick);
  const ControlCircle c = controlCircle(*place.steeringControl);
  EXPECT_FALSE(control.down(1, c.centre + Vec2{c.radius * 1.2f, 0}, place)) << "outside it";
  ASSERT_TRUE(control.down(1, c.centre, place));
  // Screen y grows downwards and the stick's y upwards, so a finger moved by -radius reads as +1.
  control.move(1, c.centre + Vec2{0, -c.radius}, {0, -c.radius}, in);
  control.beginFrame(in, place);
  EXPECT_NEAR(in.stick.x, 0, 1e-4f);
  EXPECT_NEAR(in.stick.y, 1, 1e-4f) << "pushed up, held at the rim: full throttle";
  // The delta is zero on purpose: the stick goes by where the finger is, not by how far it slid.
  // 0.3 of the radius already reads 0.5.
  control.move(1, c.centre + Vec2{c.radius * 0.3f, 0}, {0, 0}, in);
  control.beginFrame(in, place);
  EXPECT_NEAR(in.stick.x, 0.5f, 1e-4f);
  control.up(1, in);
  control.beginFrame(in, place);
  EXPECT_EQ(in.stick, Vec2(0, 0));
}

TEST_F(SteeringFixture, TheButtonsSchemeAndTiltHaveNothingToHold) {
  for (ControlScheme s : {ControlScheme::Buttons, ControlScheme::Gyro}) {
    VehicleController::setControlScheme(s);
    // A refused touch stays free for whatever else lies under the finger.
    EXPECT_FALSE(control.down(1, controlCircle(*place.steeringControl).centre, place));
    control.beginFrame(in, place);
    EXPECT_FALSE(control.wheelShown());
  }
}

// ---------------------------------------------------------------- the level kept in sight

TEST(LevelInSightTest, APausedLevelAndItsCarStayInSight) {
  Game game(GameOptions{}, nullptr);
  game.launch("GamePlay");
  Engine& e = game.engine();
  // Seven seconds of play, 420 frames, bring the level past its countdown.
  for (int i = 0; i < 7 * 60; ++i) e.frame(1.0f / 60);
  EXPECT_TRUE(levelOutOfPlay(e).empty()) << "in play, the engine draws it anyway";
  ASSERT_TRUE(raiseInputAction(e, InputAction::Pause));
  const std::vector<GameObject*> held = levelOutOfPlay(e);
  // Two roots are expected, the level and the car; a third would mean something else is drawn
  // during a pause.
  ASSERT_EQ(held.size(), 2u);
  // Finding the roots is not enough: they must still hold shapes to draw while paused, so the
  // renderers below them are counted.
  int shapes = 0;
  for (GameObject* root : held)
    visitAsActive(*root, [&](GameObject& o) {
      shapes += o.get<ShapeRenderer>() ? 1 : 0;
      return true;
    });
  EXPECT_GT(shapes, 5) << "the road, the walls, the car";
}

}  // namespace
}  // namespace curbside::render
