// The ad manager's notification handlers, run on the main loop. The display network's log
// lines follow isShowLogs; the video network's are written regardless. Where a handler
// requests again, the request comes before its log line.
#include <fmt/format.h>

#include "ads/ad_mailbox.h"
#include "ads/all_ads_settings.h"
#include "engine/engine.h"

namespace curbside {

// ---------------------------------------------------------------- display network

void AllAdsSettings::OnBannerAdLoaded() {
  // showBanner tests this flag, so ShowBannerAd does nothing until this handler has run.
  isBannerAdLoaded = true;
  showLog("BannerAd Loaded event received");
}

void AllAdsSettings::OnBannerAdFailedToLoad(const AdError& error) {
  // Withdraws readiness even if an earlier load had set it. Hiding does not look at the flag, so
  // HideBannerAd still reaches an existing view.
  isBannerAdLoaded = false;
  showLog("BannerAd FailedToReceiveAd event received with message: " + error.message);
}

void AllAdsSettings::OnRectBannerAdLoaded() {
  // Kept apart from the standard banner's flag, so one banner can be shown while the other has
  // failed.
  isRectBannerAdLoaded = true;
  showLog("RectBannerAd Loaded event received");
}

void AllAdsSettings::OnRectBannerAdFailedToLoad(const AdError& error) {
  isRectBannerAdLoaded = false;
  showLog("RectBannerAd FailedToReceiveAd event received with message: " + error.message);
}

// No flag is kept for full-screen ads: showFullScreen asks the ad itself through isLoaded().
void AllAdsSettings::OnInterstitialAdLoaded() { showLog("InterstitialAd Loaded event"); }

void AllAdsSettings::OnInterstitialAdFailedToLoad(const AdError& error) {
  // Nothing is retried here, so ShowInterstitialAd2 has no effect until another request brings a
  // loaded ad.
  showLog("InterstitialAd FailedToReceiveAd event received with message: " + error.message);
}

void AllAdsSettings::OnInterstitialAdClosed() {
  // Destroys the closed ad and loads its successor, so a later show has something to offer. The
  // networks' callbacks only queue this handler, so the ad is not destroyed from inside its own
  // close callback.
  RequestInterstitialAd2();
  showLog("InterstitialAd Closed event received");
}

void AllAdsSettings::OnInterstitialAdLoadedSplash() {
  showLog("InterstitialAdSplash Loaded event");
}

void AllAdsSettings::OnInterstitialAdFailedToLoadSplash(const AdError& error) {
  showLog("InterstitialAdSplash FailedToReceiveAd event received with message: " + error.message);
}

void AllAdsSettings::OnInterstitialAdClosedSplash() {
  // The splash is offered once per run: no new one is requested.
  showLog("InterstitialAdSplash Closed event received");
}

void AllAdsSettings::onRewardedAdLoaded() { showLog("RewardedAdLoaded event received"); }

void AllAdsSettings::onRewardedAdFailedToShow(const AdError& error) {
  showLog("RewardedAdFailedToShow event received with message: " + error.message);
}

void AllAdsSettings::onUserEarnedReward(const AdReward&) {
  // The only signal on which a display rewarded ad pays; its close comes separately.
  GrantReward();
}

void AllAdsSettings::onRewardedAdClosed() {
  // Asks for a replacement whether or not a reward was earned, since the close carries no word
  // about that.
  RequestRewardedAd();
  showLog("RewardedAdClosed event received");
}

// ---------------------------------------------------------------- video network

void AllAdsSettings::OnVideoNetInitComplete() {
  // Both placements are loaded only once the network reports that it is up, which is why
  // initMainMenuADs starts the network without loading anything. The rewarded one goes first, and
  // the trace shows that order.
  loadVideo(REWARDED_VIDEO_PLACEMENT);
  loadVideo(VIDEO_PLACEMENT);
  engine().log(LogLevel::Info, "Init Success");
}

void AllAdsSettings::OnVideoNetInitFailed(const std::string& error, const std::string& message) {
  engine().log(LogLevel::Info, fmt::format("Init Failed: [{}]: {}", error, message));
}

// After a load of "video" alone, ShowVideoNetThanDisplayRewardedVideo already takes the video
// branch, provided the network is initialized.
void AllAdsSettings::OnVideoNetAdLoaded(const std::string& placementId) {
  // Either placement's load marks both ready: the chains rely on this.
  interstitialVideoNetBool = true;
  rewardedVideoNetBool = true;
  engine().log(LogLevel::Info, "Load Success: " + placementId);
}

void AllAdsSettings::OnVideoNetFailedToLoad(const std::string& placementId,
                                            const std::string& error, const std::string& message) {
  // The error comes before the placement: error "E", placement "video" and message "none" give
  // "Load Failed: [E:video] none". The readiness flags are left as they were, so one placement's
  // failure does not undo the other's load.
  engine().log(LogLevel::Info, fmt::format("Load Failed: [{}:{}] {}", error, placementId, message));
}

void AllAdsSettings::OnVideoNetShowFailure(const std::string& placementId, const std::string& error,
                                           const std::string& message) {
  (void)placementId;
  engine().log(LogLevel::Info, fmt::format("OnVideoNetShowFailure: [{}]: {}", error, message));
}

void AllAdsSettings::OnVideoNetShowStart(const std::string& placementId) {
  // A fallback chain clears its flag right after calling showVideo. This handler arrives later
  // through the mailbox and sets both flags again once playback starts.
  interstitialVideoNetBool = true;
  rewardedVideoNetBool = true;
  engine().log(LogLevel::Info, "OnVideoNetShowStart: " + placementId);
}

void AllAdsSettings::OnVideoNetShowClick(const std::string& placementId) {
  engine().log(LogLevel::Info, "OnVideoNetShowClick: " + placementId);
}

void AllAdsSettings::OnVideoNetShowComplete(const std::string& placementId,
                                            VideoCompletionState state) {
  // Placements are compared with the current settings, not with fixed names, so a changed
  // REWARDED_VIDEO_PLACEMENT changes which video pays. State and placement must both match before
  // the reward is granted and the next rewarded video loaded.
  if (state == VideoCompletionState::Completed && placementId == REWARDED_VIDEO_PLACEMENT) {
    GrantReward();
    loadVideo(REWARDED_VIDEO_PLACEMENT);
  } else if (state == VideoCompletionState::Skipped && placementId == VIDEO_PLACEMENT) {
    loadVideo(VIDEO_PLACEMENT);
    engine().log(LogLevel::Info, "Video ad was skipped");
  } else if (state == VideoCompletionState::Unknown) {
    // Tested without regard to the placement, and neither pays nor loads again.
    engine().log(LogLevel::Warning, "Video ad did not finish due to an error");
  }
  // A watched interstitial-style video or a skipped rewarded one: nothing at all.
}

// ---------------------------------------------------------------- the video listener

namespace {

// Called on whatever thread the network uses, so it touches only the mailbox and never the
// manager. Each call becomes a handler that receives the manager as an argument when the main loop
// runs it. The shared box stays valid even if the network keeps this listener after the manager
// has gone.
class MailboxVideoListener final : public VideoAdListener {
 public:
  explicit MailboxVideoListener(std::shared_ptr<AdMailbox> box) : box_(std::move(box)) {}

