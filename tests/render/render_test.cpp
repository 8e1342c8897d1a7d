// The window front end's pure parts: widget layout, the pointer router, the camera and its
// matrices, and the sound voices and mixer. No window needed.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/game.h"
#include "cameras/camera_ray.h"
#include "engine/engine.h"
#include "engine/physics/bullet_physics.h"
#include "engine/ui/audio.h"
#include "engine/ui/render_model.h"
#include "engine/ui/widgets.h"
#include "gameplay/game_controller.h"
#include "render/controls.h"
#include "render/pointer_router.h"
#include "render/view.h"
#include "render/widget_layout.h"

namespace curbside::render {
namespace {

// Builds widgets, cameras and components in a live engine and checks what the render code derives
// from them, with no window. Layout tests pass the engine to layoutWidgets and compare the entries
// it returns; router tests feed those entries to a PointerRouter and watch the widgets' callbacks;
// camera tests project points through the matrices. Each test gets a new fixture, so no widget or
// camera carries over to the next one. Preferences are kept in memory, so nothing is stored
// between runs.
class RenderFixture : public ::testing::Test {
 protected:
  // Makes a new object for each widget, under the given parent or at the top level. The engine's
  // object holds the widget, so the reference is good only while that object lives.
  template <class W>
  W& widget(const char* name, ScreenRect r, GameObject* parent = nullptr) {
    W& w = engine.createObject(name, parent).add<W>();
    w.rect = r;
    return w;
  }
  // Matches by address, since two widgets may look alike. Null means the widget was not laid out;
  // the pointer leads into l.entries, so it must not outlive the layout.
  const LayoutEntry* entryOf(const Layout& l, const Widget& w) {
    for (const auto& e : l.entries)
      if (e.widget.get() == &w) return &e;
    return nullptr;
  }

