// The windowed front end over one running engine. Each frame of play:
//   1. window events → the engine's InputState and the widget router (controls.h)
//   2. the engine's frame of the real frame time (the caller caps it)
//   3. sound: the playing sources → the mixer (sound_output.h)
//   4. drawing: the 3D scene, the widgets (with their motion), the HUD's gauges, the steering
//      control, banners, notices, the full-screen ad
// then present() shows it. Between a script's frames, show() only draws.
//
// In play the swap that shows a frame is made early in the next one, once its shadow pass is
// handed over: a software renderer's threads finish the last picture while the next frame's
// game step and scene are set up, where a swap at once would keep them idle meanwhile.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "render/card_pictures.h"
#include "render/controls.h"
#include "render/hud_gauges.h"
#include "render/overlays.h"
#include "render/scene_effects.h"
#include "render/scene_renderer.h"
#include "render/sound_output.h"
#include "render/widget_motion.h"
#include "render/widget_painter.h"
#include "render/window.h"

namespace curbside::render {

class FrontEnd {
 public:
  /// Draws at `quality` (see render_quality.h), or, without one, at the quality kept in the
  /// game's store ("GraphicsQuality"); either way a change the player makes in a settings
  /// panel applies at once. Draws the models in `modelsDir` (empty: none); plays the sound
  /// files of `soundFolder` (empty: silent).
  explicit FrontEnd(Window& window, std::optional<Quality> quality = Quality::High,
                    std::string modelsDir = {}, std::string soundFolder = {});
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  /// A freshly launched engine: its ads wait for the player, its trace feeds sound restarts
  /// and notices. Call before its first frame.
  void attach(Engine& engine);
  /// One frame of play of `realDt` seconds, drawn but not yet presented.
  void frame(Engine& engine, float realDt);
  /// Draws the engine as it stands; window events other than closing it are dropped.
  void show(Engine& engine);
  /// Shows what was drawn: after show(), at once; after frame(), with the next frame's
  /// drawing (see above).
  void present();
  /// Saves what was drawn (before present()); false when the file cannot be written.
  bool screenshot(const std::string& path) const;
  /// The player closed the window.
  bool closed() const { return closed_; }
  /// Seconds since the front end started, on the real clock.
  double now() const;
  /// Shapes drawn in the last frame (benchmarks).
  int shapesDrawn() const { return scene_.lastShapeCount(); }
  /// GL draw calls of the last frame's 3D scene (benchmarks).
  int sceneDrawCalls() const { return scene_.lastDrawCalls(); }
  /// What the scene is drawn with now.
  Quality quality() const { return scene_.quality(); }
  QualityKnobs knobs() const { return scene_.knobs(); }

 private:
  void onTrace(std::string_view kind, std::string_view text);
  void syncScreenSize(Engine& engine);
  /// The device's quality settings as the game has them now (the ad manager's start-up step).
  void syncDeviceLimits(Engine& engine);
  /// The quality kept in the store, unless the command line's holds.
  void applyKeptQuality(Engine& engine);
  /// Window-wide keys (F11: fullscreen); the rest goes to the game.
  void handleWindowKey(const SDL_Event& e);
  void draw(Engine& engine);
  /// The swap present() left for the next frame, if any.
  void showLastFrame();

  Window& window_;
  SceneRenderer scene_;
  SceneEffects effects_;
  CardPictures pictures_;
  WidgetPainter painter_;
  Overlays overlays_;
  HudGauges hud_;
  WidgetMotion motion_;
  Controls controls_;
  std::unique_ptr<SoundOutput> sound_;
  Engine* attached_ = nullptr;
  Layout eventLayout_, drawLayout_;  // kept from frame to frame for their room
  Vec2 deviceSize_{0, 0};  // what the device last said, to notice the game asking for a size
  bool closed_ = false;
  bool inPlay_ = false;    // the last drawing was a frame of play
  bool swapDue_ = false;   // a drawn frame waits for its swap
  bool qualityFromStore_;  // false while the command line's quality holds
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace curbside::render
