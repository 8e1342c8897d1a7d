/*
 * Builds the root object that carries the ad manager and fills in its ids, placements and banner
 * positions inside one engine build, so the component's awake, which swaps some ids for test ones
 * in debug builds, runs after these assignments.
 */
#include "ads/ad_manager_object.h"

#include "ads/all_ads_settings.h"

namespace curbside {

GameObject& buildAdManagerObject(Engine& engine) {
  GameObject* object = nullptr;
  // One build, so creation sees the settings rather than the defaults.
  engine.build([&] {
    object = &engine.createObject("AllAdsSettings");
    auto& ads = object->add<AllAdsSettings>();
    ads.interstitialVideoNetBool = false;
    ads.rewardedVideoNetBool = false;
    ads.isShowLogs = true;
    ads.appId = "curbside-app";
    ads.BannerAdUnitId = "curbside-banner";
    ads.RectBannerAdUnitId = "curbside-rect-banner";
    ads.interstitialAdUnitId = "curbside-interstitial";
    ads.interstitialAdUnitIdSplash = "curbside-splash-interstitial";
    ads.rewardedAdUnitId = "curbside-rewarded";
    ads.videoNetGameId = "curbside-video-game";
    ads.VIDEO_PLACEMENT = "video";
    ads.REWARDED_VIDEO_PLACEMENT = "rewardedVideo";
    ads.bannerAdPosition = AdPosition::Top;
    ads.RectBannerAdPosition = AdPosition::BottomLeft;
  });
  // Relies on build() having run the lambda before it returned; until then the pointer is null.
  return *object;
}

}  // namespace curbside