  void onInitializationComplete() override {
    send([](AllAdsSettings& s) { s.OnVideoNetInitComplete(); });
  }
  void onInitializationFailed(const std::string& error, const std::string& message) override {
    // The capture by value copies the strings; the references belong to the caller and may be dead
    // by the time the handler runs in a later frame. The other methods with arguments copy them
    // for the same reason.
    send([=](AllAdsSettings& s) { s.OnVideoNetInitFailed(error, message); });
  }
  void onAdLoaded(const std::string& placementId) override {
    send([=](AllAdsSettings& s) { s.OnVideoNetAdLoaded(placementId); });
  }
  void onFailedToLoad(const std::string& placementId, const std::string& error,
                      const std::string& message) override {
    send([=](AllAdsSettings& s) { s.OnVideoNetFailedToLoad(placementId, error, message); });
  }
  void onShowFailure(const std::string& placementId, const std::string& error,
                     const std::string& message) override {
    send([=](AllAdsSettings& s) { s.OnVideoNetShowFailure(placementId, error, message); });
  }
  void onShowStart(const std::string& placementId) override {
    send([=](AllAdsSettings& s) { s.OnVideoNetShowStart(placementId); });
  }
  void onShowClick(const std::string& placementId) override {
    send([=](AllAdsSettings& s) { s.OnVideoNetShowClick(placementId); });
  }
  void onShowComplete(const std::string& placementId, VideoCompletionState state) override {
    send([=](AllAdsSettings& s) { s.OnVideoNetShowComplete(placementId, state); });
  }

 private:
  // One sender slot for every call keeps the network's own order: a load reported before a show
  // start is also taken from the mailbox before it.
  void send(AdMailbox::Handler h) { box_->push(AdMailbox::Video, std::move(h)); }
  std::shared_ptr<AdMailbox> box_;
};

}  // namespace

// Shared ownership is needed because the manager passes the same listener to initialize, load and
// show, and the network may hold it longer than the manager does.
std::shared_ptr<VideoAdListener> makeVideoListener(std::shared_ptr<AdMailbox> box) {
  return std::make_shared<MailboxVideoListener>(std::move(box));
}

}  // namespace curbside
