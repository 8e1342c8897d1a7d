// Showing and hiding the ad manager's ads, and the fallback chains between the networks.
// An ad that is not ready is simply not shown; nothing is remembered for later.
#include <fmt/format.h>

#include "ads/all_ads_settings.h"
#include "engine/engine.h"
#include "services/services.h"

namespace curbside {

// ---------------------------------------------------------------- show and hide

void AllAdsSettings::showBanner(BannerView* view, bool loaded, std::string_view what,
                                AdPosition position) {
  if (!view || !loaded) return;
  traceCall(fmt::format("display position {}", what));
  view->setPosition(position);
  traceCall(fmt::format("display show {}", what));
  view->show();
}

void AllAdsSettings::hideBanner(BannerView* view, std::string_view what) {
  if (!view) return;
  traceCall(fmt::format("display hide {}", what));
  view->hide();
}

bool AllAdsSettings::showFullScreen(FullScreenAd* ad, std::string_view what) {
  if (!ad || !ad->isLoaded()) return false;
  traceCall(fmt::format("display show {}", what));
  ad->show();
  return true;
}

void AllAdsSettings::ShowBannerAd(AdPosition position) {
  showBanner(bannerView.get(), isBannerAdLoaded, "banner", position);
}
void AllAdsSettings::HideBannerAd() { hideBanner(bannerView.get(), "banner"); }
void AllAdsSettings::ShowRectBannerAd(AdPosition position) {
  showBanner(RectBannerView.get(), isRectBannerAdLoaded, "rect", position);
}
void AllAdsSettings::HideRectBannerAd() { hideBanner(RectBannerView.get(), "rect"); }

void AllAdsSettings::showBannerADf() { ShowBannerAd(AdPosition::Bottom); }
void AllAdsSettings::showRectangleADf() { ShowRectBannerAd(AdPosition::Bottom); }

void AllAdsSettings::ShowInterstitialAd2() { showFullScreen(interstitial.get(), "interstitial"); }
void AllAdsSettings::ShowSplashInterstitialAd() {
  showFullScreen(interstitialSplash.get(), "splash");
}
void AllAdsSettings::ShowRewardedAd() { showFullScreen(rewardedAd.get(), "rewarded"); }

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
    showFullScreen(rewardedAd.get(), "rewarded");
  }
}

void AllAdsSettings::ShowInterstitialThanVideoNetAd() {
  if (showFullScreen(interstitial.get(), "interstitial")) return;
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
    showFullScreen(interstitial.get(), "interstitial");
  }
}

}  // namespace curbside
