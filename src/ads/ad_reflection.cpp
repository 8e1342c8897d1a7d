// The ad manager's editor fields and operations by name, for scene data and the runner.
// The handles read as whether they are present; the internal requests and the
// notification handlers are listed too, so a script can drive them one at a time.
#include "ads/all_ads_settings.h"

namespace curbside {

namespace {
/// Handles are owned by the manager: reflection only reports whether one is there.
template <class H>
void presence(Reflector& r, const char* name, const std::shared_ptr<H>& handle) {
  // The reflector gets a local bool, so a value written to it is discarded and cannot create or
  // drop the handle.
  bool present = handle != nullptr;
  r.field(name, present);
}
}  // namespace

void AllAdsSettings::reflect(Reflector& r) {
  // These are the members themselves, so setting one by name steers the fallback chains directly.
  // The video network must still be initialized before they choose it.
  r.field("interstitialVideoNetBool", interstitialVideoNetBool);
  r.field("rewardedVideoNetBool", rewardedVideoNetBool);
  r.field("isShowLogs", isShowLogs);
  r.field("isTestAds", isTestAds);
  // Taken from the mailbox's atomic, which the analytics check may store to from another thread.
  int status = static_cast<int>(dependencyStatus());
  r.field("dependencyStatus", status);  // read only: the check's continuation owns it
  presence(r, "bannerView", bannerView);
  presence(r, "RectBannerView", RectBannerView);
  presence(r, "interstitial", interstitial);
  presence(r, "interstitialSplash", interstitialSplash);
  presence(r, "rewardedAd", rewardedAd);
  // In a debug build awake overwrites appId and the display unit ids, so values loaded before it
  // are lost and values set after it stay. An ad already created keeps its id; a new one counts
  // from the next request.
  r.field("appId", appId);
  r.field("BannerAdUnitId", BannerAdUnitId);
  r.field("RectBannerAdUnitId", RectBannerAdUnitId);
  r.field("interstitialAdUnitId", interstitialAdUnitId);
  r.field("interstitialAdUnitIdSplash", interstitialAdUnitIdSplash);
  r.field("rewardedAdUnitId", rewardedAdUnitId);
  r.field("videoNetGameId", videoNetGameId);
  r.field("VIDEO_PLACEMENT", VIDEO_PLACEMENT);
  r.field("REWARDED_VIDEO_PLACEMENT", REWARDED_VIDEO_PLACEMENT);
  // Positions are numbered 0..6 as the display network numbers them.
  int banner = static_cast<int>(bannerAdPosition);
  // The enum goes out as an int and is cast back afterwards, so a number set by name reaches the
  // member; on a plain read the same value is simply stored again.
  r.field("bannerAdPosition", banner);
  bannerAdPosition = static_cast<AdPosition>(banner);
  int rect = static_cast<int>(RectBannerAdPosition);
  // initMainMenuADs requests the rectangle here, and RequestRectBannerAd in turn stores the
  // position it was given.
  r.field("RectBannerAdPosition", rect);
  RectBannerAdPosition = static_cast<AdPosition>(rect);
  r.field("isBannerAdLoaded", isBannerAdLoaded);
  r.field("isRectBannerAdLoaded", isRectBannerAdLoaded);
  // Setting this back to false lets initLoadingADs request again; setting it to true before
  // start() suppresses the start-up requests.
  r.field("requestingLoadingAdsOnce", requestingLoadingAdsOnce);
  r.field("requestingMainMenuAdsOnce", requestingMainMenuAdsOnce);
  // A reference into the run's state, not a member, so it reads the same through any copy of the
  // manager.
  r.field("isInterstitalonceShown", isInterstitalonceShown());

  r.op("initMainMenuADs", this, &AllAdsSettings::initMainMenuADs);
  // Bound to the ...At method rather than to the member that takes an AdPosition.
  r.op("ShowBannerAd", this, &AllAdsSettings::ShowBannerAdAt);
  r.op("HideBannerAd", this, &AllAdsSettings::HideBannerAd);
  r.op("ShowRectBannerAd", this, &AllAdsSettings::ShowRectBannerAdAt);
  r.op("HideRectBannerAd", this, &AllAdsSettings::HideRectBannerAd);
  r.op("ShowInterstitialAd2", this, &AllAdsSettings::ShowInterstitialAd2);
  r.op("ShowSplashInterstitialAd", this, &AllAdsSettings::ShowSplashInterstitialAd);
  r.op("ShowVideoNetThanDisplayRewardedVideo", this,
       &AllAdsSettings::ShowVideoNetThanDisplayRewardedVideo);
  // This chain and the next try the same two ads in opposite order: with both ready, this one
  // shows the interstitial and the next one the video.
  r.op("ShowInterstitialThanVideoNetAd", this, &AllAdsSettings::ShowInterstitialThanVideoNetAd);
  r.op("ShowVideoNetThanInterstitialAd", this, &AllAdsSettings::ShowVideoNetThanInterstitialAd);
  // Display network only, with no fallback to a rewarded video.
  r.op("ShowRewardedAd", this, &AllAdsSettings::ShowRewardedAd);
  r.op("showBannerADf", this, &AllAdsSettings::showBannerADf);
  r.op("showRectangleADf", this, &AllAdsSettings::showRectangleADf);
  r.op("LogEvent", this, &AllAdsSettings::LogEvent);
  r.op("GrantReward", this, &AllAdsSettings::GrantReward);

  // Internal operations.
  r.op("initLoadingADs", this, &AllAdsSettings::initLoadingADs);
  r.op("RequestBannerAd", this, &AllAdsSettings::RequestBannerAdAt);
  r.op("RequestRectBannerAd", this, &AllAdsSettings::RequestRectBannerAdAt);
  // Called directly, a request skips the memory gates, which sit in initLoadingADs and
  // initMainMenuADs, and leaves their once-only flags alone.
  r.op("RequestInterstitialAd2", this, &AllAdsSettings::RequestInterstitialAd2);
  r.op("RequestSplashInterstitialAd", this, &AllAdsSettings::RequestSplashInterstitialAd);
  r.op("RequestRewardedAd", this, &AllAdsSettings::RequestRewardedAd);
  r.op("AnalyticsInitilization", this, &AllAdsSettings::AnalyticsInitilization);

  // Notification handlers, as the networks would call them.
  r.op("OnBannerAdLoaded", this, &AllAdsSettings::OnBannerAdLoaded);
  // These operations bind the manager's own methods, so a scripted notification passes neither the
  // mailbox nor the posting in update().
  r.op("OnBannerAdFailedToLoad", this, &AllAdsSettings::OnBannerAdFailedToLoadWith);
  r.op("OnRectBannerAdLoaded", this, &AllAdsSettings::OnRectBannerAdLoaded);
  r.op("OnRectBannerAdFailedToLoad", this, &AllAdsSettings::OnRectBannerAdFailedToLoadWith);
  r.op("OnInterstitialAdLoaded", this, &AllAdsSettings::OnInterstitialAdLoaded);
  r.op("OnInterstitialAdFailedToLoad", this, &AllAdsSettings::OnInterstitialAdFailedToLoadWith);
  // Not just a log line: it destroys the current interstitial and loads a new one, whereas the
  // splash's close below requests nothing.
  r.op("OnInterstitialAdClosed", this, &AllAdsSettings::OnInterstitialAdClosed);
  r.op("OnInterstitialAdLoadedSplash", this, &AllAdsSettings::OnInterstitialAdLoadedSplash);
  r.op("OnInterstitialAdFailedToLoadSplash", this,
       &AllAdsSettings::OnInterstitialAdFailedToLoadSplashWith);
  r.op("OnInterstitialAdClosedSplash", this, &AllAdsSettings::OnInterstitialAdClosedSplash);
  r.op("onRewardedAdLoaded", this, &AllAdsSettings::onRewardedAdLoaded);
  r.op("onRewardedAdFailedToShow", this, &AllAdsSettings::onRewardedAdFailedToShowWith);
  // Earning and closing are separate steps: the close alone pays nothing and only requests the
  // next ad.
  r.op("onUserEarnedReward", this, &AllAdsSettings::onUserEarnedRewardNow);
  r.op("onRewardedAdClosed", this, &AllAdsSettings::onRewardedAdClosed);
  // Loads both placements if there is a video service, without checking that the network is really
  // initialized.
  r.op("OnVideoNetInitComplete", this, &AllAdsSettings::OnVideoNetInitComplete);
  r.op("OnVideoNetInitFailed", this, &AllAdsSettings::OnVideoNetInitFailed);
  r.op("OnVideoNetAdLoaded", this, &AllAdsSettings::OnVideoNetAdLoaded);
  r.op("OnVideoNetFailedToLoad", this, &AllAdsSettings::OnVideoNetFailedToLoad);
  r.op("OnVideoNetShowFailure", this, &AllAdsSettings::OnVideoNetShowFailure);
  // Like OnVideoNetAdLoaded, raises both readiness flags whichever placement is named.
  r.op("OnVideoNetShowStart", this, &AllAdsSettings::OnVideoNetShowStart);
  r.op("OnVideoNetShowClick", this, &AllAdsSettings::OnVideoNetShowClick);
  r.op("OnVideoNetShowComplete", this, &AllAdsSettings::OnVideoNetShowCompleteAs);
}

}  // namespace curbside
