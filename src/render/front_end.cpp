/*
 * Joins the window, scene, sound and controls to one engine and fixes the order in which they run.
 * frame() and show() both attach an engine they have not met, bring the device's size and limits
 * into line and end in draw(), but only frame() steps the game. Widgets are laid out twice in a
 * frame of play: once for the events to hit, and again after the step for drawing. inPlay_ and
 * swapDue_ carry over to present() and the next draw() to settle when the picture is swapped in.
 */
#include "render/front_end.h"

#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <string_view>
#include <utility>

#include "storage/pref_keys.h"

namespace curbside::render {

// Without a quality the scene starts at High, and attach() then applies the stored one. painter_
// must stay declared before overlays_ and hud_, which are built from it.
FrontEnd::FrontEnd(Window& window, std::optional<Quality> quality, std::string modelsDir,
                   std::string soundFolder)
    : window_(window),
      scene_(quality.value_or(Quality::High), std::move(modelsDir)),
      effects_(quality.value_or(Quality::High)),
      painter_(window.font()),
      overlays_(painter_),
      hud_(painter_),
      sound_(std::make_unique<SoundOutput>(std::move(soundFolder))),
      qualityFromStore_(!quality) {
  scene_.setWindowMultisampled(window.msaaSamples() > 0);
  scene_.setEffects(&effects_);
  painter_.setPictureSource([this](const std::string& name) { return pictures_.texture(name); });
}

FrontEnd::~FrontEnd() = default;

double FrontEnd::now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void FrontEnd::attach(Engine& engine) {
  attached_ = &engine;
  controls_.reset();
  sound_->reset();
  overlays_.reset();
  effects_.reset();
  motion_.reset();
  hud_.reset();
  makeAdsInteractive(engine);
  const Device& d = engine.device();
  // Starting from the device's own size means the first syncScreenSize() sees no request from the
  // game, and the device takes the window's size instead.
  deviceSize_ = {float(d.screenWidth), float(d.screenHeight)};
  applyKeptQuality(engine);
  auto previous = engine.trace;
  // An earlier trace handler is kept and called first. Attaching the same engine twice in a row
  // would wrap this handler in itself and handle each trace twice, hence the check in frame() and
  // show(). The handler holds `this`, so the engine must not trace after the front end is gone.
  engine.trace = [this, previous](std::string_view kind, std::string_view text) {
    if (previous) previous(kind, text);
    onTrace(kind, text);
  };
}

void FrontEnd::onTrace(std::string_view kind, std::string_view text) {
  if (kind == "sound") sound_->onSoundTrace(text);
  // The player chose a quality in a settings panel: it now rules, whatever the command line.
  const std::string_view key = keys::kGraphicsQuality;
  // The '=' has to follow the key directly, so a longer key that merely begins the same way does
  // not match.
  if (kind == "pref" && text.starts_with(key) && text.substr(key.size()).starts_with('=')) {
    qualityFromStore_ = true;
    if (attached_) applyKeptQuality(*attached_);
  }
  overlays_.onTrace(kind, text, now());
  effects_.onTrace(kind, text);
}

void FrontEnd::syncScreenSize(Engine& engine) {
  Device& d = engine.device();
  // A difference from deviceSize_ can only come from the game. If it was 1280x720 and the device
  // now says 960x540, the window is resized; if the player drags the window instead, the two still
  // agree and the device follows the window.
  const Vec2 asked{float(d.screenWidth), float(d.screenHeight)};
  // The game set a resolution (the low-memory quality step): the window takes it.
  if (asked != deviceSize_ && asked.x > 0 && asked.y > 0)
    window_.resize(d.screenWidth, d.screenHeight);
  // Read back after the resize, as the window may not end up at the size asked for. Storing the
  // result keeps it from looking like a new request next frame.
  const Vec2 size = window_.size();
  d.screenWidth = static_cast<int>(size.x);
  d.screenHeight = static_cast<int>(size.y);
  deviceSize_ = size;
}

void FrontEnd::syncDeviceLimits(Engine& engine) {
  const Device& d = engine.device();
  const DeviceLimits limits{d.masterTextureLimit, d.pixelLightCount};
  if (limits != scene_.deviceLimits()) scene_.setDeviceLimits(limits);
}

void FrontEnd::applyKeptQuality(Engine& engine) {
  if (!qualityFromStore_) return;
  // A missing entry counts as 1, and every value but 0 means High.
  const Quality kept =
      engine.prefs().GetInt(keys::kGraphicsQuality, 1) == 0 ? Quality::Low : Quality::High;
  if (kept == scene_.quality()) return;
  scene_.setQuality(kept);
  effects_.setQuality(kept);
}

void FrontEnd::handleWindowKey(const SDL_Event& e) {
  // Key repeats are ignored, or holding F11 would flip the window back and forth.
  if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
    window_.setFullscreen(!window_.fullscreen());
}

void FrontEnd::frame(Engine& engine, float realDt) {
  if (attached_ != &engine) attach(engine);
  layoutWidgets(engine, window_.size(), now(), eventLayout_);
  const Layout& before = eventLayout_;
  // Taken once before the events, so all of this frame's input is judged by the same answer.
  const bool adUp = !fullScreenAdShowing(engine).empty();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    ImGui_ImplSDL2_ProcessEvent(&e);
    if (e.type == SDL_QUIT) closed_ = true;
    handleWindowKey(e);
    controls_.handle(e, engine, before, adUp);
  }
  // Runs after the last event and before the engine's step, so the step sees this frame's input.
  controls_.beginFrame(engine, realDt, before);
  syncScreenSize(engine);
  syncDeviceLimits(engine);
  engine.frame(realDt);
  // Effects and sound follow the step, so both work from the state about to be drawn.
  effects_.update(engine, realDt);
  sound_->update(engine);
  inPlay_ = true;
  draw(engine);
}

