/*
 * Draws what lies over the game: banner boxes, short notices and a full-screen page for a
 * simulated ad. Notices from onTrace() and tellPlayer() share one list, which drawScreen() prunes
 * by time and stacks clear of the controls. fullScreenAdShowing() describes the current ad as
 * text, from which drawFullScreenAd() tells both its kind and whether it has changed; the player's
 * choice goes back to the simulator through finishShowing(). All `now` values must come from one
 * clock, in seconds.
 */
#include "render/overlays.h"

#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "services/services.h"
#include "services/sim/display_network_sim.h"
#include "services/sim/video_network_sim.h"

namespace curbside::render {

namespace {

constexpr double kNoticeSeconds = 4;
constexpr double kPlayerNoticeSeconds = 8;  // the player must have time to read what went wrong
constexpr double kWatchSeconds = 3;         // "watch to the end" plays this long before it counts

// Null when the display ad service is of another type or absent, so callers test the result. The
// const_cast is there because services() is handed a non-const Engine.
DisplayNetworkSim* displaySim(const Engine& e) {
  return dynamic_cast<DisplayNetworkSim*>(services(const_cast<Engine&>(e)).displayAds.get());
}
VideoNetworkSim* videoSim(const Engine& e) {
  return dynamic_cast<VideoNetworkSim*>(services(const_cast<Engine&>(e)).videoAds.get());
}

ImU32 rgba(float r, float g, float b, float a) {
  return ImGui::ColorConvertFloat4ToU32({r, g, b, a});
}

}  // namespace

void makeAdsInteractive(Engine& engine) {
  if (DisplayNetworkSim* d = displaySim(engine)) d->setInteractive(true);
  if (VideoNetworkSim* v = videoSim(engine)) v->setInteractive(true);
}

// A display ad wins over a video if both are showing. drawFullScreenAd() reads the start of this
// text to tell the kinds apart, so the wording here and the checks there must change together.
std::string fullScreenAdShowing(const Engine& engine) {
  if (DisplayNetworkSim* d = displaySim(engine))
    if (auto s = d->showing()) return fmt::format("{} {}", adKindName(s->kind), s->unitId);
  if (VideoNetworkSim* v = videoSim(engine))
    if (auto p = v->showing()) return "video " + *p;
  return {};
}

// Kinds other than these three leave no notice.
void Overlays::onTrace(std::string_view kind, std::string_view text, double now) {
  std::string line;
  if (kind == "open")
    line = fmt::format("Store page: {}  (a phone would open it)", text);
  else if (kind == "share")
    line = fmt::format("Share sheet: {}", text);
  else if (kind == "vibrate")
    line = "Bzz! (the phone vibrates)";
  else
    return;
  notices_.push_back({std::move(line), now + kNoticeSeconds});
}

void Overlays::tellPlayer(std::string text, double now) {
  notices_.push_back({std::move(text), now + kPlayerNoticeSeconds});
}

void Overlays::reset() {
  notices_.clear();
  adOnScreen_.clear();
  // Negative means that no watch is running; 0 could be a real start time.
  watchStarted_ = -1;
}

// Finds a place for the whole stack and then returns the one notice asked for, so calls with the
// same layout and count agree on the stack's position. count must be at least 1, since count - 1
// is unsigned.
PixelRect noticeRect(const Layout& layout, size_t fromNewest, size_t count) {
  const float s = layout.scale;
  const PixelRect& area = layout.clear;
  const float w = std::min(880 * s, area.w - 40 * s), h = 52 * s, gap = 8 * s;
  // Only buttons, sliders and the steering control are kept clear; a notice may cover other
  // widgets.
  auto coversControl = [&](const PixelRect& r) {
    if (layout.steeringControl && r.overlaps(*layout.steeringControl)) return true;
    for (const LayoutEntry& e : layout.entries) {
      const Widget* w = e.widget.get();
      if ((dynamic_cast<const Button*>(w) || dynamic_cast<const Slider*>(w)) && r.overlaps(e.rect))
        return true;
    }
    return false;
  };
  // Below the middle of the screen, moved up or down as little as clears every control.
  const float x = area.x + (area.w - w) / 2;
  // At scale 1 a notice takes 52 and its gap 8, so three notices give a stack of 120: with the
  // newest at y = 600 the others stand at 540 and 480.
  const float stack = (h + gap) * static_cast<float>(count - 1);
  const float mine = (h + gap) * static_cast<float>(fromNewest);
  auto fits = [&](float newestY) {
    if (newestY - stack < area.y || newestY + h > area.bottom()) return false;
    for (size_t i = 0; i < count; ++i)
      if (coversControl({x, newestY - (h + gap) * static_cast<float>(i), w, h})) return false;
    return true;
  };
  const float preferred = area.y + area.h * 0.62f;
  // Tries the preferred height, then 8 below, 8 above, 16 below and so on at scale 1, so the first
  // fit is the nearest and a tie goes to the lower place. The scale must be above 0 for the steps
  // to advance.
  for (float shift = 0; shift < area.h; shift += gap)
    for (float y : {preferred + shift, preferred - shift})
      if (fits(y)) return {x, y - mine, w, h};
  return {x, preferred - mine, w, h};  // no room anywhere: where it always stood
}

void Overlays::drawScreen(ImDrawList& under, ImDrawList& over, const Layout& layout, double now) {
  const float s = layout.scale;
  for (const ScreenBanner& b : layout.banners) {
    if (!b.visible) continue;
    const PixelRect& r = b.rect;
    under.AddRectFilled({r.x, r.y}, {r.x + r.w, r.y + r.h}, rgba(0.97f, 0.97f, 0.92f, 0.96f));
    under.AddRect({r.x, r.y}, {r.x + r.w, r.y + r.h}, rgba(0.2f, 0.2f, 0.2f, 1), 0, 0, 2);
    // Dividing by the scale gives the size in layout units: a banner 640 pixels wide at scale 2
    // reads 320.
    const std::string label =
        fmt::format("AD  {} {}x{}", b.kind == AdKind::Rect ? "rectangle" : "banner",
                    static_cast<int>(std::lround(r.w / s)), static_cast<int>(std::lround(r.h / s)));
    painter_.centredText(under, r, label, std::min(18 * s, r.h * 0.45f), {0.15f, 0.15f, 0.2f, 1},
                         false);
  }

  // Expired notices go before the layout, because the number left decides how tall the stack is.
  std::erase_if(notices_, [&](const Notice& n) { return n.until <= now; });
  // Newest lowest, clear of every control.
  size_t i = 0;
  // New notices are appended, so walking backwards gives the newest index 0, the lowest place.
  for (auto it = notices_.rbegin(); it != notices_.rend(); ++it, ++i) {
    const PixelRect r = noticeRect(layout, i, notices_.size());
    over.AddRectFilled({r.x, r.y}, {r.x + r.w, r.y + r.h}, rgba(0.05f, 0.05f, 0.08f, 0.88f), 8 * s);
    painter_.centredText(over, {r.x + 10 * s, r.y, r.w - 20 * s, r.h}, it->text, 20 * s,
                         {1, 0.92f, 0.6f, 1}, false);
  }
}

// Returns true if an ad was showing when the call began, even in the frame that finishes it.
bool Overlays::drawFullScreenAd(Engine& engine, const Layout& layout, double now) {
  const std::string showing = fullScreenAdShowing(engine);
  // A different ad, or none, cancels a running watch, so its time cannot count towards the next
  // ad. finish() clears it too, as two ads in a row may have the same text.
  if (showing != adOnScreen_) watchStarted_ = -1;
  adOnScreen_ = showing;
  if (showing.empty()) return false;

  const bool video = showing.rfind("video ", 0) == 0;
  const bool rewarded = showing.rfind("rewarded", 0) == 0 || video;
  auto finish = [&](PlayerAction a) {
    if (video) {
      if (VideoNetworkSim* v = videoSim(engine)) v->finishShowing(a);
    } else if (DisplayNetworkSim* d = displaySim(engine)) {
      d->finishShowing(a);
    }
    watchStarted_ = -1;
  };
  // Checked before the window and styles are pushed, so that returning here leaves nothing open in
  // ImGui.
  if (watchStarted_ >= 0 && now - watchStarted_ >= kWatchSeconds) {
    finish(PlayerAction::Watch);
    return true;
  }

  const float s = layout.scale;
  const Vec2 screen = layout.screen;
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize({screen.x, screen.y});
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.04f, 0.05f, 0.08f, 0.98f));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::Begin("Advertisement", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav);
  ImDrawList& d = *ImGui::GetWindowDrawList();
  const PixelRect card{screen.x / 2 - 420 * s, 90 * s, 840 * s, 400 * s};
  d.AddRectFilledMultiColor({card.x, card.y}, {card.x + card.w, card.y + card.h},
                            rgba(0.95f, 0.45f, 0.2f, 1), rgba(0.85f, 0.2f, 0.5f, 1),
                            rgba(0.3f, 0.2f, 0.7f, 1), rgba(0.2f, 0.55f, 0.9f, 1));
  painter_.centredText(d, {card.x, card.y + 40 * s, card.w, 90 * s}, "ADVERTISEMENT", 60 * s,
                       {1, 1, 1, 1});
  const std::string what = video ? "Video ad" : rewarded ? "Rewarded ad" : "Interstitial ad";
  painter_.centredText(d, {card.x, card.y + 150 * s, card.w, 50 * s}, what, 34 * s, {1, 1, 1, 1});
  painter_.centredText(d, {card.x, card.y + 210 * s, card.w, 40 * s}, showing, 22 * s,
                       {1, 1, 1, 0.8f});
  if (rewarded)
    painter_.centredText(d, {card.x, card.y + 280 * s, card.w, 40 * s},
                         "Watch it to the end to earn the reward", 24 * s, {1, 1, 0.8f, 1});
  if (watchStarted_ >= 0) {
    // Stays below 1, because a finished watch has returned above. After 1.2 s it is 0.4: the bar
    // is 40% full and 1.8 s rounds up to "Ends in 2 s".
    const float t = static_cast<float>((now - watchStarted_) / kWatchSeconds);
    const PixelRect bar{card.x, card.y + card.h + 20 * s, card.w, 14 * s};
    d.AddRectFilled({bar.x, bar.y}, {bar.x + bar.w, bar.y + bar.h}, rgba(1, 1, 1, 0.2f), 7 * s);
    d.AddRectFilled({bar.x, bar.y}, {bar.x + bar.w * t, bar.y + bar.h}, rgba(1, 1, 1, 0.9f), 7 * s);
    const int left = static_cast<int>(std::ceil(kWatchSeconds * (1 - t)));
    painter_.centredText(d, {bar.x, bar.y + 22 * s, bar.w, 30 * s},
                         fmt::format("Ends in {} s", left), 22 * s, {1, 1, 1, 0.9f});
  }

  ImGui::SetWindowFontScale(24 * s / ImGui::GetFont()->FontSize);  // labels about 24 px tall
  const ImVec2 size{250 * s, 64 * s};
  const float gap = 30 * s;
  // Starts half the row's width left of the centre: at scale 1 three buttons of 250 and two gaps
  // of 30 make 810, and 1.5 * 250 + 30 is 405.
  ImGui::SetCursorScreenPos({screen.x / 2 - size.x * 1.5f - gap, screen.y - 150 * s});
  // A press ends the ad at once, but the rest of the page is still submitted so that End() and the
  // pops match their openings.
  if (ImGui::Button("Close", size)) finish(PlayerAction::Close);
  ImGui::SameLine(0, gap);
  if (ImGui::Button("Skip", size)) finish(PlayerAction::Skip);
  ImGui::SameLine(0, gap);
  // While the countdown runs this button is off, so another press cannot restart it; Close and
  // Skip stay usable.
  ImGui::BeginDisabled(watchStarted_ >= 0);
  if (ImGui::Button("Watch to the end", size)) watchStarted_ = now;
  ImGui::EndDisabled();
  ImGui::End();
  ImGui::PopStyleVar();
  ImGui::PopStyleColor();
  return true;
}

}  // namespace curbside::render
