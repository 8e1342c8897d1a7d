// The screen rules every layout keeps, checked on the real game's screens at the shapes of
// screen a player may have (16:9, 4:3, 21:9, portrait phones): nothing under a banner,
// nothing outside the screen, no two things on top of each other unless one holds the
// other, the HUD's gauges and the steering control clear of the widgets, and a portrait
// screen with its controls along the bottom and its HUD along the top.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "app/script_parser.h"
#include "engine/ui/widgets.h"
#include "render/hud_gauges.h"
#include "render/overlays.h"
#include "render/steering_control.h"
#include "render/widget_layout.h"

namespace curbside::render {
namespace {

const Vec2 kScreens[] = {{1280, 720}, {1920, 1080}, {1024, 768}, {2560, 1080},
                         {720, 1280}, {1080, 2400}, {600, 960}};

std::string nameOf(const GameObject* o) {
  std::string path;
  for (; o; o = o->parent()) path = o->name + (path.empty() ? "" : "/" + path);
  return path;
}

// `inner` lies wholly inside `outer`, with `slack` pixels to spare for rounding.
bool encloses(const PixelRect& outer, const PixelRect& inner, float slack) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.right() <= outer.right() + slack && inner.bottom() <= outer.bottom() + slack;
}

std::string where(const PixelRect& r) { return fmt::format("({} {} {}x{})", r.x, r.y, r.w, r.h); }

// What a player sees of an entry: not an empty group, a blank text or a clear picture.
bool seen(const LayoutEntry& e) {
  const Widget* w = e.widget.get();
  if (e.wholeScreen) return false;
  if (auto* p = dynamic_cast<const Panel*>(w)) return p->color.a > 0.05f;
  if (auto* t = dynamic_cast<const Text*>(w)) return !t->text.empty() && t->color.a > 0.05f;
  if (auto* i = dynamic_cast<const Image*>(w)) return i->color.a > 0.05f;
  return true;
}

struct Element {
  PixelRect rect;
  const GameObject* object;
};

// The entries a player sees, and from which one on they are in front: the last panel that
// dims what lies behind it starts the front layer.
struct Seen {
  std::vector<Element> all;
  size_t frontFrom = 0;
};
Seen seenOf(const Layout& l) {
  Seen s;
  for (const LayoutEntry& e : l.entries) {
    const auto* p = dynamic_cast<const Panel*>(e.widget.get());
    if (p && p->look.dimsBehind) s.frontFrom = s.all.size();
    if (seen(e)) s.all.push_back({e.rect, e.object.get()});
  }
  return s;
}

// The banner's strip is kept while it is loaded, shown or not; the rectangle's corner only
// while it shows.
bool keepsClear(const ScreenBanner& b) { return b.visible || b.kind == AdKind::Banner; }

// Every way the layout breaks a rule, one line each.
std::vector<std::string> brokenRules(const Layout& l) {
  std::vector<std::string> out;
  const Seen s = seenOf(l);
  const PixelRect screen{0, 0, l.screen.x, l.screen.y};
  for (const Element& e : s.all) {
    if (!encloses(screen, e.rect, 1))
      out.push_back(fmt::format("{} {} leaves the screen", nameOf(e.object), where(e.rect)));
    for (const ScreenBanner& b : l.banners)
      if (keepsClear(b) && e.rect.overlaps(b.rect))
        out.push_back(fmt::format("{} {} lies under the {} banner {}", nameOf(e.object),
                                  where(e.rect), b.kind == AdKind::Rect ? "rect" : "top",
                                  where(b.rect)));
  }
  for (size_t i = s.frontFrom; i < s.all.size(); ++i)
    for (size_t j = i + 1; j < s.all.size(); ++j) {
      const Element &a = s.all[i], &b = s.all[j];
      if (a.object == b.object || !a.rect.overlaps(b.rect)) continue;
      if (encloses(a.rect, b.rect, 1) || encloses(b.rect, a.rect, 1)) continue;
      out.push_back(fmt::format("{} {} overlaps {} {}", nameOf(a.object), where(a.rect),
                                nameOf(b.object), where(b.rect)));
    }
  return out;
}

// Things the window draws itself, that must keep clear of the widgets and the banners.
std::vector<std::string> blocked(const Layout& l, const PixelRect& r, const std::string& what) {
  std::vector<std::string> out;
  for (const Element& e : seenOf(l).all)
    if (r.overlaps(e.rect) && !encloses(r, e.rect, 1))
      out.push_back(
          fmt::format("{} {} overlaps {} {}", what, where(r), nameOf(e.object), where(e.rect)));
  for (const ScreenBanner& b : l.banners)
    if (keepsClear(b) && r.overlaps(b.rect)) out.push_back(what + " lies under a banner");
  if (!encloses(PixelRect{0, 0, l.screen.x, l.screen.y}, r, 1))
    out.push_back(what + " leaves the screen");
  return out;
}

PixelRect squareAround(Vec2 c, float radius) {
  return {c.x - radius, c.y - radius, 2 * radius, 2 * radius};
}

class LayoutRulesTest : public ::testing::Test {
 protected:
  void run(const std::string& script) { runner.run(parseScript(script)); }
  Engine& engine() { return runner.game().engine(); }

