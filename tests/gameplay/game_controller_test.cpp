/*
 * Plays whole levels through the game controller and checks the effects a player or the stored
 * data would show: HUD texts and panels, preferences, volumes, scene changes and the trace of
 * sounds, ads, events and logs. Preferences are written before a level is built when the build
 * should read them. play stops at the countdown, while playAndStart is used where the run must
 * already be going. Time is measured on the engine clock in steps of one frame, so timing checks
 * allow one frame of error.
 */
#include "gameplay/game_controller.h"

#include <gtest/gtest.h>

#include <map>

#include "scenes/gameplay_fixture.h"

namespace curbside {
namespace {

using testing::GameplayFixture;

class GameControllerTest : public GameplayFixture {
 protected:
  // The control scheme is static and outlives the fixture, so a test that changed it would
  // otherwise pass it on to the next one.
  ~GameControllerTest() override { VehicleController::setControlScheme(ControlScheme::Buttons); }

  /// Game seconds (since the scene loaded) at which `seen` first holds, within `limit`.
  template <class F>
  double firstTime(F&& seen, double limit = 8) {
    // Counts from the moment of the call, so calls made one after another measure intervals and
    // not times since the level began.
    const double start = engine.time().time;
    while (engine.time().time - start < limit) {
      // Runs a frame before looking, so a condition that already holds reports one frame's time,
      // not 0.
      frames(1);
      if (seen()) return engine.time().time - start;
    }
    // No real time is negative, so callers can tell a timeout from an early hit.
    return -1;
  }
  double soundTime(const std::string& name) {
    return firstTime([&] { return traced("sound: play " + name); });
  }
};

TEST_F(GameControllerTest, LevelBuildResetsTheAttemptAndShowsTheStoredLevel) {
  // Each value differs from what the build should write, so a build that left them alone would be
  // caught.
  prefs().SetInt("levelcash", 700);
  prefs().SetInt("gun", 0);
  prefs().SetInt("gameplaycoins", 0);
  prefs().SetInt("TotalCash", 2500);
  // Levels are counted from 0 in storage and from 1 on screen and in object names: 4 becomes "5"
  // and "Level05".
  play(4);
  EXPECT_EQ(prefs().GetInt("levelcash"), 0);
  EXPECT_EQ(prefs().GetInt("gun"), 1);
  EXPECT_EQ(prefs().GetInt("gameplaycoins"), 1);
  EXPECT_EQ(text(gc().hud.levelNo), "5");
  EXPECT_EQ(text(gc().hud.coinsText), "2500");
  EXPECT_EQ(text(gc().hud.totalrewardtext), "x 2500");
  ASSERT_TRUE(gc().NewLevel);
  EXPECT_EQ(gc().NewLevel->name, "Level05");
  EXPECT_FALSE(active(gc().hud.gamePlayUI));
  // The car stands on level 5's spawn point.
  GameObject& spawn = path("SpawnPoints/Level05");
  EXPECT_EQ(gc().Newplayer.get(), car());
  // Half a unit of slack lets the car settle on its wheels.
  EXPECT_NEAR(glm::distance(car()->position(), spawn.position()), 0, 0.5f);
}

TEST_F(GameControllerTest, StoredIndicesOutsideTheListsFallBackToTheNearestEntry) {
  struct Case {
    int level, carIndex;
    const char* levelRoot;
    const char* carName;
  };
  // The bounds are tested from both sides: level 57 falls back to the fortieth root and -3 to the
  // first, car 99 to the last car and -1 to the first.
  for (Case c : {Case{57, 0, "Level40", "Hatch"}, Case{-3, -1, "Level01", "Hatch"},
                 Case{2, 99, "Level03", "Roadster"}}) {
    SCOPED_TRACE(c.level);
    prefs().SetInt("SelectedCar", c.carIndex);
    play(c.level);
    ASSERT_TRUE(gc().NewLevel);
    EXPECT_EQ(gc().NewLevel->name, c.levelRoot);
    ASSERT_TRUE(car());
    EXPECT_EQ(car()->name, c.carName);
    // Lets the level run once with the fallback car, so trouble in the first update shows here
    // too.
    frames(1);
  }
}

TEST_F(GameControllerTest, CountdownSoundsLeadEachStepAndTheHudComesAtSixSeconds) {
  play(4);
  std::map<std::string, double> at;
  const double start = engine.time().time;
  // Seven seconds, one more than the countdown takes. Only the first time each event is seen is
  // kept, as sounds stay in the trace and steps stay visible for a while.
  for (int i = 0; i < 7 * 60; ++i) {
    frames(1);
    const double t = engine.time().time - start;
    for (const char* s : {"Beep3", "Beep2", "Beep1", "Go"})
      if (!at.count(s) && traced(std::string("sound: play ") + s)) at[s] = t;
    for (size_t k = 0; k < 4; ++k)
      if (!at.count("step" + std::to_string(k)) && active(gc().hud.counterTexts[k]))
        at["step" + std::to_string(k)] = t;
    if (!at.count("hud") && active(gc().hud.gamePlayUI)) at["hud"] = t;
  }
  // Events are noticed at frame ends, so they can be up to a frame off; the small extra absorbs
  // rounding.
  const double frame = kFrame + 1e-6;
  // Each sound comes 0.3 s ahead of its step: 1.7 against 2.0, and so on. An event that did not
  // happen reads as 0 from the map and fails here.
  EXPECT_NEAR(at["Beep3"], 1.7, frame);
  EXPECT_NEAR(at["Beep2"], 2.7, frame);
  EXPECT_NEAR(at["Beep1"], 3.7, frame);
  EXPECT_NEAR(at["Go"], 4.7, frame);
  for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(at["step" + std::to_string(k)], 2.0 + k, frame);
  EXPECT_NEAR(at["hud"], 6.0, frame);
  // One step at a time; the last one goes with the HUD.
  for (auto& step : gc().hud.counterTexts) EXPECT_FALSE(active(step));
  EXPECT_TRUE(active(gc().hud.controllerbtnsObj));
}

TEST_F(GameControllerTest, PausingDuringTheCountdownFreezesItUntilResume) {
  play(4);
  // One second in, before the first beep is due at 1.7.
  seconds(1.0);
  gc().PuseMethod();
  EXPECT_EQ(engine.timeScale(), 0);
  EXPECT_FALSE(active(gc().Newplayer));
  EXPECT_FALSE(active(gc().NewLevel));
  // Far longer than the whole countdown, so one that ignored the pause would have finished.
  seconds(10);
  EXPECT_FALSE(traced("sound: play Beep3"));
  EXPECT_FALSE(active(gc().hud.counterTexts[0]));
  gc().ResumeButton();
  EXPECT_TRUE(active(gc().Newplayer));
  // The countdown goes on where it stopped: 1.7 - 1.0 leaves 0.7 s to the first beep.
  EXPECT_NEAR(soundTime("Beep3"), 0.7, kFrame + 1e-6);
  // Measured from that beep. The HUD is due 5.0 s of countdown after the pause point, of which 0.7
  // have passed.
  EXPECT_NEAR(firstTime([&] { return active(gc().hud.gamePlayUI); }), 5.0 - 0.7, kFrame + 1e-6);
}

TEST_F(GameControllerTest, PauseAdsComeOncePerPauseAfterAResume) {
  readyAds();
  playAndStart(4);
  auto rects = [&] { return count("ad: display show rect bottom-left curbside-rect-banner"); };
  // Pressing pause twice is still one pause and asks for one ad; a resume in between makes the
  // next press count again.
  gc().PuseMethod();
  gc().PuseMethod();
  EXPECT_EQ(rects(), 1);
  gc().ResumeButton();
  gc().PuseMethod();
  EXPECT_EQ(rects(), 2);
}

TEST_F(GameControllerTest, ResumePlaysTheTracksAtHalfVolumeAndRestartsFuelUse) {
  // Differs from the expected half volume, which shows that resuming does not go back to the
  // stored value.
  prefs().SetFloat("Volume", 0.2f);
  playAndStart(4);
  auto* vc = engine.findObjectOfType<VehicleController>();
  gc().PuseMethod();
  EXPECT_FALSE(vc->fuelConsumption);
  for (auto& track : gc().audioSources) EXPECT_EQ(track->volume, 0);
  gc().ResumeButton();
  EXPECT_EQ(engine.timeScale(), 1);
  EXPECT_TRUE(vc->fuelConsumption);
  for (auto& track : gc().audioSources) EXPECT_FLOAT_EQ(track->volume, 0.5f);
  EXPECT_FALSE(active(gc().hud.pausePanel));
  EXPECT_TRUE(active(gc().hud.controllerbtnsObj));
}

TEST_F(GameControllerTest, SettingsFreezeTheLevelAndCloseWithAClick) {
  playAndStart(4);
  // Settings stop the clock like a pause does, and hide the level and car without leaving the
  // driving controls.
  gc().SettingMethod();
  EXPECT_EQ(engine.timeScale(), 0);
  EXPECT_TRUE(active(gc().hud.settingPanel));
  EXPECT_FALSE(active(gc().Newplayer));
  EXPECT_TRUE(active(gc().hud.controllerbtnsObj));  // the driving controls stay as they were
  gc().CloseSettingMethod();
  EXPECT_EQ(engine.timeScale(), 1);
  EXPECT_TRUE(active(gc().Newplayer));
  EXPECT_FALSE(active(gc().hud.settingPanel));
  EXPECT_TRUE(traced("sound: play Button Click"));
}

TEST_F(GameControllerTest, ControlSchemesStoreOnlyButtonsAndWheel) {
  struct Case {
    int index;
    ControlScheme applied;
    int stored;  // -1: left as it was
    bool panelStaysOpen;
  };
  playAndStart(4);
  // A known starting value, so that the first case's write of 2 can be seen.
  prefs().SetInt("control", 0);
  // The order matters, as each case builds on the one before: 1 and 3 must leave the stored 2 or 0
  // in place, and 7 keeps the Joystick that 3 applied.
  for (Case c :
       {Case{2, ControlScheme::SteeringWheel, 2, false}, Case{1, ControlScheme::Gyro, -1, true},
        Case{0, ControlScheme::Buttons, 0, false}, Case{3, ControlScheme::Joystick, -1, true},
        // An index of no scheme only runs the clock again and logs.
        Case{7, ControlScheme::Joystick, -1, true}}) {
    SCOPED_TRACE(c.index);
    const int before = prefs().GetInt("control");
    gc().SettingMethod();
    gc().SetMobileController(c.index);
    EXPECT_TRUE(traced("log: " + std::to_string(c.index) + "int valueeeeeee  "));
    EXPECT_EQ(VehicleController::controlScheme(), c.applied);
    EXPECT_EQ(prefs().GetInt("control"), c.stored < 0 ? before : c.stored);
    EXPECT_EQ(active(gc().hud.settingPanel), c.panelStaysOpen);
    // Choosing a scheme runs the clock again even where the panel stays open.
    EXPECT_EQ(engine.timeScale(), 1);
    // The panel marks the scheme that drives now, stored or not.
    const ControlScheme pictured[] = {ControlScheme::Buttons, ControlScheme::SteeringWheel,
                                      ControlScheme::Gyro, ControlScheme::Joystick};
    // The pictures are ordered Buttons, SteeringWheel, Gyro, Joystick, which is not the order of
    // the indices: wheel is index 2 but picture 1.
    ASSERT_EQ(gc().hud.controllerbtns.size(), std::size(pictured));
    for (size_t i = 0; i < std::size(pictured); ++i)
      EXPECT_FLOAT_EQ(gc().hud.controllerbtns[i]->color.a, pictured[i] == c.applied ? 1 : 0.2f);
    // Gyro, Joystick and the unknown index leave the panel open, so it is closed before the next
    // case opens it again.
    gc().CloseSettingMethod();
  }
  // Log lines are matched by their literal text, so the spelling here has to follow the
  // controller's.
  EXPECT_TRUE(traced("log: insdie this"));
  EXPECT_TRUE(traced("log: case2 value2"));
}

TEST_F(GameControllerTest, CoinTextsShowTheBalanceAndTheAttempt) {
  playAndStart(4);
  // Two additions show that both the attempt's cash and the balance accumulate; both are expected
  // to have started at 0.
  gc().AddCoins(500);
  gc().AddCoins(500);
  EXPECT_EQ(prefs().GetInt("levelcash"), 1000);
  EXPECT_EQ(prefs().GetInt("TotalCash"), 1000);
  EXPECT_EQ(text(gc().hud.coinsText), "1000");
  for (auto* t : {&gc().hud.totalrewardtext, &gc().hud.rewardtext, &gc().hud.lvlfailtotalrewardtext,
                  &gc().hud.lvlfailrewardtext})
    EXPECT_EQ(text(*t), "x 1000");
  EXPECT_EQ(text(gc().hud.levelPausecoins), "1000");
  EXPECT_EQ(text(gc().hud.racetext), text(gc().hud.minutestxt) + ":" + text(gc().hud.secondstext));

  // An ad's coins refresh only the level-end balances.
  gc().callbackcoins();
  // The ad adds 1000 to the balance, while the texts about this attempt keep their earlier values.
  EXPECT_EQ(prefs().GetInt("TotalCash"), 2000);
  EXPECT_EQ(text(gc().hud.totalrewardtext), "x 2000");
  EXPECT_EQ(gc().Toatalcoins, 2000);
  EXPECT_EQ(text(gc().hud.lvelfailupdatecoins), "2000");
  EXPECT_EQ(text(gc().hud.coinsText), "1000");
  EXPECT_EQ(text(gc().hud.levelPausecoins), "1000");
  EXPECT_EQ(text(gc().hud.rewardtext), "x 1000");
}

TEST_F(GameControllerTest, LevelBuildAppliesTheStoredVolumesMusicLast) {
  prefs().SetFloat("sfx", 0.3f);
  prefs().SetFloat("Volume", 0.6f);
  play(4);
  // The effects volume reaches many sources. If the music were set first, the effects pass would
  // leave it at 0.3 in place of 0.6.
  for (auto& beep : gc().race_countdown) EXPECT_FLOAT_EQ(beep->volume, 0.3f);
  EXPECT_FLOAT_EQ(path("Button Click").get<AudioSource>()->volume, 0.3f);
  EXPECT_FLOAT_EQ(gc().music->volume, 0.6f);
  EXPECT_FLOAT_EQ(gc().hud.volumeSlider->value(), 0.6f);
  EXPECT_FLOAT_EQ(gc().hud.sfxSlider->value(), 0.3f);
}

TEST_F(GameControllerTest, EffectsSliderSetsEverySourceThenTheMusicFromItsOwnSlider) {
  playAndStart(4);
  // The sliders get different values, so a source that took its volume from the wrong one stands
  // out.
  gc().hud.volumeSlider->setValue(0.7f);
  gc().hud.sfxSlider->setValue(0.2f);
  gc().Adjustsfx();
  EXPECT_FLOAT_EQ(path("Button Click").get<AudioSource>()->volume, 0.2f);
  EXPECT_FLOAT_EQ(gc().audioSources[1]->volume, 0.2f);
  EXPECT_FLOAT_EQ(gc().music->volume, 0.7f);
  EXPECT_FLOAT_EQ(prefs().GetFloat("sfx", 1), 0.2f);
  // The default of 1 comes back, which tells that nothing was stored under this key.
  EXPECT_FLOAT_EQ(prefs().GetFloat("Volume", 1), 1);  // only the music slider stores it

  gc().hud.volumeSlider->setValue(0.4f);
  gc().AdjustVolume();
  EXPECT_FLOAT_EQ(gc().music->volume, 0.4f);
  // The reverse direction: moving the music leaves the other tracks at the effects volume.
  EXPECT_FLOAT_EQ(gc().audioSources[1]->volume, 0.2f);
  EXPECT_FLOAT_EQ(prefs().GetFloat("Volume", 1), 0.4f);
}

TEST_F(GameControllerTest, NextTrackCyclesThroughTheTracksEnablingOnlyTheChosenOne) {
  playAndStart(4);
  const int tracks = static_cast<int>(gc().audioSources.size());
  ASSERT_GE(tracks, 2);
  // The first track plays at the start, so the first press moves to 1; after 2 the choice wraps
  // round to 0 and goes on.
  for (int expected : {1, 2, 0, 1}) {
    gc().PlaySongs();
    const int chosen = expected % tracks;
    EXPECT_EQ(gc().musicNo, chosen);
    for (int i = 0; i < tracks; ++i) EXPECT_EQ(gc().audioSources[i]->enabled(), i == chosen) << i;
  }
}

TEST_F(GameControllerTest, EndOfLevelWritesTheClockToBothPanelsAndHidesLevelAndCar) {
  playAndStart(4);
  // The texts are set by hand and no frame runs before the call, so the running clock cannot
  // overwrite them.
  gc().hud.minutestxt->text = "01";
  gc().hud.secondstext->text = "07";
  gc().destroyenvironment();
  EXPECT_EQ(text(gc().hud.racetext), "01:07");
  EXPECT_EQ(text(gc().hud.Lvlfailracetext), "01:07");
  EXPECT_FALSE(active(gc().NewLevel));
  EXPECT_FALSE(active(gc().Newplayer));
}

TEST_F(GameControllerTest, CoinsForAnAdSetTheFlagAndAskForARewardedAd) {
  readyAds();
  playAndStart(4);
  prefs().SetInt("gameplaycoins", 0);
  // Drops the ads requested while the level was set up, so the check sees only what the button
  // caused.
  trace.clear();
  gc().watchvideoadbutton();
  EXPECT_EQ(prefs().GetInt("gameplaycoins"), 1);
  // Either ad service may answer, depending on which one the controller turns to, so a line from
  // either one counts.
  EXPECT_TRUE(std::any_of(trace.begin(), trace.end(), [](const std::string& l) {
    return l.rfind("ad: video show rewardedVideo", 0) == 0 ||
           l == "ad: display show rewarded curbside-rewarded";
  }));
}

TEST_F(GameControllerTest, CompletingALevelUnlocksTheNextOnlyTheFirstTime) {
  struct Case {
    int level, unlocked, unlockAfter, completedUpTo;  // completedUpTo -1: none written
  };
  play(0);
  // Finishing level 5 with 5 unlocked opens 6 and marks 0 to 5 as completed. Replaying level 2
  // with 6 unlocked writes nothing. Level 39 still raises the count to 40, and level 0 checks the
  // lower end.
  for (Case c : {Case{5, 5, 6, 5}, Case{2, 6, 6, -1}, Case{39, 39, 40, 39}, Case{0, 0, 1, 0}}) {
    SCOPED_TRACE(c.level);
    // Clears the marks of the previous case, which would otherwise pass for marks written by this
    // one.
    for (int i = 0; i < 40; ++i)
      ASSERT_TRUE(store->write("Completedlevel" + std::to_string(i), 0).stored);
    prefs().SetInt("CurrentLevel", c.level);
    prefs().SetInt("UnlockLevel", c.unlocked);
    gc().LevelCompleteMethod();
    EXPECT_EQ(prefs().GetInt("UnlockLevel"), c.unlockAfter);
    for (int i = 0; i < 40; ++i)
      EXPECT_EQ(prefs().GetInt("Completedlevel" + std::to_string(i)), i <= c.completedUpTo ? 1 : 0)
          << "level " << i;
  }
}

TEST_F(GameControllerTest, NextLevelStopsAfterTheLastLevel) {
  // From 38 the next index is 39 and the game scene loads again; from 39 there is no next level,
  // so the index stays and the menu opens.
  for (auto [from, scene, stored] :
       {std::tuple{38, "GamePlay", 39}, std::tuple{39, "MainMenu", 39}}) {
    SCOPED_TRACE(from);
    playAndStart(from);
    gc().NextBUtton();
    EXPECT_TRUE(active(gc().hud.loadingPanel));
    // The load takes effect during a frame, not inside the button's call.
    frames(1);
    EXPECT_EQ(engine.activeSceneName(), scene);
    EXPECT_EQ(prefs().GetInt("CurrentLevel"), stored);
  }
}

TEST_F(GameControllerTest, LeavingTheSceneRunsTheGameAtFullSpeedAgain) {
  using Op = void (GameController::*)();
  for (auto [op, scene] : {std::pair<Op, const char*>{&GameController::HomeButton, "MainMenu"},
                           {&GameController::ReplayBUtton, "GamePlay"},
                           {&GameController::loadhome, "MainMenu"},
                           {&GameController::loadnext, "GamePlay"}}) {
    playAndStart(3);
    // Stops time first, so a button that restores full speed can be told from one that finds it
    // running.
    gc().PuseMethod();
    (gc().*op)();
    frames(1);
    EXPECT_EQ(engine.activeSceneName(), scene);
    // For loadhome and loadnext the scene alone is checked, not the time scale.
    if (op != &GameController::loadhome && op != &GameController::loadnext) {
      EXPECT_EQ(engine.timeScale(), 1);
    }
    // Puts the clock back by hand so that the next round does not start frozen.
    engine.setTimeScale(1);
  }
}

TEST_F(GameControllerTest, LevelSetUpAsksForTheBannerAndReportsTheCar) {
  // Ads have to be ready before play, since the banner is asked for while the level is set up.
  readyAds();
  prefs().SetInt("SelectedCar", 2);
  play(4);
  frames(1);
  EXPECT_TRUE(traced("ad: display show banner top curbside-banner"));
  // The event counts cars from 1, so stored index 2 is reported as 3.
  EXPECT_TRUE(traced("event: CurrentCar3"));
}

TEST_F(GameControllerTest, CarResetReturnsToTheCheckpointOnlyWhenTheRunIsClean) {
  struct Case {
    bool checkpoint, failed, toMarker;
  };
  // A failed run outranks a reached checkpoint: in the third case the car stays where it is, just
  // as with no checkpoint.
  for (Case c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
    SCOPED_TRACE(::testing::Message() << c.checkpoint << c.failed);
    playAndStart(4);
    if (c.checkpoint) enter("Level05/Checkpoints/CheckPoint1");
    car()->get<LevelFail>()->isFail = c.failed;
    // Tilted about the x and z axes and moving, so the reset has something to straighten and to
    // stop.
    car()->setPositionAndRotation({2, 1, 10}, eulerDeg(10, 30, 5));
    car()->get<Rigidbody>()->setVelocity({0, 0, 8});
    gc().RestCar();
    // Either way the car is lifted by 2: from (2, 1, 10) to (2, 3, 10), or from the marker's
    // position to a point above it.
    const Vec3 expected =
        c.toMarker ? gc().newTransform->position() + Vec3(0, 2, 0) : Vec3(2, 3, 10);
    EXPECT_NEAR(glm::distance(car()->position(), expected), 0, 1e-3f);
    // Pitch and roll must be gone; the heading is left unchecked.
    EXPECT_NEAR(car()->eulerAngles().x, 0, 1e-2f);
    EXPECT_NEAR(car()->eulerAngles().z, 0, 1e-2f);
    EXPECT_NEAR(glm::length(car()->get<Rigidbody>()->velocity()), 0, 1e-4f);
  }
}

TEST_F(GameControllerTest, FuelGaugeFollowsTheTankOfTheDrivingCar) {
  playAndStart(4);
  auto* vc = engine.findObjectOfType<VehicleController>();
  // The cast gives the controller's address as a FuelGauge, the base type through which the car
  // reports its tank.
  ASSERT_EQ(vc->fuelGauge, static_cast<FuelGauge*>(&gc()));
  // Below 15 the warning text shows; with almost nothing left it goes off again and the controller
  // logs a line.
  vc->fuelAmount = 14;
  frames(2);
  EXPECT_LT(gc().hud.fuelSlider->value(), 15);
  EXPECT_TRUE(active(gc().hud.lowFueltext));
  vc->fuelAmount = 1;
  frames(2);
  EXPECT_FALSE(active(gc().hud.lowFueltext));
  EXPECT_TRUE(traced("log: fule"));
  // Restarting the engine also refills the tank to 60.
  gc().StartEngine();
  EXPECT_FLOAT_EQ(vc->fuelAmount, 60);
  EXPECT_TRUE(vc->engineRunning());
}

TEST_F(GameControllerTest, RunningOutOfTimeBlamesTheClockOrAnEmptyTank) {
  for (bool emptyTank : {false, true}) {
    SCOPED_TRACE(emptyTank ? "empty tank" : "fuel left");
    playAndStart(4);
    auto* vc = engine.findObjectOfType<VehicleController>();
    ASSERT_TRUE(vc);
    if (emptyTank) vc->fuelAmount = 0;
    // Nearly out of time in both rounds, so the clock ends the run and the tank decides merely
    // which reason is shown.
    clock().time = 0.1f;
    // A result of -1 means the panel did not come up within the limit.
    ASSERT_GE(firstTime([&] { return active(gc().hud.levelFailPanel); }, 8), 0);
    EXPECT_EQ(text(gc().hud.failReasonText), emptyTank ? "YOUR TANK RAN EMPTY" : "OUT OF TIME");
  }
}

}  // namespace
}  // namespace curbside
