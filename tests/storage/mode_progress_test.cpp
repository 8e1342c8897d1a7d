/*
 * Checks how finished levels and missions open further modes and missions, using preferences held
 * in memory. Each test gets a fixture of its own with no progress in it, writes some through Prefs
 * or the functions under test, and reads the outcome back through those functions or straight from
 * the stored keys. Mode and mission state lives in those keys alone, so a test can set up any
 * starting point by writing them.
 */
#include "storage/mode_progress.h"

#include <gtest/gtest.h>

#include "storage/pref_keys.h"

namespace curbside {
namespace {

using namespace modes;

struct ModeProgress : testing::Test {
  // Must stay above p, which is bound to *backend while the members are built in order.
  std::unique_ptr<PrefBackend> backend = makeMemoryPrefs();
  Prefs p{*backend};
  void finishLevels(int count) {
    for (int i = 0; i < count; ++i) p.SetInt(keys::completedLevelKey(i), 1);
  }
};

TEST_F(ModeProgress, CareerOpensOnlyWithEachOfTheFirstFiveLevels) {
  EXPECT_TRUE(isModeOpen(p, kTraining));
  // Marks levels 0 to 3. With level 5 added below, five levels are done but index 4 is not, so a
  // mere count of finished levels would open the career too early.
  finishLevels(4);
  p.SetInt(keys::completedLevelKey(5), 1);  // a later level does not stand in for the fifth
  EXPECT_FALSE(openEarnedModes(p));
  EXPECT_FALSE(isModeOpen(p, kCareer));
  p.SetInt(keys::completedLevelKey(4), 1);
  EXPECT_TRUE(openEarnedModes(p));
  EXPECT_EQ(p.GetInt(keys::kCarriermMode), 1);
  EXPECT_FALSE(openEarnedModes(p)) << "an open mode is not opened again";
  EXPECT_EQ(p.GetInt(keys::kTimeTraimMode), 0);
}

TEST_F(ModeProgress, AnOpenedModeStaysOpenWhateverTheLevels) {
  p.SetInt(keys::kCarriermMode, 1);
  EXPECT_FALSE(openEarnedModes(p));
  EXPECT_TRUE(isModeOpen(p, kCareer));
}

TEST_F(ModeProgress, ChoosingAMissionWritesTheKeysTheMissionSceneReads) {
  chooseMission(p, kTimeTrial, 0);
  EXPECT_EQ(p.GetInt(keys::kMode), 3);
  EXPECT_EQ(p.GetInt(keys::kM3LevelNbr), 0);
  EXPECT_EQ(p.GetInt(keys::kCurrentLevelTimeTrail), 0);
  chooseMission(p, kCareer, 1);
  EXPECT_EQ(p.GetInt(keys::kM2LevelNbr), 1);
  EXPECT_EQ(p.GetInt(keys::kCurrentLevelCarrierMode), 1);
  EXPECT_EQ(currentMission(p), 1);
  chooseMission(p, 4, 0);  // no such mode: nothing written
  EXPECT_EQ(p.GetInt(keys::kMode), 2);
  leaveMissions(p);
  EXPECT_EQ(p.GetInt(keys::kMode), 0);
  EXPECT_EQ(currentMission(p), 0);
}

TEST_F(ModeProgress, FinishingAMissionOpensTheNextUpToTheLast) {
  EXPECT_TRUE(isMissionOpen(p, kTraining, 0));
  EXPECT_FALSE(isMissionOpen(p, kTraining, 1));
  recordMissionDone(p, kTraining, 0, 3, 20);
  EXPECT_TRUE(isMissionDone(p, kTraining, 0));
  EXPECT_TRUE(isMissionOpen(p, kTraining, 1));
  recordMissionDone(p, kTraining, 2, 3, 20);  // the last: nothing beyond it opens
  EXPECT_EQ(p.GetInt(unlockKey(kTraining)), 2);
  recordMissionDone(p, kTraining, 0, 3, 20);  // an earlier one again lowers nothing
  EXPECT_EQ(p.GetInt(unlockKey(kTraining)), 2);
  EXPECT_FALSE(bestTime(p, kTraining, 0)) << "only time trial keeps times";
  // With three missions the indexes run from 0 to 2, so -1 and 3 lie just outside, and mode 0 has
  // no missions.
  for (auto [mode, index] : {std::pair{0, 0}, {kCareer, -1}, {kCareer, 3}}) {
    recordMissionDone(p, mode, index, 3, 20);
    EXPECT_FALSE(isMissionDone(p, mode, index)) << mode << " " << index;
  }
  EXPECT_EQ(p.GetInt(unlockKey(kCareer)), 0);
}

TEST_F(ModeProgress, TheCareersFirstMissionOpensTheTimeTrial) {
  // Finishing index 1 first shows that mission 0 itself is needed, not just some career mission.
  recordMissionDone(p, kCareer, 1, 2, 30);
  EXPECT_FALSE(isModeOpen(p, kTimeTrial));
  recordMissionDone(p, kCareer, 0, 2, 30);
  EXPECT_TRUE(isModeOpen(p, kTimeTrial));
}

TEST_F(ModeProgress, TimeTrialKeepsOnlyABetterTime) {
  recordMissionDone(p, kTimeTrial, 0, 1, 40.5f);
  EXPECT_FLOAT_EQ(*bestTime(p, kTimeTrial, 0), 40.5f);
  recordMissionDone(p, kTimeTrial, 0, 1, 45);
  EXPECT_FLOAT_EQ(*bestTime(p, kTimeTrial, 0), 40.5f);
  recordMissionDone(p, kTimeTrial, 0, 1, 38);
  EXPECT_FLOAT_EQ(*bestTime(p, kTimeTrial, 0), 38);
  recordMissionDone(p, kTimeTrial, 0, 1, 0);  // no clock: no time
  EXPECT_FLOAT_EQ(*bestTime(p, kTimeTrial, 0), 38);
}

}  // namespace
}  // namespace curbside
