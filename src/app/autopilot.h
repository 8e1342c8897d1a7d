// The autopilot: a driver for the player's car that follows the level's route ("botRoute")
// through the vehicle controller's inputs only, as a player's hands would: it steers for a
// point ahead on the line, slows before bends, waits for traffic and walkers that would
// cross its way, and stops at the finish. It proves that every level can be finished in time.
//
// Limits: it knows only the route and what moves on the track; a route that leads through a
// parked car or off the road makes it stop or fall, which is a fault of the route.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/game.h"
#include "engine/component.h"
#include "vehicle/vehicle.h"

namespace curbside {

/// A route point as the driver uses it: ground position (x, z) and a speed cap in m/s.
struct BotPoint {
  Vec2 at{0, 0};
  float cap = 1e9f;
};

/// Where an obstacle stands now or later: its footprint's corners and centre (x, z).
struct BotObstacle {
  std::vector<std::vector<Vec2>> footprints;  ///< one per look-ahead sample, in time order
  float sampleSeconds = 0.25f;                ///< time between samples
};

/// The driving itself, free of the engine: one call per physics step.
class BotDriver {
 public:
  struct Car {
    Vec2 position{0, 0};
    Vec2 forward{0, 1};
    float speed = 0;  ///< forward speed, m/s
    float topSpeed = 40;
    float grip = 1;
  };

  explicit BotDriver(std::vector<BotPoint> route);
  /// The input for this step. `dt` in seconds, usually 0.02.
  DriverInput drive(const Car& car, const std::vector<BotObstacle>& obstacles, float dt);
  /// Metres along the route the car has come.
  float progress() const { return progress_; }
  /// The speed it aims for this step, m/s (for tests and traces).
  float targetSpeed() const { return target_; }
  /// Along-route distance and signed offset (right of the line is positive) of a point,
  /// searched in the stretch from `from` to `to` metres along.
  std::pair<float, float> locate(Vec2 q, float from, float to) const;

 private:
  Vec2 pointAt(float along) const;
  float bendSpeed(size_t vertex, float grip) const;
  float plannedSpeed(const Car& car) const;
  float obstacleLimit(const Car& car, const std::vector<BotObstacle>& obstacles) const;

  std::vector<BotPoint> route_;
  std::vector<float> along_;  ///< metres from the start to each point
  float progress_ = 0;
  float target_ = 0;
  bool placed_ = false;
  float stuckSeconds_ = 0, reverseSeconds_ = 0;
};

/// Drives the player's car whenever one is in play; kept across scene loads.
class Autopilot : public Component {
  CURBSIDE_COMPONENT(Autopilot)
 public:
  void fixedUpdate() override;
  void onDestroy() override;

 private:
  Ref<GameObject> car_;
  std::vector<BotPoint> route_;
  std::unique_ptr<BotDriver> driver_;
};

/// Puts an autopilot on the running game or takes it off (the wheel is then let go).
void setAutopilot(Engine& engine, bool on);

/// How a drive of one level went.
struct AutopilotResult {
  int mode = 0;     ///< 0 a driving level, else the play mode of a parking mission
  int level = 0;    ///< the level's number, 1..40, or the mission's within its mode
  float limit = 0;  ///< seconds on the level clock
  float time = 0;   ///< seconds of the clock used
  bool finished = false;
  std::string outcome;  ///< "finished", or what stopped it
  /// Share of the limit left over at the finish.
  float margin() const { return limit > 0 ? (limit - time) / limit : 0; }
};

/// Plays level `level` (1..40) with car `car` on a fresh in-memory store, the autopilot
/// driving, until it finishes, fails or the clock runs out. Throws ContentError.
AutopilotResult runAutopilot(int level, int car, GameOptions options = {});

/// Plays mission `mission` (1 up) of play mode `mode` (1 to 3) the same way, until the
/// level-complete panel opens (after the cash panel), a fail, or the clock runs out.
AutopilotResult runAutopilotMission(int mode, int mission, int car, GameOptions options = {});

/// One line: "level 3: finished in 41.2 s of 60 s, 18.8 s to spare (31%)", or
/// "career mission 1: ..." for a mission.
std::string describe(const AutopilotResult& r);

/// The whole `curbside autopilot [--mode M] LEVEL [--car N]`: exit 0 only when the level
/// (with a mode, the mode's mission) was finished in time, 1 when not, 2 on a bad mode,
/// level or car number or a content error.
int runAutopilotCommand(int level, int car, std::ostream& out, std::ostream& err, int mode = 0);

}  // namespace curbside
