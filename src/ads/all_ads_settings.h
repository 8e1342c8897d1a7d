// The ad manager: the one long-lived object through which the game requests, shows and
// hides its ads over the two networks, dispatches rewards and sends analytics events.
//
// Threads: the networks and the analytics service notify on threads of their own. Those
// notifications wait in the manager's mailbox; each frame the manager lets the networks
// settle (everything due on the engine's real clock has been handed over), then queues
// the waiting handlers onto the main loop (Engine::post), where they run one at a time.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/component.h"
#include "services/ad_networks.h"
#include "services/analytics.h"

namespace curbside {

struct AdMailbox;

class AllAdsSettings : public Component {
  CURBSIDE_COMPONENT(AllAdsSettings)
 public:
  AllAdsSettings();
  ~AllAdsSettings() override;

  /// The registered ad manager of the current run, or null before one is created.
  static AllAdsSettings* Instance();
  /// Run-wide: the splash interstitial has been offered (the main menu's splash step). Kept
  /// in the current engine's run, so each launch starts with it down.
  static bool& isInterstitalonceShown();

  // Fields, in the scene editor's order.
  bool interstitialVideoNetBool = false;
  bool rewardedVideoNetBool = false;
  bool isShowLogs = true;
  bool isTestAds = false;
  /// The analytics dependency status; 7 (unavailable, other) until the check completes.
  /// Written by the check's continuation, off the main loop.
  DependencyStatus dependencyStatus() const;
  std::shared_ptr<BannerView> bannerView;
  std::shared_ptr<BannerView> RectBannerView;
  std::shared_ptr<FullScreenAd> interstitial;
  std::shared_ptr<FullScreenAd> interstitialSplash;
  std::shared_ptr<FullScreenAd> rewardedAd;
  std::string appId;
  std::string BannerAdUnitId;
  std::string RectBannerAdUnitId;
  std::string interstitialAdUnitId;
  std::string interstitialAdUnitIdSplash;
  std::string rewardedAdUnitId;
  std::string videoNetGameId;
  std::string VIDEO_PLACEMENT;
  std::string REWARDED_VIDEO_PLACEMENT;
  AdPosition bannerAdPosition = AdPosition::Top;
  AdPosition RectBannerAdPosition = AdPosition::BottomLeft;
  bool isBannerAdLoaded = false;
  bool isRectBannerAdLoaded = false;
  bool requestingLoadingAdsOnce = false;
  bool requestingMainMenuAdsOnce = false;

  // Operations called by the screens.
  void initMainMenuADs();
  void ShowBannerAd(AdPosition position);
  void HideBannerAd();
  void ShowRectBannerAd(AdPosition position);
  void HideRectBannerAd();
  void ShowInterstitialAd2();
  void ShowSplashInterstitialAd();
  void ShowVideoNetThanDisplayRewardedVideo();
  void ShowInterstitialThanVideoNetAd();
  void ShowVideoNetThanInterstitialAd();
  void ShowRewardedAd();
  void showBannerADf();
  void showRectangleADf();
  void LogEvent(const std::string& name);
  /// Pays every pending purpose flag to its owner (storage/reward_purposes.h).
  void GrantReward();

  // Display network notifications (on the main loop).
  void OnBannerAdLoaded();
  void OnBannerAdFailedToLoad(const AdError& error);
  void OnRectBannerAdLoaded();
  void OnRectBannerAdFailedToLoad(const AdError& error);
  void OnInterstitialAdLoaded();
  void OnInterstitialAdFailedToLoad(const AdError& error);
  void OnInterstitialAdClosed();
  void OnInterstitialAdLoadedSplash();
  void OnInterstitialAdFailedToLoadSplash(const AdError& error);
  void OnInterstitialAdClosedSplash();
  void onRewardedAdLoaded();
  void onRewardedAdFailedToShow(const AdError& error);
  void onUserEarnedReward(const AdReward& reward);
  void onRewardedAdClosed();

