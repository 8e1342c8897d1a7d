#include "menus/menu_controller.h"

#include <limits>

#include "ads/ad_manager_object.h"
#include "ads/all_ads_settings.h"
#include "engine/ui/audio.h"
#include "engine/ui/widgets.h"
#include "menu_fixture.h"
#include "services/sim/simulated_services.h"
#include "storage/pref_keys.h"
#include "vehicle/vehicle.h"

namespace curbside::testing {
namespace {

class MenuControllerTest : public MenuFixture {
 protected:
  // The controller with three screens, two sliders, three counters, the music and one other
  // sound, and the two control-scheme pictures.
  void makeMenu() {
    build([&] {
      GameObject& host = engine.createObject("MenuController");
      menu = &host.add<MenuController>();
      for (int i = 0; i < 3; ++i) {
        GameObject& s = engine.createObject("Screen" + std::to_string(i));
        // The first screen starts out visible, so SetScreens(2) has something to hide.
        s.setActive(i == 0);
        menu->allScreens.push_back(s);
      }
      menu->volumeSlider = engine.createObject("Music slider").add<Slider>();
      menu->sfxSlider = engine.createObject("Sfx slider").add<Slider>();
      menu->TotalCash = engine.createObject("Coins").add<Text>();
      menu->Totalcash_store = engine.createObject("Store coins").add<Text>();
      menu->totalcash_car_selection = engine.createObject("Garage coins").add<Text>();
      music = &engine.createObject("Music").add<AudioSource>();
      click = &engine.createObject("Click").add<AudioSource>();
      // Neither full volume nor any level the tests store, so a sound the controller missed stands
      // out.
      music->volume = click->volume = 0.5f;
      menu->music = *music;
      // The position is the meaning: picture 0 stands for the buttons and picture 1 for the wheel.
      menu->controllerbtns = {engine.createObject("Buttons").add<Image>(),
                              engine.createObject("Wheel").add<Image>()};
      menu->storePageUrlPrefix = "https://store.test/app?id=";
      menu->developerPageUrl = "https://store.test/dev";
    });
    frames(1);
  }
  // Joins the three counters so that one comparison covers them all.
  std::string counters() {
    return menu->TotalCash->text + " " + menu->Totalcash_store->text + " " +
           menu->totalcash_car_selection->text;
  }
  float alpha(int i) { return menu->controllerbtns[i]->color.a; }
  bool visible(int i) { return menu->allScreens[i]->activeSelf(); }

