// Showing and hiding the ad manager's ads, and the fallback chains between the networks.
// An ad that is not ready is simply not shown; nothing is remembered for later.
#include <fmt/format.h>

#include "ads/all_ads_settings.h"
#include "engine/engine.h"
#include "services/services.h"

namespace curbside {

// ---------------------------------------------------------------- show and hide

void AllAdsSettings::showBanner(BannerView* view, bool loaded, AdKind kind, AdPosition position) {
  if (!view || !loaded) return;
  placeOf(kind) = position;
  traceDisplayCall("position", kind);
  view->setPosition(position);
  traceDisplayCall("show", kind);
  view->show();
}

void AllAdsSettings::hideBanner(BannerView* view, AdKind kind) {
  if (!view) return;
  traceDisplayCall("hide", kind);
  view->hide();
}

bool AllAdsSettings::showFullScreen(FullScreenAd* ad, AdKind kind) {
  if (!ad || !ad->isLoaded()) return false;
  traceDisplayCall("show", kind);
  ad->show();
  return true;
}

void AllAdsSettings::ShowBannerAd(AdPosition position) {
  showBanner(bannerView.get(), isBannerAdLoaded, AdKind::Banner, position);
}
void AllAdsSettings::HideBannerAd() { hideBanner(bannerView.get(), AdKind::Banner); }
void AllAdsSettings::ShowRectBannerAd(AdPosition position) {
  showBanner(RectBannerView.get(), isRectBannerAdLoaded, AdKind::Rect, position);
}
void AllAdsSettings::HideRectBannerAd() { hideBanner(RectBannerView.get(), AdKind::Rect); }

void AllAdsSettings::showBannerADf() { ShowBannerAd(AdPosition::Bottom); }
void AllAdsSettings::showRectangleADf() { ShowRectBannerAd(AdPosition::Bottom); }

void AllAdsSettings::ShowInterstitialAd2() {
  showFullScreen(interstitial.get(), AdKind::Interstitial);
}
void AllAdsSettings::ShowSplashInterstitialAd() {
  showFullScreen(interstitialSplash.get(), AdKind::Splash);
}
void AllAdsSettings::ShowRewardedAd() { showFullScreen(rewardedAd.get(), AdKind::Rewarded); }

// ---------------------------------------------------------------- fallback chains
// The first network whose readiness test passes is used; once chosen, the other is not
// tried, even when the show then fails.

namespace {
bool videoReady(Engine& engine, bool readyFlag) {
  auto& video = services(engine).videoAds;
  return video && video->isInitialized() && readyFlag;
}
}  // namespace

void AllAdsSettings::ShowVideoNetThanDisplayRewardedVideo() {
  if (videoReady(engine(), rewardedVideoNetBool)) {
    showVideo(REWARDED_VIDEO_PLACEMENT);
    rewardedVideoNetBool = false;
  } else {
    showFullScreen(rewardedAd.get(), AdKind::Rewarded);
  }
}

void AllAdsSettings::ShowInterstitialThanVideoNetAd() {
  if (showFullScreen(interstitial.get(), AdKind::Interstitial)) return;
  if (videoReady(engine(), interstitialVideoNetBool)) {
    showVideo(VIDEO_PLACEMENT);
    interstitialVideoNetBool = false;
  }
}

void AllAdsSettings::ShowVideoNetThanInterstitialAd() {
  if (videoReady(engine(), interstitialVideoNetBool)) {
    showVideo(VIDEO_PLACEMENT);
    interstitialVideoNetBool = false;
  } else {
    showFullScreen(interstitial.get(), AdKind::Interstitial);
  }
}

}  // namespace curbside