  // Must stay declared before the engine, which is built from *store: members are built in this
  // order and destroyed in reverse.
  std::unique_ptr<PrefBackend> store = makeMemoryPrefs();
  Engine engine{*store, makeBulletPhysics};
};

// ---------------------------------------------------------------- layout

struct PlaceCase {
  Vec2 screen;
  // Read as anchor, offset of the centre from the anchor, and size. With the anchor at 0.5, a size
  // of 0 stretches that axis over the parent.
  ScreenRect rect;
  PixelRect expected;
};

TEST(RenderLayoutTest, PlacesRectanglesOnTheScaledReferenceScreen) {
  // The third row traced: the scale is 1440 / 720 = 2, so the centre is (2560 - 180, 1440 - 200) =
  // (2380, 1240). Taking off half of 240x320 leaves the corner (2260, 1080).
  const PlaceCase cases[] = {
      // Top-left anchor, offset to the centre, at the reference size.
      {{1280, 720}, {{0, 0}, {120, 40}, {210, 50}}, {15, 15, 210, 50}},
      // Stretched both ways: the whole screen.
      {{1280, 720}, {{0.5f, 0.5f}, {0, 0}, {0, 0}}, {0, 0, 1280, 720}},
      // Bottom-right at twice the size: offsets and sizes double.
      {{2560, 1440}, {{1, 1}, {-90, -100}, {120, 160}}, {2260, 1080, 240, 320}},
      // A wider window scales by its height; a stretched axis follows the window.
      {{1600, 720}, {{0.5f, 0}, {0, 25}, {0, 50}}, {0, 0, 1600, 50}},
      // A smaller window: half size.
      {{640, 360}, {{0.5f, 0.5f}, {0, 0}, {640, 440}}, {160, 70, 320, 220}},
  };
  for (const auto& c : cases) {
    const PixelRect whole{0, 0, c.screen.x, c.screen.y};
    EXPECT_EQ(placeRect(whole, c.rect, uiScale(c.screen)), c.expected)
        << "screen " << c.screen.x << "x" << c.screen.y;
  }
}

TEST_F(RenderFixture, LayoutNestsChildrenInTheirParentsAndKeepsDrawOrder) {
  // Centred on 1280x720, this covers x 440..840 and y 260..460. The button's anchor (1, 1) is
  // therefore the point (840, 460), and its centre (790, 435).
  Panel& panel = widget<Panel>("Panel", {{0.5f, 0.5f}, {0, 0}, {400, 200}});
  // A plain object between widgets passes its parent's rectangle through.
  GameObject& group = engine.createObject("Group", &panel.gameObject());
  Button& ok = widget<Button>("Ok", {{1, 1}, {-50, -25}, {100, 50}}, &group);
  Text& label = widget<Text>("Label", {{0.5f, 0.5f}, {0, 0}, {0, 0}}, &ok.gameObject());
  // Has no parent and is made last, so it has to come after the panel's whole subtree in the draw
  // order.
  Text& later = widget<Text>("Later", {{0, 0}, {10, 10}, {20, 20}});

  const Layout l = layoutWidgets(engine, {1280, 720}, 0);
  // An assertion that ends the test, because the lines below index the entries. The plain group
  // object adds no entry of its own.
  ASSERT_EQ(l.entries.size(), 4u);
  EXPECT_EQ(l.entries[0].widget.get(), &panel);
  EXPECT_EQ(l.entries[1].widget.get(), &ok);
  EXPECT_EQ(l.entries[2].widget.get(), &label);
  EXPECT_EQ(l.entries[3].widget.get(), &later);
  EXPECT_EQ(l.entries[1].rect, (PixelRect{740, 410, 100, 50}));  // the panel's bottom-right corner
  EXPECT_EQ(l.entries[2].rect, l.entries[1].rect);               // stretched over its button
}

TEST_F(RenderFixture, AButtonsPictureLiesUnderItsLabel) {
  GameObject& o = engine.createObject("Scheme");
  Button& b = o.add<Button>();
  b.rect = {{0.5f, 0.5f}, {0, 0}, {180, 120}};
  // Its own rect is left at the default, so the equal rectangles below can only come from the
  // button's.
  Image& picture = o.add<Image>();  // added after the button, drawn before it
  const Layout l = layoutWidgets(engine, {1280, 720}, 0);
  ASSERT_EQ(l.entries.size(), 2u);
  EXPECT_EQ(l.entries[0].widget.get(), &picture);
  EXPECT_EQ(l.entries[1].widget.get(), &b);
  EXPECT_EQ(l.entries[0].rect, l.entries[1].rect);  // one element, the first widget's rect
}

TEST_F(RenderFixture, InactiveObjectsAndDisabledWidgetsAreNotDrawn) {
  Panel& hidden = widget<Panel>("Hidden", {{0.5f, 0.5f}, {0, 0}, {400, 200}});
  Text& inside = widget<Text>("Inside", {}, &hidden.gameObject());
  Panel& off = widget<Panel>("Off", {{0, 0}, {200, 200}, {200, 200}});  // x, y 100..300
  Text& child = widget<Text>("Child", {{0, 0}, {10, 10}, {20, 20}}, &off.gameObject());
  // Deactivating the object takes its children out of the layout too, while disabling the widget
  // below hides that one widget alone.
  hidden.gameObject().setActive(false);
  off.setEnabled(false);

  const Layout l = layoutWidgets(engine, {1280, 720}, 0);
  EXPECT_EQ(entryOf(l, hidden), nullptr);
  EXPECT_EQ(entryOf(l, inside), nullptr);
  EXPECT_EQ(entryOf(l, off), nullptr);
  // A disabled widget still places its children, as its rectangle stays.
  ASSERT_NE(entryOf(l, child), nullptr);
  // The child's centre is 10 pixels in from the corner (100, 100) of the disabled panel; less half
  // its size of 20, it starts at that same corner.
  EXPECT_EQ(entryOf(l, child)->rect, (PixelRect{100, 100, 20, 20}));
}

TEST_F(RenderFixture, TweenPulseGrowsTheWidgetAboutItsCentre) {
  Button& b = widget<Button>("Pulse", {{0.5f, 0.5f}, {0, 0}, {100, 50}});
  auto& tween = b.gameObject().add<TweenAnimation>();
  tween.period = 1;
  tween.scale = 1.2f;
  // The pulse starts at the plain size and peaks halfway through the period, here at 0.5 s.
  EXPECT_FLOAT_EQ(pulseScale(0, 1, 1.2f), 1);
  EXPECT_FLOAT_EQ(pulseScale(0.5f, 1, 1.2f), 1.2f);
  // Half a period in: the top of the pulse.
  for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60);
  const PixelRect r = layoutWidgets(engine, {1280, 720}, 0).entries[0].rect;
  // 100x50 times 1.2 is 120x60. The half pixel of tolerance leaves room for the rounding of thirty
  // summed frame times.
  EXPECT_NEAR(r.w, 120, 0.5f);
  EXPECT_NEAR(r.h, 60, 0.5f);
  EXPECT_NEAR(r.centre().x, 640, 0.01f);
  tween.pause();
  // Pausing brings back the plain size at once, with no frame run in between.
  EXPECT_FLOAT_EQ(layoutWidgets(engine, {1280, 720}, 0).entries[0].rect.w, 100);
}

TEST_F(RenderFixture, ShineSweepsWhileTheEffectIsEnabled) {
  Button& b = widget<Button>("Shiny", {{0.5f, 0.5f}, {0, 0}, {100, 50}});
  auto& shine = b.gameObject().add<ShineEffect>();
  // The last argument is the time in seconds that places the band, so the sweep can be checked
  // without running frames.
  const float early = layoutWidgets(engine, {1280, 720}, 0.1).entries[0].shine;
  const float late = layoutWidgets(engine, {1280, 720}, 0.6).entries[0].shine;
  EXPECT_GE(early, 0);
  EXPECT_GT(late, early);  // the band moves across
  shine.setEnabled(false);
  // A negative shine means that no band is drawn, which is why 0 still counts as a visible
  // position above.
  EXPECT_LT(layoutWidgets(engine, {1280, 720}, 0.1).entries[0].shine, 0);
}

// ---------------------------------------------------------------- pointer router

class DragProbe : public Component {
  CURBSIDE_COMPONENT(DragProbe)
 public:
  // Sums the x part of the deltas only; vertical movement leaves it unchanged.
  float dragged = 0;
  int ends = 0;
  void onDrag(const PointerEvent& e) override { dragged += e.delta.x; }
  void onEndDrag(const PointerEvent&) override { ++ends; }
};

// Counts what one button reports while the router is driven by hand. The callbacks capture this
// and are added in the constructor body, when the button and the counters already exist.
class RenderRouterTest : public RenderFixture {
 protected:
  RenderRouterTest() {
    button.onClick.push_back([this] { ++clicks; });
    button.onDown.push_back([this] { ++downs; });
    button.onUp.push_back([this] { ++ups; });
  }
  // Laid out anew for every event, so a change of colour, rect or active state made between two
  // events counts for the next one. The result is a temporary, gone once the call ends.
  Layout layout() { return layoutWidgets(engine, {1280, 720}, 0); }
  void tap(Vec2 p, int pointer = 0) {
    router.down(pointer, p, layout());
    router.up(pointer, p, layout());
  }