  /// Lays the screen out at every size, pulses stopped, and checks the rules there.
  void expectRulesKept(const std::string& screenName) {
    for (TweenAnimation* t : engine().findObjectsOfType<TweenAnimation>()) t->pause();
    for (Vec2 size : kScreens) {
      const Layout l = layoutWidgets(engine(), size, 0);
      const std::string at = fmt::format("{} at {}x{}", screenName, size.x, size.y);
      EXPECT_FALSE(l.banners.empty()) << at << ": no banner to keep clear of";
      for (const std::string& broken : brokenRules(l)) ADD_FAILURE() << at << ": " << broken;
    }
  }

  std::ostringstream out;
  Runner runner{GameOptions{}, out};
};

TEST_F(LayoutRulesTest, MenuScreensKeepTheRulesAtEverySize) {
  run("launch MainMenu\nwait 1\n");
  expectRulesKept("main menu");
  run("call MenuController.SetScreens 1\nwait 0.5\n");
  expectRulesKept("mode screen");
  run("set UnlockLevel 3\nset BestTime1 31.5\nset Stars1 3\ncall MenuController.SetScreens 2\n"
      "wait 0.5\nclick Canvas/LevelScreen/Grid/Level2\nwait 0.5\n");
  expectRulesKept("level screen, a level chosen");
  run("call MenuController.SetScreens 0\nwait 0.2\nclick Canvas/MainScreen/SettingsButton\n"
      "wait 0.5\n");
  expectRulesKept("settings screen with its rectangle");
  run("call MenuController.SetScreens 0\nwait 0.2\ncall MenuController.SetScreens 2\nwait 0.2\n"
      "click Canvas/LevelScreen/ParkingButton\nwait 0.5\n");
  expectRulesKept("mission screen");
}

TEST_F(LayoutRulesTest, LevelScreensKeepTheRulesAtEverySize) {
  run("adnet display interstitial fill off\nadnet video all fill off\nlaunch MainMenu\nwait 1\n"
      "scene GamePlay\nwait 7\n");
  expectRulesKept("level in play");
  {
    // Everything the HUD can show at once: warnings, messages, the boost and fire buttons.
    std::vector<GameObject*> shown;
    for (const char* group : {"Canvas/HUD", "Canvas/Controls"})
      for (const auto& child : engine().findPath(group)->children())
        if (!child->activeSelf() && child->name != "Reverse") {
          child->setActive(true);
          shown.push_back(child.get());
        }
    engine().findPath("Canvas/Controls/Reverse")->setActive(false);
    expectRulesKept("level in play, everything of the HUD shown");
    for (GameObject* o : shown) o->setActive(false);
  }
  run("click Canvas/HUD/Pause\nwait 0.5\n");
  expectRulesKept("pause panel");
  run("click Canvas/PausePanel/Resume\nwait 0.5\nclick Canvas/HUD/Settings\nwait 0.5\n");
  expectRulesKept("settings panel");
  run("click Canvas/SettingsPanel/Close\nwait 0.5\nclock 1\nwait 1.5\n");
  expectRulesKept("out-of-time panel");
  run("wait 7\n");
  expectRulesKept("failed panel");
  run("scene GamePlay\nwait 7\ndrive 1 0\nwait 1\nenter Level01/Finish/FinishLine\nwait 4\n");
  expectRulesKept("complete panel");
}

TEST_F(LayoutRulesTest, GaugesNoticesAndSteeringKeepClearOfTheHud) {
  run("launch MainMenu\nwait 1\nscene GamePlay\nwait 7\n");
  for (int scheme : {0, 1, 2, 3}) {
    run(fmt::format("call GameController.SetMobileController {}\nwait 0.2\n", scheme));
    for (Vec2 size : kScreens) {
      const Layout l = layoutWidgets(engine(), size, 0);
      const std::string at = fmt::format("scheme {} at {}x{}: ", scheme, size.x, size.y);
      const HudGaugePlaces g = hudGaugePlaces(l);
      std::vector<std::string> broken =
          blocked(l, squareAround(g.dialCentre, g.dialRadius), "dial");
      // The bar with its finish flag and the car's marker.
      const PixelRect bar = g.distanceBar;
      const float flag = bar.h * 1.6f;
      for (auto& b :
           blocked(l, {bar.x - bar.h, bar.y - flag * 0.4f, bar.w + bar.h + flag, bar.h + flag},
                   "distance bar"))
        broken.push_back(b);
      // A notice (a vibration, a store page) never covers a control.
      for (size_t i = 0; i < 3; ++i) {
        const PixelRect notice = noticeRect(l, i, 3);
        for (const LayoutEntry& e : l.entries)
          if ((dynamic_cast<const Button*>(e.widget.get()) ||
               dynamic_cast<const Slider*>(e.widget.get())) &&
              notice.overlaps(e.rect))
            broken.push_back(fmt::format("notice {} covers {}", i, nameOf(e.object.get())));
        if (l.steeringControl && notice.overlaps(*l.steeringControl))
          broken.push_back(fmt::format("notice {} covers the steering control", i));
      }
      // Only the buttons scheme shows the steering buttons; the others their own control.
      GameObject* left = engine().find("Canvas/Controls/SteerLeft");
      ASSERT_NE(left, nullptr);
      const bool buttonsShown = entryOf(l, *left->get<Button>()) != nullptr;
      EXPECT_EQ(buttonsShown, scheme == 0) << at;
      EXPECT_EQ(l.steeringControl.has_value(), scheme != 0) << at;
      if (l.steeringControl) {
        const ControlCircle c = controlCircle(*l.steeringControl);
        for (auto& b : blocked(l, squareAround(c.centre, c.radius), "steering control"))
          broken.push_back(b);
      }
      for (const std::string& b : broken) ADD_FAILURE() << at << b;
    }
  }
}

TEST_F(LayoutRulesTest, PortraitPutsTheControlsAtTheBottomAndTheHudAtTheTop) {
  run("launch MainMenu\nwait 1\nscene GamePlay\nwait 7\n");
  for (Vec2 size : {Vec2{720, 1280}, Vec2{1080, 2400}, Vec2{600, 960}}) {
    const Layout l = layoutWidgets(engine(), size, 0);
    ASSERT_TRUE(l.portrait);
    const std::string at = fmt::format("{}x{}", size.x, size.y);
    // The brake or, standing still, the reverse pedal in its place.
    for (const char* control : {"SteerLeft", "SteerRight", "Gas", "Brake|Reverse"}) {
      const GameObject* o = nullptr;
      for (const std::string& name :
           {std::string(control).substr(0, std::string(control).find('|')),
            std::string(control).substr(std::string(control).find('|') + 1)})
        if (!o) o = engine().find("Canvas/Controls/" + name);
      ASSERT_NE(o, nullptr) << control;
      const LayoutEntry* e = entryOf(l, *o->get<Widget>());
      ASSERT_NE(e, nullptr) << control;
      EXPECT_GT(e->rect.y, size.y * 0.75f) << at << " " << control;
      // Big enough for a thumb: not the landscape layout shrunk to the narrow side.
      EXPECT_GT(e->rect.w, size.x * 0.14f) << at << " " << control;
    }
    for (const char* hud : {"Clock", "Pause", "Coins", "Fuel"}) {
      const GameObject* o = engine().find(std::string("Canvas/HUD/") + hud);
      ASSERT_NE(o, nullptr) << hud;
      const LayoutEntry* e = entryOf(l, *o->get<Widget>());
      ASSERT_NE(e, nullptr) << hud;
      EXPECT_LT(e->rect.bottom(), size.y * 0.2f) << at << " " << hud;
    }
    const HudGaugePlaces g = hudGaugePlaces(l);
    EXPECT_LT(g.dialCentre.y + g.dialRadius, size.y * 0.25f) << at << ": the dial is HUD";
  }
}

}  // namespace
}  // namespace curbside::render