void FrontEnd::show(Engine& engine) {
  if (attached_ != &engine) attach(engine);
  // The queue is still drained so the window stays responsive and can be closed, but the controls
  // get nothing.
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    ImGui_ImplSDL2_ProcessEvent(&e);
    if (e.type == SDL_QUIT) closed_ = true;
    handleWindowKey(e);
  }
  syncScreenSize(engine);
  syncDeviceLimits(engine);
  sound_->update(engine);
  inPlay_ = false;
  draw(engine);
}

void FrontEnd::draw(Engine& engine) {
  const Vec2 size = window_.size();
  window_.beginUi();
  pictures_.update(engine, scene_);
  const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
  scene_.drawScene(engine, width, height, [this] { showLastFrame(); });
  const double t = now();
  for (std::string& text : engine.takePlayerNotices()) overlays_.tellPlayer(std::move(text), t);
  // The step may have moved, added or removed widgets since eventLayout_ was made.
  layoutWidgets(engine, size, t, drawLayout_);
  Layout& layout = drawLayout_;
  const ImVec2 mouse = ImGui::GetIO().MousePos;
  // Hover is tested before motion_ touches the layout, so it goes by where a widget rests and not
  // by its animation.
  const Button* hovered = hitTest(layout, {mouse.x, mouse.y}).button.get();
  motion_.apply(layout, t);
  ImDrawList& under = *ImGui::GetBackgroundDrawList();
  // The gauges and the steering control first, so a panel covers and dims them as the HUD.
  hud_.draw(engine, under, layout, t);
  controls_.steering().draw(engine, under, layout);
  painter_.paint(under, layout, hovered);
  overlays_.drawScreen(under, *ImGui::GetForegroundDrawList(), layout, t);
  overlays_.drawFullScreenAd(engine, layout, t);
  // The widgets' lists are made while the scene is shaded; then the picture and they go in.
  window_.closeUi();
  // The scene must reach the window before the widgets are drawn, or it would cover them.
  scene_.putInWindow(width, height);
  window_.drawUi();
}

void FrontEnd::present() {
  if (!inPlay_) return window_.swap();
  // Hands the GL commands over now, so drawing can go on while the swap waits.
  window_.flush();
  swapDue_ = true;
}

void FrontEnd::showLastFrame() {
  // Clearing the flag as it is read gives one swap per waiting frame. On the first frame nothing
  // waits, so no empty picture is shown.
  if (std::exchange(swapDue_, false)) window_.swap();
}

bool FrontEnd::screenshot(const std::string& path) const {
  int w = 0, h = 0;
  const auto pixels = window_.readPixels(w, h);
  return savePng(path, pixels, w, h);
}

}  // namespace curbside::render
