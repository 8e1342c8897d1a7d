// The "Parking" scene's assembly, and the parking mission every car template carries.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cameras/follow_camera.h"
#include "engine/ui/render_model.h"
#include "gameplay/parking/door_animation.h"
#include "gameplay/parking/levels_positions.h"
#include "gameplay/parking/parking_in_out_checker.h"
#include "scenes/content.h"
#include "scenes/gameplay_templates.h"
#include "scenes/levels.h"
#include "scenes/parking_fixture.h"
#include "vehicle/vehicle.h"

namespace curbside {
namespace {

using testing::ParkingFixture;

// Loads the scene for a chosen mode and layout, then inspects the objects it left: which car and
// layout are active, where the car stands and how its mission is wired. park() writes the store
// and runs one frame, so a test stores SelectedCar before that call and looks up cars, paths and
// lists only after it. expectCarriesItsMission() is shared by the Parking test and the ordinary
// level test, which holds both scenes to the same wiring. Lists that belong to one mode are
// compared by length and by object path.
class ParkingSceneTest : public ParkingFixture {
 protected:
  // The lookup is dereferenced at once, so call this only after the scene is loaded.
  levels_positions& positions() { return *engine.findObjectOfType<levels_positions>(); }
  // An empty entry becomes "(none)" instead of being dropped, so a comparison also checks at which
  // index each object stands.
  static std::vector<std::string> names(const std::vector<Ref<GameObject>>& list) {
    std::vector<std::string> out;
    for (auto& o : list) out.push_back(o ? o->path() : "(none)");
    return out;
  }
  /// The mission parts that come with the car, and the panels that come from the scene.
  void expectCarriesItsMission(GameObject& car) {
    PlayerController* pc = car.get<PlayerController>();
    // A failed ASSERT leaves only this helper; the calling test carries on after it.
    ASSERT_TRUE(pc);
    ASSERT_TRUE(pc->carDoorLeft && pc->carDoorLeft->get<DoorAnimation>());
    EXPECT_EQ(pc->carDoorLeft->parent(), &car);
    // The door must carry its animation yet start with it switched off, so nothing moves before
    // the mission asks for it.
    EXPECT_FALSE(pc->carDoorLeft->get<DoorAnimation>()->enabled());
    ASSERT_TRUE(pc->carDoorOpenAnimator && pc->carDoorCloseAnimator);
    EXPECT_NE(pc->carDoorOpenAnimator->controller, pc->carDoorCloseAnimator->controller);
    ASSERT_TRUE(pc->LastCamera && pc->LastCamera->get<Camera>());
    EXPECT_GT(pc->LastCamera->get<Camera>()->depth, 0);
    EXPECT_FALSE(pc->LastCamera->activeSelf());
    EXPECT_TRUE(pc->ScreenBlack && !pc->ScreenBlack->activeSelf());
    ASSERT_TRUE(pc->cashPanel && pc->cashPanel->get<LevelCompleteReward>());
    EXPECT_FALSE(pc->cashPanel->activeSelf());
    LevelCompleteReward& reward = *pc->cashPanel->get<LevelCompleteReward>();
    EXPECT_TRUE(reward.earndCoins && reward.totalCoinsText && reward.previousCoinsText &&
                reward.coinAudioSource);
    EXPECT_TRUE(pc->sounds && pc->sounds->getInChildren<AudioSource>(true));
    EXPECT_TRUE(pc->slider);
    // The addresses are compared, so the mission has to hold the very panels the HUD holds; a
    // second panel of the same shape would not pass.
    EXPECT_EQ(pc->levelComplete.get(), gc().hud.LevelComplete.get());
    EXPECT_EQ(pc->LevelFail.get(), gc().hud.levelFailPanel.get());
    // Two null pointers would compare equal here, which is why the next line also asks for a
    // listener.
    EXPECT_EQ(pc->cameraAudioListner.get(), engine.findObjectOfType<AudioListener>());
    EXPECT_TRUE(pc->cameraAudioListner);
  }
};

TEST_F(ParkingSceneTest, IsPositionThreeAndOpensOnTheFirstTrainingLayout) {
  // Stops the test before index 3 is read from a shorter list.
  ASSERT_GE(sceneList().size(), 4u);
  EXPECT_EQ(sceneList()[3].name, "Parking");
  // Mode 0 writes no mode, layout or level key, so this shows what the scene picks by itself: the
  // first car and the first training layout.
  park(0);
  EXPECT_TRUE(gc().Levels.empty());
  EXPECT_TRUE(gc().player.empty());
  EXPECT_EQ(car()->name, cars()[0].name);
  EXPECT_EQ(gc().Newplayer.get(), car());
  EXPECT_EQ(engine.findObjectOfType<FollowCamera>()->target.get(), car());
  EXPECT_TRUE(active("TrainingLevels/Level1"));
  // A sample of what must stay hidden: other layouts of the same mode, and the first layout of
  // each other mode.
  for (const char* hidden : {"TrainingLevels/Level2", "TrainingLevels/Level5",
                             "CareerLevels/Level1", "TimeTrialLevels/Level1"})
    EXPECT_FALSE(path(hidden).activeSelf()) << hidden;
  EXPECT_EQ(car()->position(), path("StartPositions/Training1").position());
  expectCarriesItsMission(*car());
}

TEST_F(ParkingSceneTest, ListsCoverEveryLayoutOfEachMode) {
  park(0);
  levels_positions& lp = positions();
  // Five training, two career and one time trial layout make the eight that the loop at the end of
  // this test visits. Adding a layout means changing both places.
  EXPECT_EQ(lp.levelsMode1.size(), 5u);
  EXPECT_EQ(lp.levelsMode2.size(), 2u);
  EXPECT_EQ(lp.levelsMode3.size(), 1u);
  // One layout number selects the road and the start position, so each pair of lists must have the
  // same length.
  EXPECT_EQ(lp.startpositionsM1.size(), lp.levelsMode1.size());
  EXPECT_EQ(lp.startpositionsM2.size(), lp.levelsMode2.size());
  EXPECT_EQ(lp.startpositionsM3.size(), lp.levelsMode3.size());
  ASSERT_EQ(lp.Cars.size(), cars().size());

  PlayerController& pc = mission();
  // Training levels 0 to 3 are plain parking: nobody boards there.
  EXPECT_EQ(names(pc.passengers_TrainigMode),
            (std::vector<std::string>{"(none)", "(none)", "(none)", "(none)",
                                      "TrainingLevels/Level5/PassengerRiding"}));
  EXPECT_EQ(names(pc.pickPointsCarrierMode),
            (std::vector<std::string>{"CareerLevels/Level1/PickUpZone",
                                      "CareerLevels/Level2/PickUpZone"}));
  EXPECT_EQ(names(pc.DropPointsTimeTrailMode),
            (std::vector<std::string>{"TimeTrialLevels/Level1/DropPoint"}));
  // An entry may be empty, as in the training list above, but it must exist: career layout 1 needs
  // an index 1 in all four lists.
  for (const auto* list : {&pc.passengers_CarrierMode, &pc.passengers_CarrierMode_Hide,
                           &pc.passengers_CarrierMode_DropPoint, &pc.DropPointsCarrierMode})
    EXPECT_EQ(list->size(), lp.levelsMode2.size());
  for (const auto* list : {&pc.passengers_TimeTrail, &pc.passengers_TimeTrail_hide,
                           &pc.passengers_TimeTrail_DropPoint, &pc.pickPointsTimeTrailMode})
    EXPECT_EQ(list->size(), lp.levelsMode3.size());

  LevelCompleteReward& pay = reward();
  // Spare payouts are allowed, hence "at least"; a shorter list would leave the last layouts
  // without an entry.
  EXPECT_GE(pay.trainingModeCoins.size(), lp.levelsMode1.size());
  EXPECT_GE(pay.CarrierModeCoins.size(), lp.levelsMode2.size());
  EXPECT_GE(pay.TimeTrailModeCoins.size(), lp.levelsMode3.size());

  // Every road has a guide arrow and what fails the level, both kinds of pedestrian included.
  for (const char* layout :
       {"TrainingLevels/Level1", "TrainingLevels/Level2", "TrainingLevels/Level3",
        "TrainingLevels/Level4", "TrainingLevels/Level5", "CareerLevels/Level1",
        "CareerLevels/Level2", "TimeTrialLevels/Level1"}) {
    SCOPED_TRACE(layout);
    const std::string l = layout;
    EXPECT_EQ(path(l + "/Arrow").tag, "arrow");
    EXPECT_EQ(path(l + "/Water").tag, "water");
    EXPECT_EQ(path(l + "/Traffic").tag, "trafic");
    // Which of the two objects has which tag is left open. Sorting makes the comparison
    // independent of that, and the capital H puts "Human" first.
    std::vector<std::string> people{path(l + "/Pedestrian").tag, path(l + "/Walker").tag};
    std::sort(people.begin(), people.end());
    EXPECT_EQ(people, (std::vector<std::string>{"Human", "public"}));
  }
}

TEST_F(ParkingSceneTest, OnlyTheSelectedCarIsThereAndStandsOnItsLayoutsStart) {
  prefs().SetInt("SelectedCar", 2);
  // Mode 2 with level 1 counts from 0, so it means the second career layout: CareerLevels/Level2
  // and StartPositions/Career2.
  park(2, 1);
  ASSERT_TRUE(car());
  EXPECT_EQ(car()->name, cars()[2].name);
  // Finding the right car is not enough; a second car left in the scene under the same tag would
  // make this count 2.
  EXPECT_EQ(engine.findAllWithTag("Player").size(), 1u);
  EXPECT_EQ(gc().Newplayer.get(), car());
  EXPECT_TRUE(active("CareerLevels/Level2"));
  EXPECT_FALSE(active("CareerLevels/Level1"));
  EXPECT_EQ(car()->position(), path("StartPositions/Career2").position());
}

TEST_F(ParkingSceneTest, EveryGamePlayCarCarriesTheMission) {
  playAndStart(0);
  expectCarriesItsMission(*car());
}

TEST_F(ParkingSceneTest, LevelParkingZonesCarryTheirKind) {
  LevelDef def;
  // The flags are pick-up and completion, in that order. The first two zones differ in both, so
  // swapped flags would fail, and the third shows that one zone can be both.
  def.parkingZones = {{{}, true, false}, {{}, false, true}, {{}, true, true}};
  GameObject& level = engine.instantiate(levelTemplate(def, "Parked", nullptr), {}, {});
  for (size_t z = 0; z < def.parkingZones.size(); ++z) {
    SCOPED_TRACE(z);
    // Zone names count from 1 while the list counts from 0: entry 0 is ParkingZone1.
    GameObject& zone = path("Parked/ParkingZones/ParkingZone" + std::to_string(z + 1));
    EXPECT_EQ(zone.tag, "park_collider");
    auto* kind = zone.get<ParkingInOutChecker>();
    ASSERT_TRUE(kind);
    EXPECT_EQ(kind->isCarInPoint, def.parkingZones[z].pickUp);
    EXPECT_EQ(kind->isLevelCompletePoint, def.parkingZones[z].complete);
  }
  engine.destroy(level);
}

}  // namespace
}  // namespace curbside
