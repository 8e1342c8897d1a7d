/*
 * Answers text questions from the page's JavaScript about the running game. The exported function
 * passes the question to a dispatcher, which reads the engine of the game registered through
 * inspectGame and returns plain text or a small JSON object. Until a game is registered and
 * launched, every question gets an error.
 */
#include "app/web/page_inspection.h"

#include <emscripten.h>
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <variant>

#include "app/play_window.h"
#include "app/runner.h"
#include "engine/ui/widgets.h"
#include "render/overlays.h"
#include "render/widget_layout.h"
#include "render/window.h"

namespace curbside::web {

namespace {

// Not owned here; it must be reset to null before the game it points to goes away.
WindowPlay* gPlay = nullptr;

std::string widgetAnswer(Engine& engine, Vec2 screen, std::string_view path) {
  const GameObject* object = engine.findPath(path);
  if (!object) return fmt::format(R"({{"error":"no object {}"}})", path);
  // The layout is computed anew for each question, at the current window size.
  for (const render::LayoutEntry& entry : render::layoutWidgets(engine, screen, 0).entries) {
    if (entry.object.get() != object) continue;
    const render::PixelRect& r = entry.rect;
    const Button* button = object->get<Button>();
    return fmt::format(R"({{"active":true,"x":{},"y":{},"w":{},"h":{},"held":{}}})", r.x, r.y, r.w,
                       r.h, button && button->held());
  }
  return R"({"active":false})";
}

std::string prefAnswer(Engine& engine, std::string_view key) {
  const std::optional<PrefValue> value = engine.prefs().backend().read(key);
  // A stored empty string gives the same answer as a missing key.
  if (!value) return "";
  return std::visit([](auto v) { return fmt::format("{}", v); }, *value);
}

std::string answer(std::string_view question) {
  // This comes first because every question below needs the engine.
  if (!gPlay || !gPlay->runner().launched()) return R"({"error":"the game is not running"})";
  Engine& engine = gPlay->runner().game().engine();
  if (question == "scene") return engine.activeSceneName();
  if (question.starts_with("widget "))
    return widgetAnswer(engine, gPlay->window().size(), question.substr(7));
  if (question.starts_with("pref ")) return prefAnswer(engine, question.substr(5));
  if (question == "ad") return render::fullScreenAdShowing(engine);
  return fmt::format(R"({{"error":"no question '{}'"}})", question);
}

}  // namespace

void inspectGame(WindowPlay* play) { gPlay = play; }

extern "C" EMSCRIPTEN_KEEPALIVE const char* curbside_web_inspect(const char* question) {
  // Static, so the returned pointer stays valid until the next question replaces the text.
  static std::string text;
  text = answer(question ? question : "");
  return text.c_str();
}

}  // namespace curbside::web
