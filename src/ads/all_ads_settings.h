// The ad manager: the one long-lived object through which the game requests, shows and
// hides its ads over the two networks, dispatches rewards and sends analytics events.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/component.h"

namespace curbside {

/// The display network's banner screen positions, numbered as the network numbers them.
enum class AdPosition { Top = 0, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

class AllAdsSettings : public Component {
  CURBSIDE_COMPONENT(AllAdsSettings)
 public:
  /// The registered ad manager, or null before one is created.
  static AllAdsSettings* Instance();
  /// Run-wide: the splash interstitial has been offered (the main menu's splash step).
  static bool isInterstitalonceShown;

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

  /// Reward owners: the scene assembly binds each purpose key ("gameplaycoins", ...) to a
  /// lookup of its owner's reward method in the current scene; returns false when the
  /// owner is absent. Keeps ads/ free of the other game folders.
  using RewardOwner = std::function<bool()>;
  static void bindRewardOwner(const std::string& purposeKey, RewardOwner owner);

  // ... fields, handlers and the rest are the ads issue's (see all_ads_settings.cpp).
};

}  // namespace curbside
