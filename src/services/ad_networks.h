// The two ad networks as the ad manager sees them: a display network (banners,
// interstitials, rewarded ads, each addressed by an ad unit id) and a video network
// (a game id and placements). A real network's client would implement these; the game
// ships simulated ones (display_network_sim.h, video_network_sim.h).
//
// Threads: every call is made on the main loop. Notifications arrive on a thread of the
// network's own and must be brought onto the main loop before anything game-side is touched.
#pragma once

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

namespace curbside {

/// Banner screen positions, numbered as the display network numbers them.
enum class AdPosition { Top = 0, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

inline constexpr std::string_view kAdPositionNames[] = {
    "top", "bottom", "top-left", "top-right", "bottom-left", "bottom-right", "center"};
/// "top", "bottom", "top-left"...: the trace's words for a banner's place on screen.
inline std::string_view adPositionName(AdPosition position) {
  const auto i = static_cast<size_t>(position);
  return i < std::size(kAdPositionNames) ? kAdPositionNames[i] : "unknown";
}

/// The game's five display slots. The network uses the slot to label an ad (the simulated
/// network keys its behaviour on it); banners are told apart by their size.
enum class AdKind { Banner, Rect, Interstitial, Splash, Rewarded };

inline constexpr std::string_view kAdKindNames[] = {"banner", "rect", "interstitial", "splash",
                                                    "rewarded"};
/// "banner", "rect", "interstitial", "splash", "rewarded": the trace's and the runner's words.
inline std::string_view adKindName(AdKind kind) { return kAdKindNames[static_cast<int>(kind)]; }
/// Reads an ad kind name; false when it is none.
inline bool parseAdKind(std::string_view name, AdKind& out) {
  for (int i = 0; i < 5; ++i)
    if (kAdKindNames[i] == name) return out = static_cast<AdKind>(i), true;
  return false;
}

/// The display network's published test identifiers, for debug builds: test ads that fill
/// reliably and pay nobody.
namespace display_test_ids {
inline constexpr const char* kAppId = "test-app-id";
inline constexpr const char* kBannerUnit = "test-banner-unit";
inline constexpr const char* kInterstitialUnit = "test-interstitial-unit";
inline constexpr const char* kRewardedUnit = "test-rewarded-unit";
}  // namespace display_test_ids

/// Banner sizes, in density-independent pixels.
struct AdSize {
  int width = 0;
  int height = 0;
  bool operator==(const AdSize&) const = default;
};
inline constexpr AdSize kStandardBanner{320, 50};
inline constexpr AdSize kMediumRectangle{300, 250};

/// Targeting of one load; the game sets nothing on it.
struct AdRequest {};
class AdRequestBuilder {
 public:
  AdRequest build() const { return {}; }
};

struct AdError {
  int code = 0;
  std::string message;
};

struct AdReward {
  std::string type;
  double amount = 0;
};

/// Result of the display network's initialisation.
struct AdInitStatus {
  bool ready = false;
  std::string description;
};

// ---------------------------------------------------------------- display network

/// Notifications of a banner view. Set them before the first load.
struct BannerEvents {
  std::function<void()> loaded;
  std::function<void(const AdError&)> failedToLoad;
};

/// A banner on screen. It becomes visible when its content arrives unless it has been
/// hidden since it was created; once hidden it stays so until shown.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void subscribe(BannerEvents events) = 0;
  virtual void loadAd(const AdRequest& request) = 0;
  virtual void hide() = 0;
  virtual void show() = 0;
  virtual void setPosition(AdPosition position) = 0;
  /// Removes it from screen for good; no notification follows.
  virtual void destroy() = 0;
};

/// Notifications of an interstitial or a rewarded ad. Unset ones are not delivered.
struct FullScreenEvents {
  std::function<void()> loaded;
  std::function<void(const AdError&)> failedToLoad;
  std::function<void(const AdError&)> failedToShow;
  /// A rewarded ad was watched far enough to pay: the only signal on which it pays.
  std::function<void(const AdReward&)> earnedReward;
  /// The ad was dismissed.
  std::function<void()> closed;
};

/// An interstitial or a rewarded ad: loaded once, shown once.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  virtual void subscribe(FullScreenEvents events) = 0;
  virtual void loadAd(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
  /// Releases it; no notification follows. A dropped handle is not destroyed.
  virtual void destroy() = 0;
};

class DisplayAdNetwork {
 public:
  virtual ~DisplayAdNetwork() = default;
  /// Starts the network; `done` runs on the network's thread when it is ready or has failed.
  virtual void initialize(std::function<void(const AdInitStatus&)> done) = 0;
  virtual std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size,
                                                   AdPosition position) = 0;
  /// `kind` is Interstitial or Splash.
  virtual std::shared_ptr<FullScreenAd> createInterstitial(const std::string& unitId,
                                                           AdKind kind) = 0;
  virtual std::shared_ptr<FullScreenAd> createRewarded(const std::string& unitId) = 0;
  /// Blocks until every notification due by the engine clock's present reading has been
  /// handed over. Simulated networks need it so headless runs repeat; real ones do nothing.
  virtual void settle() {}
};

// ---------------------------------------------------------------- video network

/// How a video show ended.
enum class VideoCompletionState { Skipped = 0, Completed = 1, Unknown = 2 };

/// Receives the video network's notifications, on the network's thread. Errors are an
/// error name and a message.
class VideoAdListener {
 public:
  virtual ~VideoAdListener() = default;
  virtual void onInitializationComplete() = 0;
  virtual void onInitializationFailed(const std::string& error, const std::string& message) = 0;
  virtual void onAdLoaded(const std::string& placementId) = 0;
  virtual void onFailedToLoad(const std::string& placementId, const std::string& error,
                              const std::string& message) = 0;
  virtual void onShowFailure(const std::string& placementId, const std::string& error,
                             const std::string& message) = 0;
  virtual void onShowStart(const std::string& placementId) = 0;
  virtual void onShowClick(const std::string& placementId) = 0;
  virtual void onShowComplete(const std::string& placementId, VideoCompletionState state) = 0;
};

class VideoAdNetwork {
 public:
  virtual ~VideoAdNetwork() = default;
  virtual void initialize(const std::string& gameId, bool testMode,
                          std::shared_ptr<VideoAdListener> listener) = 0;
  virtual bool isInitialized() const = 0;
  virtual void load(const std::string& placementId, std::shared_ptr<VideoAdListener> listener) = 0;
  virtual void show(const std::string& placementId, std::shared_ptr<VideoAdListener> listener) = 0;
  /// As DisplayAdNetwork::settle.
  virtual void settle() {}
};

}  // namespace curbside