  MenuController* menu = nullptr;
  AudioSource* music = nullptr;
  AudioSource* click = nullptr;
};

TEST_F(MenuControllerTest, StartsFromAnEmptyStoreAtFullVolumeWithNoCoins) {
  prefs().SetInt(keys::kGameplayCoins, 1);  // an in-level reward still pending
  engine.setTimeScale(0);
  makeMenu();
  EXPECT_FLOAT_EQ(engine.timeScale(), 1);
  EXPECT_FLOAT_EQ(menu->volumeSlider->value(), 1);
  EXPECT_FLOAT_EQ(menu->sfxSlider->value(), 1);
  EXPECT_FLOAT_EQ(music->volume, 1);
  EXPECT_FLOAT_EQ(click->volume, 1);
  EXPECT_EQ(menu->TotalCash->text, "0");
  EXPECT_EQ(menu->Totalcash_store->text, "0");
  EXPECT_FLOAT_EQ(alpha(0), 1);
  // The picture of the scheme not in use is faded to 0.2 and the one in use is opaque.
  EXPECT_FLOAT_EQ(alpha(1), 0.2f);
  // The pending reward is cleared by opening the menu, without being paid: the coins above still
  // read 0.
  EXPECT_EQ(prefs().GetInt(keys::kGameplayCoins), 0);
  EXPECT_EQ(logCount("value0"), 1);
}

TEST_F(MenuControllerTest, StoredSettingsAreApplied) {
  // The two levels differ so that music and effects cannot be swapped unnoticed.
  prefs().SetFloat(keys::kVolume, 0.3f);
  prefs().SetFloat(keys::kSfx, 0.6f);
  prefs().SetInt(keys::kTotalCash, 1500);
  prefs().SetInt(keys::kControl, 2);
  makeMenu();
  EXPECT_FLOAT_EQ(music->volume, 0.3f);
  EXPECT_FLOAT_EQ(click->volume, 0.6f);
  EXPECT_FLOAT_EQ(menu->volumeSlider->value(), 0.3f);
  EXPECT_FLOAT_EQ(menu->sfxSlider->value(), 0.6f);
  EXPECT_EQ(menu->TotalCash->text, "1500");
  EXPECT_FLOAT_EQ(alpha(0), 0.2f);
  EXPECT_FLOAT_EQ(alpha(1), 1);
  EXPECT_EQ(logCount("value2"), 1);
}

// The store keeps NaN (as NULL); a volume that is not a number must never reach a sound.
TEST_F(MenuControllerTest, StoredVolumesThatAreNotFiniteApplyAsFullVolume) {
  prefs().SetFloat(keys::kVolume, std::numeric_limits<float>::quiet_NaN());
  prefs().SetFloat(keys::kSfx, std::numeric_limits<float>::infinity());
  makeMenu();
  EXPECT_EQ(music->volume, 1);
  EXPECT_EQ(click->volume, 1);
  EXPECT_EQ(menu->volumeSlider->value(), 1);
  EXPECT_EQ(menu->sfxSlider->value(), 1);
}

TEST_F(MenuControllerTest, EffectsSliderSetsEverySoundButLeavesTheMusicAtItsLevel) {
  makeMenu();
  menu->volumeSlider->setValue(0.4f);
  menu->AdjustVolume();
  EXPECT_FLOAT_EQ(music->volume, 0.4f);
  // The fallback of 1 differs from 0.4, so a value that was never stored would fail here.
  EXPECT_FLOAT_EQ(prefs().GetFloat(keys::kVolume, 1), 0.4f);

  menu->sfxSlider->setValue(0.7f);
  menu->Adjustsfx();
  EXPECT_FLOAT_EQ(click->volume, 0.7f);
  // The music is an AudioSource too, so setting the effects level on every sound has to leave it
  // out.
  EXPECT_FLOAT_EQ(music->volume, 0.4f);
  EXPECT_FLOAT_EQ(prefs().GetFloat(keys::kSfx, 1), 0.7f);
}

TEST_F(MenuControllerTest, ControlSchemeChoices) {
  struct Case {
    int index;
    ControlScheme scheme;  // handed to the package
    int stored;            // "control" afterwards (it starts at 2)
    float buttonsAlpha;
  };
  // The order of the rows matters, because the scheme is static and carries over: index 7 expects
  // the Joystick left by the row before it.
  const Case cases[] = {
      {0, ControlScheme::Buttons, 0, 1},
      {1, ControlScheme::Gyro, 2, 0.2f},  // gyro and joystick are never stored or drawn
      {2, ControlScheme::SteeringWheel, 2, 0.2f},
      {3, ControlScheme::Joystick, 2, 0.2f},
      {7, ControlScheme::Joystick, 2, 0.2f},  // no such scheme: nothing changes
  };
  prefs().SetInt(keys::kControl, 2);
  makeMenu();
  // Differs from what the first row expects, so that row has to make a real change.
  VehicleController::setControlScheme(ControlScheme::Joystick);
  for (const Case& c : cases) {
    // Puts the stored value and the pictures back to the wheel, so the choice made by the previous
    // row cannot show up in this one.
    prefs().SetInt(keys::kControl, 2);
    menu->checkcontrollerimg();
    menu->SetMobileController(c.index);
    EXPECT_EQ(VehicleController::controlScheme(), c.scheme) << "index " << c.index;
    EXPECT_EQ(prefs().GetInt(keys::kControl), c.stored) << "index " << c.index;
    EXPECT_FLOAT_EQ(alpha(0), c.buttonsAlpha) << "index " << c.index;
  }
}

TEST_F(MenuControllerTest, SetScreensShowsExactlyTheChosenScreen) {
  makeMenu();
  menu->SetScreens(2);
  EXPECT_FALSE(visible(0));
  EXPECT_FALSE(visible(1));
  EXPECT_TRUE(visible(2));
  // One past the last screen: no index matches, so all three end up hidden.
  menu->SetScreens(3);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(visible(i)) << "screen " << i;
}

TEST_F(MenuControllerTest, RewardedVideoPaysOneThousandToEveryCounter) {
  prefs().SetInt(keys::kTotalCash, 250);
  makeMenu();
  // Marks the main menu as the place to be paid. The payment is then called by hand, as after a
  // watched video: 250 + 1000 = 1250.
  menu->WatchVideo_Call();
  EXPECT_EQ(prefs().GetInt(keys::kMainMenuCoins), 1);
  menu->updateCoinsFromWatchingAD();
  EXPECT_EQ(prefs().GetInt(keys::kTotalCash), 1250);
  EXPECT_EQ(counters(), "1250 1250 1250");
}

TEST_F(MenuControllerTest, SplashIsOfferedOncePerRun) {
  // The services and the ad manager have to exist before the menu, and need the time run below to
  // get a splash ready.
  installSimulatedServices(engine, "");
  build([&] { buildAdManagerObject(engine); });
  makeMenu();
  seconds(5);  // the loading-screen splash has arrived
  auto splashes = [&] {
    int n = 0;
    // Each comparison adds 1 when the line matches, so n counts how often this splash was put on
    // display.
    for (auto& line : traced("ad")) n += line == "display show splash curbside-splash-interstitial";
    return n;
  };
  // An earlier menu of this run offered it already: a ready splash is not shown.
  AllAdsSettings::isInterstitalonceShown() = true;
  menu->showSplash();
  frames(1);
  EXPECT_EQ(splashes(), 0);

  AllAdsSettings::isInterstitalonceShown() = false;
  menu->showSplash();
  // The first call sets the flag, so this second one in the same frame must add nothing.
  menu->showSplash();
  frames(1);
  EXPECT_EQ(splashes(), 1);
  EXPECT_TRUE(AllAdsSettings::isInterstitalonceShown());
}

TEST_F(MenuControllerTest, StorePagesAndQuit) {
  // RateUs appends this id to the store page prefix, so it is set before the button is pressed.
  engine.device().applicationId = "com.test.game";
  makeMenu();
  menu->RateUs();
  menu->MoreGame();
  EXPECT_EQ(traced("open"), (std::vector<std::string>{"https://store.test/app?id=com.test.game",
                                                      "https://store.test/dev"}));
  menu->EixtGame();
  // Quitting is a request noted on the device, which lets the test carry on and read it.
  EXPECT_TRUE(engine.device().quitRequested);
}

}  // namespace
}  // namespace curbside::testing
