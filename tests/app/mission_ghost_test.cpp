// The time trial's ghost in the "Parking" scene: a finished run is kept in the data folder
// and drives, the next time, to where the player's car ended; a ghost from another layout
// or a damaged file is dropped with a warning; the ghost never enters a zone.
#include "gameplay/parking/mission_ghost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/autopilot.h"
#include "app/game.h"
#include "engine/physics.h"
#include "engine/ui/render_model.h"
#include "gameplay/parking/ghost_run.h"
#include "gameplay/parking/ghost_shelf.h"
#include "gameplay/parking/player_controller.h"
#include "storage/mode_progress.h"
#include "storage/pref_keys.h"

namespace curbside {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr float kDt = 1.0f / 60;
constexpr int kMission = 0;  // the first time-trial mission

class MissionGhostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("curbside-ghost-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    game_.reset();  // its last trace lines land in trace_, which goes after it
    fs::remove_all(dir_);
  }

  fs::path ghostPath() const { return dir_ / ghostFileName(modes::kTimeTrial, kMission); }

  /// Launches the first time-trial mission over the data folder; the trace is kept.
  Engine& launch() {
    GameOptions options;
    options.dataDir = dir_.string();
    game_ = std::make_unique<Game>(std::move(options),
                                   [this](std::string_view kind, std::string_view text) {
                                     trace_ += std::string(kind) + ": " + std::string(text) + "\n";
                                   });
    Prefs picks(game_->store());
    modes::chooseMission(picks, modes::kTimeTrial, kMission);
    game_->launch("Parking");
    return game_->engine();
  }

  static PlayerController& player(Engine& e) {
    return *e.findWithTag("Player")->get<PlayerController>();
  }

  /// The bot drives the mission to its end; the car's place at the finish.
  Vec3 driveToTheFinish() {
    Engine& e = launch();
    setAutopilot(e, true);
    for (int frame = 0; frame < 300 / kDt; ++frame) {
      e.frame(kDt);
      if (GameObject* done = player(e).levelComplete.get(); done && done->activeInHierarchy())
        return e.findWithTag("Player")->position();
    }
    ADD_FAILURE() << "the bot did not finish the mission";
    return {};
  }

  fs::path dir_;
  std::unique_ptr<Game> game_;
  std::string trace_;
};

TEST_F(MissionGhostTest, ABestRunIsKeptAndReplaysToTheSameEndWithoutEnteringAZone) {
  const Vec3 end = driveToTheFinish();
  ASSERT_TRUE(fs::exists(ghostPath())) << trace_;
  EXPECT_GT(Prefs(game_->store()).GetFloat(modes::bestKey(modes::kTimeTrial, kMission), 0), 0);
  EXPECT_THAT(trace_, HasSubstr("MissionGhost: ghosts/m3-0.ghost kept"));
  EXPECT_FALSE(fs::exists(fs::path(ghostPath()).concat(".tmp")));

  // The second time the player stands still at the start while the ghost drives the run.
  trace_.clear();
  Engine& e = launch();
  auto* ghost = e.findObjectOfType<MissionGhost>();
  ASSERT_TRUE(ghost && ghost->ghostCar());
  GameObject& car = *ghost->ghostCar();
  EXPECT_TRUE(car.get<Rigidbody>()->ghost);
  EXPECT_LT(car.get<ShapeRenderer>()->color.a, 1);
  std::string run;
  ASSERT_TRUE(fs::exists(ghostPath()));
  {
    std::ifstream in(ghostPath());
    run.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::string why;
  const size_t steps = decodeGhost(run, why).value().steps.size();
  PlayerController& pc = player(e);
  GameObject* pickUp = pc.pickPointsTimeTrailMode.at(kMission).get();
  const Vec3 start = e.findWithTag("Player")->position();
  while (ghost->recordedSteps() < steps + 50) e.frame(kDt);
  EXPECT_LT(glm::distance(car.position(), end), 0.05f)
      << "ghost at " << car.position().x << "," << car.position().z << ", the run ended at "
      << end.x << "," << end.z;
  // It drove through the pick-up and the drop-off, and neither counted.
  EXPECT_GT(glm::distance(car.position(), start), 20);
  EXPECT_TRUE(pickUp->activeInHierarchy());
  EXPECT_FALSE(pc.isLevelComplete);
  EXPECT_FALSE(pc.cashPanel->activeInHierarchy());
  EXPECT_FALSE(pc.LevelFail->activeInHierarchy());
  EXPECT_FALSE(pc.levelComplete->activeInHierarchy());
}

TEST_F(MissionGhostTest, AGhostThatNoLongerFitsIsDroppedWithAWarning) {
  driveToTheFinish();
  std::string kept;
  {
    std::ifstream in(ghostPath());
    kept.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::string why;
  GhostRun otherLayout = decodeGhost(kept, why).value();
  otherLayout.fingerprint ^= 1;
  struct Case {
    const char* what;
    std::string file;
    const char* warning;
  };
  const Case cases[] = {
      {"another layout", encodeGhost(otherLayout), "another layout or car"},
      {"cut at a line", kept.substr(0, kept.rfind('\n', kept.size() / 2) + 1), "cut short"},
      {"cut mid-line", kept.substr(0, kept.size() / 2 + 3), "dropped"},
      {"a bad step", std::string(kept).insert(kept.rfind("end"), "1 fast 0 0 0 1\n"),
       "a malformed step line"},
      {"another version", "curbside ghost 99\n" + kept.substr(kept.find('\n') + 1),
       "format version 99"},
      {"not a ghost", std::string("\x89PNG\r\n\x1a\n", 8), "not a ghost file"},
      {"empty", "", "not a ghost file"},
  };
  for (const Case& c : cases) {
    std::ofstream(ghostPath(), std::ios::binary | std::ios::trunc) << c.file;
    trace_.clear();
    Engine& e = launch();
    for (int frame = 0; frame < 10; ++frame) e.frame(kDt);
    EXPECT_EQ(e.findObjectOfType<MissionGhost>()->ghostCar(), nullptr) << c.what;
    EXPECT_THAT(trace_, HasSubstr("warn: MissionGhost: ghosts/m3-0.ghost dropped")) << c.what;
    EXPECT_THAT(trace_, HasSubstr(c.warning)) << c.what;
  }
}

// The folder cannot take the ghost (a file where its folder goes): said on the trace and
// counted as a lost write, the best time still kept, nothing left half-written.
TEST_F(MissionGhostTest, AGhostThatCannotBeWrittenIsALostWrite) {
  std::ofstream(dir_ / "ghosts") << "not a folder";
  driveToTheFinish();
  EXPECT_THAT(trace_, HasSubstr("error: ghost "));
  EXPECT_THAT(trace_, ::testing::Not(HasSubstr("ghosts/m3-0.ghost kept")));
  EXPECT_EQ(game_->lostWrites(), 1);
  EXPECT_GT(Prefs(game_->store()).GetFloat(modes::bestKey(modes::kTimeTrial, kMission), 0), 0);
}

}  // namespace
}  // namespace curbside
