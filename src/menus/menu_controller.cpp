/*
 * Connects the main menu's widgets to the stored settings, the coin total and the ads. start
 * applies the stored volumes to the sound sources, then sets the sliders and counters from the
 * same store; the Adjust methods go the other way, from slider to sound and store. The coin
 * counters are redrawn by hand after each change. Ad calls are skipped when there is no
 * AllAdsSettings instance.
 */
#include "menus/menu_controller.h"

#include <string>

#include "ads/all_ads_settings.h"
#include "engine/engine.h"
#include "engine/ui/audio.h"
#include "engine/ui/refs.h"
#include "engine/ui/widgets.h"
#include "storage/pref_keys.h"
#include "storage/stored_numbers.h"
#include "vehicle/control_choice.h"

namespace curbside {

void MenuController::start() {
  // A level left while paused may have stopped game time, which would carry over into the menu.
  engine().setTimeScale(1);
  // Every source at the effects level first, then the music at its own.
  setAllSources(prefs().GetFloat(keys::kSfx, 1));
  // Has to follow setAllSources, which also overwrites the music source.
  if (AudioSource* m = music.get()) m->volume = prefs().GetFloat(keys::kVolume, 1);
  showTotal(TotalCash);
  showTotal(Totalcash_store);
  SetSlider();
  // An in-level coin reward still pending is not paid once the player is back here.
  prefs().SetInt(keys::kGameplayCoins, 0);
  checkcontrollerimg();
  if (AllAdsSettings* ads = AllAdsSettings::Instance()) {
    ads->initMainMenuADs();
    ads->ShowBannerAd(AdPosition::Top);
    // Only the top banner belongs on the menu's first screen; a rectangular one may still be up
    // from before.
    ads->HideRectBannerAd();
  }
}

// Reads the keys that AdjustVolume and Adjustsfx write, so the handles return to where the player
// left them. A setting never stored counts as 1.
void MenuController::SetSlider() {
  if (Slider* s = volumeSlider.get()) s->setValue(prefs().GetFloat(keys::kVolume, 1));
  if (Slider* s = sfxSlider.get()) s->setValue(prefs().GetFloat(keys::kSfx, 1));
}

// Shows one screen and hides the others in a single pass. An index outside the list, such as -1,
// hides them all.
void MenuController::SetScreens(int index) {
  for (size_t i = 0; i < allScreens.size(); ++i)
    if (GameObject* screen = allScreens[i].get()) screen->setActive(static_cast<int>(i) == index);
}

void MenuController::AdjustVolume() {
  Slider* s = volumeSlider.get();
  // Without a slider there is no level to read, so neither the sound nor the stored value changes.
  if (!s) return;
  if (AudioSource* m = music.get()) m->volume = s->value();
  prefs().SetFloat(keys::kVolume, s->value());
}

void MenuController::Adjustsfx() {
  Slider* s = sfxSlider.get();
  if (!s) return;
  // This sweep hits the music too, hence the repair below: with effects at 0.3 and music at 0.8,
  // the music drops to 0.3 here and is put back to 0.8 before the method returns.
  setAllSources(s->value());
  // The effects slider never changes the music level.
  if (AudioSource* m = music.get())
    if (Slider* v = volumeSlider.get()) m->volume = v->value();
  prefs().SetFloat(keys::kSfx, s->value());
}

void MenuController::SetMobileController(int index) {
  // A true result means the store holds the choice, so the buttons can be redrawn from it.
  // Otherwise a redraw from the store would mark the older scheme instead of the one just picked.
  if (chooseControlScheme(prefs(), index))
    checkcontrollerimg();
  else
    markControlScheme(controllerbtns);  // tilt and the stick drive now but are not kept
}

void MenuController::checkcontrollerimg() {
  // The call inside the log message is what marks the buttons; deleting this line as mere logging
  // would leave them unmarked.
  logInfo("value" + std::to_string(showKeptControlScheme(prefs(), controllerbtns)));
}

void MenuController::WatchVideo_Call() {
  // Marks that the main menu asked for the video. Nothing is paid here; the coins are added in
  // updateCoinsFromWatchingAD.
  prefs().SetInt(keys::kMainMenuCoins, 1);
  if (AllAdsSettings* ads = AllAdsSettings::Instance()) ads->ShowVideoNetThanDisplayRewardedVideo();
}

void MenuController::updateCoinsFromWatchingAD() {
  // Added with saturatingAdd because a plain sum past the largest int would be undefined
  // behaviour.
  prefs().SetInt(keys::kTotalCash, saturatingAdd(prefs().GetInt(keys::kTotalCash), adCoins));
  // The three counters show the same total on different widgets, and none follows the store by
  // itself, so each is redrawn after the write.
  showTotal(TotalCash);
  showTotal(Totalcash_store);
  showTotal(totalcash_car_selection);
}

void MenuController::showSplash() {
  // At most one splash per run, however often the menu is entered.
  bool& shown = AllAdsSettings::isInterstitalonceShown();
  if (shown) return;
  // shown is a reference, so this sets the flag that AllAdsSettings hands out, not a local copy.
  // It is set before the ad is requested: a splash that fails to appear is not tried again in this
  // run.
  shown = true;
  if (AllAdsSettings* ads = AllAdsSettings::Instance()) ads->ShowSplashInterstitialAd();
}

void MenuController::showInterstitial() {
  if (AllAdsSettings* ads = AllAdsSettings::Instance()) ads->ShowInterstitialAd2();
}

// Asks for the same banner in the same place as start does, so it can bring back what hidebanner
// took away.
void MenuController::showbanner() {
  if (AllAdsSettings* ads = AllAdsSettings::Instance()) ads->ShowBannerAd(AdPosition::Top);
}

void MenuController::showRectangularad() {
  if (AllAdsSettings* ads = AllAdsSettings::Instance())
    ads->ShowRectBannerAd(AdPosition::BottomLeft);
}

void MenuController::hidebanner() {
  if (AllAdsSettings* ads = AllAdsSettings::Instance()) ads->HideBannerAd();
}

void MenuController::hideRectanguarad() {
  if (AllAdsSettings* ads = AllAdsSettings::Instance()) ads->HideRectBannerAd();
}

void MenuController::RateUs() {
  // The application id is appended directly, so the prefix has to end exactly where the id begins.
  engine().openUrl(storePageUrlPrefix + engine().device().applicationId);
}

void MenuController::MoreGame() { engine().openUrl(developerPageUrl); }

void MenuController::EixtGame() { engine().quit(); }

// Sets every source that the search finds, music included, so a caller has to give the music its
// own level afterwards.
void MenuController::setAllSources(float volume) {
  for (AudioSource* s : engine().findObjectsOfType<AudioSource>()) s->volume = volume;
}

// Takes the counter as a parameter so that one method serves all three; an unset one is skipped.
void MenuController::showTotal(Ref<Text>& counter) {
  if (Text* t = counter.get()) t->text = std::to_string(prefs().GetInt(keys::kTotalCash));
}

void MenuController::reflect(Reflector& r) {
  r.field("allScreens", allScreens);
  r.field("volumeSlider", volumeSlider);
  r.field("sfxSlider", sfxSlider);
  r.field("TotalCash", TotalCash);
  r.field("Totalcash_store", Totalcash_store);
  r.field("totalcash_car_selection", totalcash_car_selection);
  r.field("music", music);
  r.field("controllerbtns", controllerbtns);
  r.field("storePageUrlPrefix", storePageUrlPrefix);
  r.field("developerPageUrl", developerPageUrl);
  // The strings repeat the method names to the letter, unusual spellings included. Code that calls
  // by name depends on them, so a renamed method needs its callers changed too.
  r.op("SetSlider", this, &MenuController::SetSlider);
  r.op("SetScreens", this, &MenuController::SetScreens);
  r.op("AdjustVolume", this, &MenuController::AdjustVolume);
  r.op("Adjustsfx", this, &MenuController::Adjustsfx);
  r.op("SetMobileController", this, &MenuController::SetMobileController);
  r.op("checkcontrollerimg", this, &MenuController::checkcontrollerimg);
  r.op("WatchVideo_Call", this, &MenuController::WatchVideo_Call);
  r.op("updateCoinsFromWatchingAD", this, &MenuController::updateCoinsFromWatchingAD);
  r.op("showSplash", this, &MenuController::showSplash);
  r.op("showInterstitial", this, &MenuController::showInterstitial);
  r.op("showbanner", this, &MenuController::showbanner);
  r.op("showRectangularad", this, &MenuController::showRectangularad);
  r.op("hidebanner", this, &MenuController::hidebanner);
  r.op("hideRectanguarad", this, &MenuController::hideRectanguarad);
  r.op("RateUs", this, &MenuController::RateUs);
  r.op("MoreGame", this, &MenuController::MoreGame);
  r.op("EixtGame", this, &MenuController::EixtGame);
}

}  // namespace curbside
