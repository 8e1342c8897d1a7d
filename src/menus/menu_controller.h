// The main menu's controller: brings the menu into its start state, switches its screens,
// applies the volume sliders and the control scheme, pays the menu's rewarded coins, opens
// the store pages, forwards the menu's ad requests and quits.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "rules/game_numbers.h"

namespace curbside {

class AudioSource;
class Image;
class Slider;
class Text;

class MenuController : public Component {
  CURBSIDE_COMPONENT(MenuController)
 public:
  std::vector<Ref<GameObject>> allScreens;
  Ref<Slider> volumeSlider;
  Ref<Slider> sfxSlider;
  Ref<Text> TotalCash;
  Ref<Text> Totalcash_store;
  Ref<Text> totalcash_car_selection;
  Ref<AudioSource> music;
  /// 0 the touch-screen buttons' picture, 1 the steering wheel's.
  std::vector<Ref<Image>> controllerbtns;
  /// The store page is this prefix followed by the application identifier.
  std::string storePageUrlPrefix;
  std::string developerPageUrl;
  int adCoins = GameNumbers{}.menuAdCoins;  ///< what a rewarded ad here pays

  void start() override;
  void reflect(Reflector& r) override;

  void SetSlider();
  void SetScreens(int index);
  void AdjustVolume();
  void Adjustsfx();
  void SetMobileController(int index);
  void checkcontrollerimg();
  void WatchVideo_Call();
  void updateCoinsFromWatchingAD();
  void showSplash();
  void showInterstitial();
  void showbanner();
  void showRectangularad();
  void hidebanner();
  void hideRectanguarad();
  void RateUs();
  void MoreGame();
  void EixtGame();

 private:
  void setAllSources(float volume);
  void showTotal(Ref<Text>& counter);
};

}  // namespace curbside
