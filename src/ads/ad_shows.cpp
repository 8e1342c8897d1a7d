// Showing and hiding the ad manager's ads, and the fallback chains between the networks.
// An ad that is not ready is simply not shown; nothing is remembered for later.
#include "ads/all_ads_settings.h"
#include "engine/engine.h"

namespace curbside {

// ---------------------------------------------------------------- show and hide

void AllAdsSettings::ShowBannerAd(AdPosition position) {
  if (!bannerView || !isBannerAdLoaded) return;
  bannerAt_ = position;
  traceDisplayCall("position", AdKind::Banner);
  bannerView->setPosition(position);
  traceDisplayCall("show", AdKind::Banner);
  bannerView->show();
}

void AllAdsSettings::HideBannerAd() {
  if (!bannerView) return;
  traceDisplayCall("hide", AdKind::Banner);
  bannerView->hide();
}

void AllAdsSettings::ShowRectBannerAd(AdPosition position) {
  if (!RectBannerView || !isRectBannerAdLoaded) return;
  rectAt_ = position;
  traceDisplayCall("position", AdKind::Rect);
  RectBannerView->setPosition(position);
  traceDisplayCall("show", AdKind::Rect);
  RectBannerView->show();
}

void AllAdsSettings::HideRectBannerAd() {
  if (!RectBannerView) return;
  traceDisplayCall("hide", AdKind::Rect);
  RectBannerView->hide();
}

void AllAdsSettings::showBannerADf() { ShowBannerAd(AdPosition::Bottom); }
void AllAdsSettings::showRectangleADf() { ShowRectBannerAd(AdPosition::Bottom); }

void AllAdsSettings::ShowInterstitialAd2() {
  if (!interstitial || !interstitial->isLoaded()) return;
  traceDisplayCall("show", AdKind::Interstitial);
  interstitial->show();
}

void AllAdsSettings::ShowSplashInterstitialAd() {
  if (!interstitialSplash || !interstitialSplash->isLoaded()) return;
  traceDisplayCall("show", AdKind::Splash);
  interstitialSplash->show();
}

void AllAdsSettings::ShowRewardedAd() {
  if (!rewardedAd || !rewardedAd->isLoaded()) return;
  traceDisplayCall("show", AdKind::Rewarded);
  rewardedAd->show();
}

// ---------------------------------------------------------------- fallback chains
// The first network whose readiness test passes is used; once chosen, the other is not
// tried, even when the show then fails.

namespace {
bool videoReady(Engine& engine, bool readyFlag) {
  auto& video = engine.services().videoAds;
  return video && video->isInitialized() && readyFlag;
}
bool displayReady(const std::shared_ptr<FullScreenAd>& ad) { return ad && ad->isLoaded(); }
}  // namespace

void AllAdsSettings::ShowVideoNetThanDisplayRewardedVideo() {
  if (videoReady(engine(), rewardedVideoNetBool)) {
    showVideo(REWARDED_VIDEO_PLACEMENT);
    rewardedVideoNetBool = false;
  } else if (displayReady(rewardedAd)) {
    traceDisplayCall("show", AdKind::Rewarded);
    rewardedAd->show();
  }
}

void AllAdsSettings::ShowInterstitialThanVideoNetAd() {
  if (displayReady(interstitial)) {
    traceDisplayCall("show", AdKind::Interstitial);
    interstitial->show();
  } else if (videoReady(engine(), interstitialVideoNetBool)) {
    showVideo(VIDEO_PLACEMENT);
    interstitialVideoNetBool = false;
  }
}

void AllAdsSettings::ShowVideoNetThanInterstitialAd() {
  if (videoReady(engine(), interstitialVideoNetBool)) {
    showVideo(VIDEO_PLACEMENT);
    interstitialVideoNetBool = false;
  } else if (displayReady(interstitial)) {
    traceDisplayCall("show", AdKind::Interstitial);
    interstitial->show();
  }
}

}  // namespace curbside
