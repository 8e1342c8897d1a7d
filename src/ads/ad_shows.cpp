// Showing and hiding the ad manager's ads, and the fallback chains between the networks.
// An ad that is not ready is simply not shown; nothing is remembered for later.
#include "ads/all_ads_settings.h"
#include "engine/engine.h"

namespace curbside {

// ---------------------------------------------------------------- show and hide

void AllAdsSettings::ShowBannerAd(AdPosition position) {
  if (!bannerView || !isBannerAdLoaded) return;
  traceCall("display position banner");
  bannerView->setPosition(position);
  traceCall("display show banner");
  bannerView->show();
}

void AllAdsSettings::HideBannerAd() {
  if (!bannerView) return;
  traceCall("display hide banner");
  bannerView->hide();
}

void AllAdsSettings::ShowRectBannerAd(AdPosition position) {
  if (!RectBannerView || !isRectBannerAdLoaded) return;
  traceCall("display position rect");
  RectBannerView->setPosition(position);
  traceCall("display show rect");
  RectBannerView->show();
}

void AllAdsSettings::HideRectBannerAd() {
  if (!RectBannerView) return;
  traceCall("display hide rect");
  RectBannerView->hide();
}

void AllAdsSettings::showBannerADf() { ShowBannerAd(AdPosition::Bottom); }
void AllAdsSettings::showRectangleADf() { ShowRectBannerAd(AdPosition::Bottom); }

void AllAdsSettings::ShowInterstitialAd2() {
  if (!interstitial || !interstitial->isLoaded()) return;
  traceCall("display show interstitial");
  interstitial->show();
}

void AllAdsSettings::ShowSplashInterstitialAd() {
  if (!interstitialSplash || !interstitialSplash->isLoaded()) return;
  traceCall("display show splash");
  interstitialSplash->show();
}

void AllAdsSettings::ShowRewardedAd() {
  if (!rewardedAd || !rewardedAd->isLoaded()) return;
  traceCall("display show rewarded");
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
    traceCall("display show rewarded");
    rewardedAd->show();
  }
}

void AllAdsSettings::ShowInterstitialThanVideoNetAd() {
  if (displayReady(interstitial)) {
    traceCall("display show interstitial");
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
    traceCall("display show interstitial");
    interstitial->show();
  }
}

}  // namespace curbside