  // Video network notifications (on the main loop); the manager is the network's listener.
  void OnVideoNetInitComplete();
  void OnVideoNetInitFailed(const std::string& error, const std::string& message);
  void OnVideoNetAdLoaded(const std::string& placementId);
  void OnVideoNetFailedToLoad(const std::string& placementId, const std::string& error,
                              const std::string& message);
  void OnVideoNetShowFailure(const std::string& placementId, const std::string& error,
                             const std::string& message);
  void OnVideoNetShowStart(const std::string& placementId);
  void OnVideoNetShowClick(const std::string& placementId);
  void OnVideoNetShowComplete(const std::string& placementId, VideoCompletionState state);

  void reflect(Reflector& r) override;

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  void initLoadingADs();
  void RequestBannerAd(AdPosition position);
  void RequestRectBannerAd(AdPosition position);
  void RequestInterstitialAd2();
  void RequestSplashInterstitialAd();
  void RequestRewardedAd();
  AdRequest CreateAdRequest();
  /// Replaces `ad` with a fresh one from `make` (destroying the old one if asked) and
  /// loads it; a banner stays hidden. Nothing without a display network.
  template <class Ad, class Events, class Make>
  void request(std::shared_ptr<Ad>& ad, AdKind kind, bool destroyOld, Make&& make, Events events);
  void AnalyticsInitilization();

  void showBanner(BannerView* view, bool loaded, AdKind kind, AdPosition position);
  void hideBanner(BannerView* view, AdKind kind);
  /// Shows a loaded full-screen ad; false when there is none ready.
  bool showFullScreen(FullScreenAd* ad, AdKind kind);
  /// Where the banner or rect of that kind stands now.
  AdPosition& placeOf(AdKind kind) { return kind == AdKind::Rect ? rectAt_ : bannerAt_; }

  void applyStartupQuality();
  /// Loads a video placement with the manager as listener.
  void loadVideo(const std::string& placementId);
  void showVideo(const std::string& placementId);
  /// A `ad: NETWORK VERB WHAT` trace line for a call into a network.
  void traceCall(std::string_view call);
  /// A `ad: display VERB KIND [POSITION] [UNIT]` line: a banner's place on screen, and the
  /// unit id of the ad when it has one.
  void traceDisplayCall(std::string_view verb, AdKind kind);
  const std::string& unitIdOf(AdKind kind) const;
  /// A line of the switched log (isShowLogs).
  void showLog(std::string_view line);
  /// Wraps a handler so the network's thread only leaves it in the mailbox.
  template <class... A>
  std::function<void(const A&...)> relay(void (AllAdsSettings::*handler)(const A&...));
  // Reflection takes scalars: positions and completion states by number, errors by message.
  void ShowBannerAdAt(int position) { ShowBannerAd(static_cast<AdPosition>(position)); }
  void ShowRectBannerAdAt(int position) { ShowRectBannerAd(static_cast<AdPosition>(position)); }
  void RequestBannerAdAt(int position) { RequestBannerAd(static_cast<AdPosition>(position)); }
  void RequestRectBannerAdAt(int position) {
    RequestRectBannerAd(static_cast<AdPosition>(position));
  }
  void OnBannerAdFailedToLoadWith(const std::string& message) {
    OnBannerAdFailedToLoad(AdError{0, message});
  }
  void OnRectBannerAdFailedToLoadWith(const std::string& message) {
    OnRectBannerAdFailedToLoad(AdError{0, message});
  }
  void OnInterstitialAdFailedToLoadWith(const std::string& message) {
    OnInterstitialAdFailedToLoad(AdError{0, message});
  }
  void OnInterstitialAdFailedToLoadSplashWith(const std::string& message) {
    OnInterstitialAdFailedToLoadSplash(AdError{0, message});
  }
  void onRewardedAdFailedToShowWith(const std::string& message) {
    onRewardedAdFailedToShow(AdError{0, message});
  }
  void onUserEarnedRewardNow() { onUserEarnedReward(AdReward{}); }
  void OnVideoNetShowCompleteAs(const std::string& placementId, int state) {
    OnVideoNetShowComplete(placementId, static_cast<VideoCompletionState>(state));
  }

  std::shared_ptr<AdMailbox> mailbox_;
  std::shared_ptr<VideoAdListener> videoListener_;
  // Where each banner stands now, for the trace (a show may move it).
  AdPosition bannerAt_ = AdPosition::Top;
  AdPosition rectAt_ = AdPosition::BottomLeft;
};

}  // namespace curbside