  // A 200×100 button in the middle of the screen: x 540..740, y 310..410.
  Button& button = widget<Button>("Button", {{0.5f, 0.5f}, {0, 0}, {200, 100}});
  PointerRouter router;
  int clicks = 0, downs = 0, ups = 0;
};

TEST_F(RenderRouterTest, TapClicksAndHoldPressesUntilRelease) {
  router.down(0, {640, 360}, layout());
  EXPECT_EQ(downs, 1);
  EXPECT_TRUE(button.held());
  EXPECT_EQ(clicks, 0);
  // The pointer has moved by 10 pixels each way but is still over the button, so the release
  // counts as a click.
  router.up(0, {650, 370}, layout());
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button.held());
}

TEST_F(RenderRouterTest, ReleasingOffTheButtonLetsGoWithoutAClick) {
  router.down(0, {640, 360}, layout());
  router.up(0, {100, 100}, layout());
  // The up callback runs even here, so that whatever the press started can be ended; only the
  // click depends on where the release falls.
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(RenderRouterTest, ALabelOnTheButtonPassesTheTapToIt) {
  // The label is a child and so drawn over its button, yet it must not take the tap from it.
  widget<Text>("Label", {}, &button.gameObject()).text = "GO";
  tap({640, 360});
  EXPECT_EQ(clicks, 1);
}

TEST_F(RenderRouterTest, OpaqueBackdropsBlockWhatIsBeneathAndSeeThroughOnesDoNot) {
  // Made after the button, so it lies on top. With alpha 0 it lets the tap through; with 0.6 it
  // catches it and the count stays at 1.
  Panel& cover = widget<Panel>("Cover", {});
  cover.color = {0, 0, 0, 0};
  tap({640, 360});
  EXPECT_EQ(clicks, 1);
  cover.color = {0, 0, 0, 0.6f};
  tap({640, 360});
  EXPECT_EQ(clicks, 1);
  // Distinguishes a tap stopped by the backdrop from one that met nothing: the point is caught
  // although no button was clicked.
  EXPECT_TRUE(hitTest(layout(), {640, 360}).caught);
  cover.gameObject().setActive(false);
  tap({640, 360});
  EXPECT_EQ(clicks, 2);
}

TEST_F(RenderRouterTest, NonInteractableOrOutsideButtonsGetNothing) {
  tap({100, 100});
  button.interactable = false;
  tap({640, 360});
  // One sum covers both taps, the one outside and the one on the switched-off button, as the
  // counters only go up.
  EXPECT_EQ(clicks + downs + ups, 0);
  EXPECT_FALSE(hitTest(layout(), {100, 100}).caught);
}

TEST_F(RenderRouterTest, TwoFingersHoldTwoButtonsAtOnce) {
  // Its centre is (1280 - 90, 720 - 100) = (1190, 620), the point the second finger presses.
  Button& gas = widget<Button>("Gas", {{1, 1}, {-90, -100}, {120, 160}});
  router.down(1, {640, 360}, layout());
  router.down(2, {1190, 620}, layout());
  EXPECT_TRUE(button.held());
  EXPECT_TRUE(gas.held());
  // Lifting one finger must release only the button that this pointer id pressed.
  router.up(1, {640, 360}, layout());
  EXPECT_FALSE(button.held());
  EXPECT_TRUE(gas.held());
  router.cancelAll();
  EXPECT_FALSE(gas.held());
}

TEST_F(RenderRouterTest, SlidersFollowThePointerAcrossTheirWidth) {
  Slider& s = widget<Slider>("Volume", {{0.5f, 0}, {0, 100}, {400, 40}});  // x 440..840
  s.maxValue = 2;
  float reported = -1;
  s.onValueChanged.push_back([&](float v) { reported = v; });
  router.down(0, {740, 100}, layout());
  // (740 - 440) / 400 = 0.75 of the width, times the maximum of 2.
  EXPECT_FLOAT_EQ(s.value(), 1.5f);
  EXPECT_FLOAT_EQ(reported, 1.5f);
  // The pointer is also far below the slider by now: once pressed, the slider follows it by x
  // wherever it goes.
  router.move(0, {400, 300}, {-340, 200});  // past the end: clamped
  EXPECT_FLOAT_EQ(s.value(), 0);
  router.up(0, {400, 300}, layout());
  s.interactable = false;
  // The right end would give 2 on a working slider, so a value still at 0 shows that the press was
  // ignored.
  router.down(0, {840, 100}, layout());
  EXPECT_FLOAT_EQ(s.value(), 0);
}

TEST_F(RenderRouterTest, DragsOverASeeThroughAreaReachItsHandlers) {
  Panel& area = widget<Panel>("SpinArea", {{0.5f, 0.5f}, {0, 0}, {700, 420}});
  area.color = {0, 0, 0, 0};
  auto& probe = area.gameObject().add<DragProbe>();
  // Inside the area, which spans x 290..990 and y 150..570, but left of the button, which starts
  // at x 540.
  router.down(0, {300, 300}, layout());
  router.move(0, {330, 300}, {30, 0});
  router.move(0, {350, 300}, {20, 0});
  // 30 + 20: the whole of the first move counts, with nothing held back for starting the drag.
  EXPECT_FLOAT_EQ(probe.dragged, 50);
  EXPECT_EQ(probe.ends, 0);
  router.up(0, {350, 300}, layout());
  EXPECT_EQ(probe.ends, 1);
  // A tap without movement is no drag.
  tap({300, 300});
  EXPECT_EQ(probe.ends, 1);
}

// ---------------------------------------------------------------- camera and view

struct CameraCase {
  const char* name;
  int depthA, depthB;
  bool mainA, mainB;
  // Only A can be switched off; B stays enabled and active in each row.
  bool enabledA, activeA;
  char expected;  // 'A', 'B' or '-'
};

TEST_F(RenderFixture, ActiveCameraIsTheEnabledOneOfHighestDepthPreferringMain) {
  // In the first row B is the main camera and still loses to A's depth of 1, so depth is compared
  // first and main only settles a tie.
  const CameraCase cases[] = {
      {"higher depth wins", 1, 0, false, true, true, true, 'A'},
      {"main breaks a tie", 0, 0, false, true, true, true, 'B'},
      {"disabled is skipped", 5, 0, true, false, false, true, 'B'},
      {"inactive is skipped", 5, 0, true, false, true, false, 'B'},
  };
  for (const auto& c : cases) {
    Camera& a = engine.createObject("A").add<Camera>();
    Camera& b = engine.createObject("B").add<Camera>();
    a.depth = c.depthA, b.depth = c.depthB;
    a.isMain = c.mainA, b.isMain = c.mainB;
    a.setEnabled(c.enabledA);
    a.gameObject().setActive(c.activeA);
    Camera* got = activeCamera(engine);
    EXPECT_EQ(got, c.expected == 'A' ? &a : &b) << c.name;
    engine.destroy(a.gameObject());
    engine.destroy(b.gameObject());
    // The frame has to run before the next row. A camera left from the first row, with depth 1,
    // would beat both cameras of the second.
    engine.frame(0);
  }
  EXPECT_EQ(activeCamera(engine), nullptr);
}

// Divides by w to get from clip space to the -1..1 range. The check uses EXPECT because ASSERT
// cannot be used in a function that returns a value.
Vec3 toNdc(const glm::mat4& m, Vec3 p) {
  const glm::vec4 c = m * glm::vec4(p, 1);
  EXPECT_GT(c.w, 0) << "behind the camera";
  return Vec3(c) / c.w;
}

TEST(RenderViewTest, WhatLiesRightAndAboveOfTheCameraIsDrawnRightAndAbove) {
  const Vec3 eye{3, 2, -5};
  // Covers no turn, yaw alone, yaw with pitch, and all three with roll, so a wrong rotation order
  // or sign shows up.
  for (Vec3 euler : {Vec3{0, 0, 0}, Vec3{0, 90, 0}, Vec3{20, 200, 0}, Vec3{-30, 45, 10}}) {
    const Quat q = eulerDeg(euler);
    const glm::mat4 m = projectionMatrix(60, 16.0f / 9, 0.3f, 1000) * viewMatrix(eye, q);
    const Vec3 ahead = eye + q * kForward * 10.0f;
    const Vec3 centre = toNdc(m, ahead);
    EXPECT_NEAR(centre.x, 0, 1e-4) << euler.y;
    EXPECT_NEAR(centre.y, 0, 1e-4) << euler.y;
    // A mirrored axis would give a negative value here; the bound of 0.1 also rules out a point
    // that hardly moves.
    EXPECT_GT(toNdc(m, ahead + q * kRight * 2.0f).x, 0.1f) << euler.y;
    EXPECT_GT(toNdc(m, ahead + q * kUp * 2.0f).y, 0.1f) << euler.y;
    // Nearer points have smaller depth, so they hide farther ones.
    EXPECT_LT(toNdc(m, eye + q * kForward * 5.0f).z, centre.z);
  }
}

TEST_F(RenderFixture, DrawingAgreesWithThePointerRaysTheGameCasts) {
  GameObject& eye = engine.createObject("Eye");
  eye.localPosition = {1, 4, -9};
  eye.setLocalEulerAngles({15, 30, 0});
  Camera& cam = eye.add<Camera>();
  const Vec2 screen{1280, 720};
  const glm::mat4 m =
      projectionMatrix(cam.fieldOfView, screen.x / screen.y, cam.nearPlane, cam.farPlane) *
      viewMatrix(eye.position(), eye.rotation());
  for (Vec2 pixel : {Vec2{100, 80}, Vec2{1200, 650}, Vec2{640, 360}}) {
    const Ray ray = screenPointToRay(cam, pixel, screen);
    // Any point along the ray falls on the same pixel, so the distance of 20 is free as long as it
    // lies between the near and far planes.
    const Vec3 ndc = toNdc(m, ray.origin + ray.direction * 20.0f);
    EXPECT_NEAR((ndc.x + 1) / 2 * screen.x, pixel.x, 0.5f);
    // Pixel rows count downwards while y in clip space goes up, hence 1 - y; x needs no flip.
    EXPECT_NEAR((1 - ndc.y) / 2 * screen.y, pixel.y, 0.5f);
  }
}

// ---------------------------------------------------------------- keys

TEST(RenderControlsTest, ArrowsAndWasdDriveSpaceBrakesEscapePauses) {
  // The last row is a key with no binding, which must give 0.
  const std::pair<SDL_Keycode, int> cases[] = {
      {SDLK_UP, KeyUp},       {SDLK_w, KeyUp},          {SDLK_DOWN, KeyDown},   {SDLK_s, KeyDown},
      {SDLK_LEFT, KeyLeft},   {SDLK_a, KeyLeft},        {SDLK_RIGHT, KeyRight}, {SDLK_d, KeyRight},
      {SDLK_SPACE, KeyBrake}, {SDLK_ESCAPE, KeyEscape}, {SDLK_f, KeyFire},      {SDLK_q, 0},
  };
  for (auto [key, expected] : cases) EXPECT_EQ(keyFor(key), expected) << SDL_GetKeyName(key);
}

TEST(RenderControlsTest, EscapePausesALevelInPlayAndResumesIt) {
  Game game(GameOptions{}, nullptr);
  game.launch("GamePlay");
  Engine& e = game.engine();
  EXPECT_FALSE(togglePause(e)) << "no pause during the countdown";
  // Seven seconds of game time in steps of a sixtieth, enough to get past the countdown.
  for (int i = 0; i < 7 * 60; ++i) e.frame(1.0f / 60);
  auto* gc = e.findObjectOfType<GameController>();
  ASSERT_NE(gc, nullptr);
  ASSERT_TRUE(togglePause(e));
  // The open panel must really be visible, so its parents count as well; for the closed one below,
  // its own flag is enough.
  EXPECT_TRUE(gc->hud.pausePanel->activeInHierarchy());
  EXPECT_EQ(e.timeScale(), 0);
  // No frame runs between the two calls, so the pause can be lifted while the time scale is 0.
  ASSERT_TRUE(togglePause(e));
  EXPECT_FALSE(gc->hud.pausePanel->activeSelf());
  EXPECT_EQ(e.timeScale(), 1);
}

}  // namespace
}  // namespace curbside::render
