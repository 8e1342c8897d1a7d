#include "render/front_end.h"

#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

namespace curbside::render {

FrontEnd::FrontEnd(Window& window, Quality quality, std::string modelsDir, std::string soundFolder)
    : window_(window),
      scene_(quality, std::move(modelsDir)),
      painter_(window.font()),
      overlays_(painter_),
      hud_(painter_),
      sound_(std::make_unique<SoundOutput>(std::move(soundFolder))) {
  scene_.setWindowMultisampled(window.msaaSamples() > 0);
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
  motion_.reset();
  hud_.reset();
  makeAdsInteractive(engine);
  const Device& d = engine.device();
  deviceSize_ = {float(d.screenWidth), float(d.screenHeight)};
  auto previous = engine.trace;
  engine.trace = [this, previous](std::string_view kind, std::string_view text) {
    if (previous) previous(kind, text);
    onTrace(kind, text);
  };
}

void FrontEnd::onTrace(std::string_view kind, std::string_view text) {
  if (kind == "sound") sound_->onSoundTrace(text);
  overlays_.onTrace(kind, text, now());
}

void FrontEnd::syncScreenSize(Engine& engine) {
  Device& d = engine.device();
  const Vec2 asked{float(d.screenWidth), float(d.screenHeight)};
  // The game set a resolution (the low-memory quality step): the window takes it.
  if (asked != deviceSize_ && asked.x > 0 && asked.y > 0)
    window_.resize(d.screenWidth, d.screenHeight);
  const Vec2 size = window_.size();
  d.screenWidth = static_cast<int>(size.x);
  d.screenHeight = static_cast<int>(size.y);
  deviceSize_ = size;
}

void FrontEnd::frame(Engine& engine, float realDt) {
  if (attached_ != &engine) attach(engine);
  const Layout before = layoutWidgets(engine, window_.size(), now());
  const bool adUp = !fullScreenAdShowing(engine).empty();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    ImGui_ImplSDL2_ProcessEvent(&e);
    if (e.type == SDL_QUIT) closed_ = true;
    controls_.handle(e, engine, before, adUp);
  }
  controls_.beginFrame(engine, realDt, before);
  syncScreenSize(engine);
  engine.frame(realDt);
  sound_->update(engine);
  draw(engine);
}

void FrontEnd::show(Engine& engine) {
  if (attached_ != &engine) attach(engine);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    ImGui_ImplSDL2_ProcessEvent(&e);
    if (e.type == SDL_QUIT) closed_ = true;
  }
  syncScreenSize(engine);
  sound_->update(engine);
  draw(engine);
}

void FrontEnd::draw(Engine& engine) {
  const Vec2 size = window_.size();
  window_.beginUi();
  pictures_.update(engine, scene_);
  scene_.draw(engine, static_cast<int>(size.x), static_cast<int>(size.y));
  const double t = now();
  for (std::string& text : engine.takePlayerNotices()) overlays_.tellPlayer(std::move(text), t);
  Layout layout = layoutWidgets(engine, size, t);
  const ImVec2 mouse = ImGui::GetIO().MousePos;
  const Button* hovered = hitTest(layout, {mouse.x, mouse.y}).button.get();
  motion_.apply(layout, t);
  ImDrawList& under = *ImGui::GetBackgroundDrawList();
  // The gauges and the steering control first, so a panel covers and dims them as the HUD.
  hud_.draw(engine, under, layout, t);
  controls_.steering().draw(engine, under, layout);
  painter_.paint(under, layout, hovered);
  overlays_.drawScreen(under, *ImGui::GetForegroundDrawList(), layout, t);
  overlays_.drawFullScreenAd(engine, layout, t);
  window_.endUi();
}

bool FrontEnd::screenshot(const std::string& path) const {
  int w = 0, h = 0;
  const auto pixels = window_.readPixels(w, h);
  return savePng(path, pixels, w, h);
}

}  // namespace curbside::render
