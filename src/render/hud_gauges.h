// The driving HUD's gauges the window draws beside the game's own widgets, from the state of
// the level's components while the HUD ("Canvas/HUD") is up:
//   speedometer   the player's car's speed on a dial, in km/h
//   distance bar  how much of the way from where the car started to the finish is covered
//   time pop      "+N s" rising under the clock each time the clock is given extra time
// Along the bottom between the controls on a landscape screen, along the top on a portrait
// one.
#pragma once

#include <optional>

#include "engine/engine.h"
#include "render/widget_layout.h"

struct ImDrawList;

namespace curbside::render {

class WidgetPainter;

struct HudGaugePlaces {
  Vec2 dialCentre;
  float dialRadius;
  PixelRect distanceBar;
};
/// Where the gauges sit on a layout's screen.
HudGaugePlaces hudGaugePlaces(const Layout& layout);

/// The share of the way from `start` to `finish` that `at` has covered, 0..1, on the ground
/// (height ignored).
float distanceCovered(Vec3 start, Vec3 finish, Vec3 at);

class HudGauges {
 public:
  explicit HudGauges(const WidgetPainter& painter) : painter_(painter) {}
  void draw(const Engine& engine, ImDrawList& d, const Layout& layout, double now);
  /// A new engine: the start and the clock's extra time are found afresh.
  void reset();

 private:
  void drawDial(ImDrawList& d, const HudGaugePlaces& at, float scale, float kmh, float top) const;
  void drawDistance(ImDrawList& d, const HudGaugePlaces& at, float scale, float share) const;
  void drawTimePop(const Engine& engine, ImDrawList& d, const Layout& layout, double now);

  const WidgetPainter& painter_;
  Ref<GameObject> finish_;  // the finish the start below belongs to
  std::optional<Vec3> start_;
  float bought_ = 0;  // the clock's extra time last seen
  float popSeconds_ = 0;
  double popAt_ = -1;
};

}  // namespace curbside::render
