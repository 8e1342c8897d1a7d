// The ad manager may be missing (tests, a launch without the long-lived objects): an ad
// request then simply does nothing, as one for an ad that is not ready.
#pragma once

#include <string>

#include "ads/all_ads_settings.h"

namespace curbside {

template <class F>
void withAds(F&& request) {
  if (AllAdsSettings* ads = AllAdsSettings::Instance()) request(*ads);
}

/// The rectangular banner beside a level's end panels.
inline void showRectBanner() {
  withAds([](AllAdsSettings& ads) { ads.ShowRectBannerAd(AdPosition::BottomLeft); });
}

inline void logEvent(const std::string& name) {
  withAds([&](AllAdsSettings& ads) { ads.LogEvent(name); });
}

}  // namespace curbside
