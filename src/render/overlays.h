// What the window shows beside the game's own widgets:
// - the display network's banners as labelled boxes where the network placed them;
// - the full-screen ad being shown (either network) as an ImGui window the player closes,
//   skips or watches to the end; the network then reports what the player did;
// - short notices for what would leave the game on a phone: a store page, a share sheet;
// - what the game tells the player (progress that could not be saved), a little longer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "render/widget_painter.h"

struct ImDrawList;

namespace curbside::render {

/// Makes the simulated networks wait for the player instead of their simulated player.
void makeAdsInteractive(Engine& engine);

/// The full-screen ad on screen, as "KIND unit" or "video placement"; empty when none.
std::string fullScreenAdShowing(const Engine& engine);

/// Where the notice `fromNewest` places above the newest of a stack of `count` sits: the
/// stack below the middle of the clear area, moved up or down as little as keeps it off
/// every button, slider and steering control.
PixelRect noticeRect(const Layout& layout, size_t fromNewest, size_t count);

class Overlays {
 public:
  explicit Overlays(const WidgetPainter& painter) : painter_(painter) {}

  /// A trace line of the game: store pages, shares and vibrations become notices.
  void onTrace(std::string_view kind, std::string_view text, double now);
  /// A notice the game tells the player (Engine::tellPlayer).
  void tellPlayer(std::string text, double now);
  /// Banners under `under`; notices on `over`.
  void drawScreen(ImDrawList& under, ImDrawList& over, const Layout& layout, double now);
  /// The full-screen ad window with its buttons (an ImGui window, so inside a frame).
  /// Ends the ad through its network once the player chose. True while one is up.
  bool drawFullScreenAd(Engine& engine, const Layout& layout, double now);
  /// A new engine: its ads and notices start afresh.
  void reset();

 private:
  struct Notice {
    std::string text;
    double until;
  };
  const WidgetPainter& painter_;
  std::vector<Notice> notices_;
  std::string adOnScreen_;
  double watchStarted_ = -1;
};

}  // namespace curbside::render
