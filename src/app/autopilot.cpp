// The autopilot in the game: the component that reads the car and the track each physics
// step and hands the driver's input to the vehicle controller, and whole-level drives for
// `curbside autopilot` and the level tests.
#include "app/autopilot.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <ostream>

#include "engine/engine.h"
#include "engine/physics.h"
#include "gameplay/game_controller.h"
#include "gameplay/parking/levels_positions.h"
#include "gameplay/parking/player_controller.h"
#include "gameplay/session/level_fail.h"
#include "gameplay/session/timer1.h"
#include "gameplay/track/traffic_route.h"
#include "scenes/content.h"
#include "scenes/levels.h"
#include "scenes/parking_layouts.h"
#include "storage/mode_progress.h"
#include "storage/pref_keys.h"

namespace curbside {

namespace {

// The input the vehicle controller reads while the autopilot drives. It lives in the run,
// as does the controller's pointer to it, so neither outlasts the other.
struct BotInput {
  DriverInput input;
};

constexpr const char* kMoverTags[] = {"trafic", "Human", "public"};
constexpr int kLookAheadSamples = 13;  // 3 s at a quarter second
constexpr float kSampleSeconds = 0.25f;
// A parking mission's roads are short and tight: the bay is driven into at a walking pace
// ahead of the people and cars beside it.
constexpr float kMissionSpeed = 8;
constexpr float kMissionClockSeconds = 240;  // at most a mission's clock, for the drive's limit

std::vector<Vec2> footprint(Vec3 centre, Vec3 facing, Vec3 size) {
  Vec2 f(facing.x, facing.z);
  f = glm::length(f) > 1e-4f ? glm::normalize(f) : Vec2(0, 1);
  const Vec2 r(f.y, -f.x), c(centre.x, centre.z);
  const float hx = size.x / 2, hz = size.z / 2;
  return {c + f * hz + r * hx, c + f * hz - r * hx, c - f * hz + r * hx, c - f * hz - r * hx};
}

/// Rides on the car and notes what a clean drive must never touch.
class BotWatch : public Component {
  CURBSIDE_COMPONENT(BotWatch)
 public:
  std::string hit;
  void onCollisionEnter(GameObject& other) override {
    for (const char* tag : kMoverTags)
      if (other.tag == tag && hit.empty()) hit = fmt::format("hit {} ({})", tag, other.path());
  }
  void onTriggerEnter(GameObject& other) override {
    if (other.tag == "water" && hit.empty())
      hit = fmt::format("drove into water ({})", other.path());
  }
};

}  // namespace

// ---------------------------------------------------------------- the component

void Autopilot::fixedUpdate() {
  Engine& e = engine();
  GameObject* car = e.findWithTag("Player");
  e.run().get<BotInput>().input = {0, 0, 1};
  if (!car) return;
  auto* vc = car->get<VehicleController>();
  if (!vc) return;
  if (car != car_.get()) {
    // A new car: a level was (re)built or the car respawned. Start on the route afresh.
    car_ = car;
    route_.clear();
    const int mode = e.prefs().GetInt(keys::kMode);
    if (car->get<PlayerController>() && e.findObjectOfType<levels_positions>() &&
        modes::isMode(mode)) {
      // A parking mission: to the pick-up zone, then on to the drop point.
      for (Vec2 p : parking::missionRoute(mode, modes::currentMission(e.prefs())))
        route_.push_back({p, kMissionSpeed});
    } else {
      const auto& defs = levels();
      const int index =
          std::clamp(e.prefs().GetInt(keys::kCurrentLevel), 0, static_cast<int>(defs.size()) - 1);
      for (const LevelRoutePoint& p : defs[index].botRoute)
        route_.push_back({{p.position.x, p.position.z}, p.speed.value_or(1e9f)});
    }
    driver_ = std::make_unique<BotDriver>(route_);
  }
  Timer1* clock = e.findObjectOfType<Timer1>();
  LevelFail* triggers = car->get<LevelFail>();
  if (!clock || !clock->isGameStarted || (triggers && triggers->isComplete)) return;
  // Parked in a zone (frozen for a cut-scene): hands off until the car is let go.
  if (auto* body = car->get<Rigidbody>(); body && body->isKinematic()) return;

  std::vector<BotObstacle> obstacles;
  for (const char* tag : kMoverTags)
    for (GameObject* o : e.findAllWithTag(tag)) {
      const auto* collider = o->get<Collider>();
      const Vec3 size = collider ? collider->size : Vec3(2, 2, 4);
      BotObstacle seen;
      seen.sampleSeconds = kSampleSeconds;
      if (auto* route = o->get<TrafficRoute>()) {
        for (int k = 0; k < kLookAheadSamples; ++k) {
          const float t = static_cast<float>(k) * kSampleSeconds;
          const Vec3 at = route->positionIn(t);
          seen.footprints.push_back(footprint(at, route->positionIn(t + 0.1f) - at, size));
        }
      } else {
        seen.footprints.push_back(footprint(o->position(), o->forward(), size));
      }
      obstacles.push_back(std::move(seen));
    }

  BotDriver::Car state;
  state.position = {car->position().x, car->position().z};
  const Vec3 f = car->forward();
  state.forward = glm::length(Vec2(f.x, f.z)) > 1e-4f ? glm::normalize(Vec2(f.x, f.z)) : Vec2(0, 1);
  state.speed = vc->forwardSpeed();
  state.topSpeed = vc->tuning.topSpeed;
  state.grip = vc->tuning.grip;
  e.run().get<BotInput>().input = driver_->drive(state, obstacles, e.time().fixedDeltaTime);
}

void Autopilot::onDestroy() { VehicleController::setOverrideInput(nullptr); }

void setAutopilot(Engine& engine, bool on) {
  Autopilot* current = engine.findObjectOfType<Autopilot>();
  if (on && !current) {
    GameObject& o = engine.createObject("Autopilot");
    o.add<Autopilot>();
    engine.keepAcrossLoads(o);
  }
  if (!on && current) engine.destroy(current->gameObject());
  DriverInput& bot = engine.run().get<BotInput>().input;
  bot = {0, 0, on ? 1.0f : 0.0f};
  VehicleController::setOverrideInput(on ? &bot : nullptr);
}

// ---------------------------------------------------------------- whole levels

namespace {

// What one kind of run looks for each frame, besides the car going or hitting something.
struct DriveChecks {
  /// Whether the car has finished; fills in the time when it has.
  std::function<bool(Engine&, GameObject& body, AutopilotResult&)> finished;
  /// Whether the run has ended some other way; fills in the outcome when it has.
  std::function<bool(Engine&, GameObject& body, AutopilotResult&)> ended;
};

constexpr float kDt = 1.0f / 60;

// Drives the scene the picks lead to for at most `frames` frames of kDt.
void drive(Game& game, const char* scene, int frames, AutopilotResult& r,
           const DriveChecks& checks) {
  game.launch(scene);
  Engine& e = game.engine();
  setAutopilot(e, true);
  Ref<BotWatch> watch;
  for (int frame = 0; frame < frames; ++frame) {
    e.frame(kDt);
    GameObject* body = e.findWithTag("Player");
    if (!body) {
      r.outcome = "lost the car";
      break;
    }
    if (!watch) watch = body->get<BotWatch>() ? body->get<BotWatch>() : &body->add<BotWatch>();
    if (checks.finished(e, *body, r)) {
      r.finished = true;
      r.outcome = "finished";
      break;
    }
    if (!watch->hit.empty()) {
      r.outcome = watch->hit;
      break;
    }
    if (checks.ended(e, *body, r)) break;
  }
  if (!r.finished) r.time = r.limit;
  setAutopilot(e, false);
  game.shutdown();
}

bool outOfTime(const Timer1* clock) { return clock && clock->isGameStarted && clock->time <= 0; }

}  // namespace

AutopilotResult runAutopilot(int level, int car, GameOptions options) {
  const LevelDef& def = levels().at(static_cast<size_t>(level - 1));
  AutopilotResult r;
  r.level = level;
  r.limit = def.timeLimit;
  r.outcome = "the clock ran out";

  Game game(std::move(options), [](std::string_view, std::string_view) {});
  // The level and car go in as a player's picks would leave them.
  Prefs picks(game.store());
  picks.SetInt(keys::kCurrentLevel, level - 1);
  picks.SetInt(keys::kSelectedCar, car);
  picks.SetInt(keys::purchasedCarKey(car), 1);

  Ref<Timer1> clockSeen;  // the clock hides with the HUD at the finish; its time stays
  DriveChecks checks;
  checks.finished = [&](Engine& e, GameObject& body, AutopilotResult& result) {
    if (Timer1* found = e.findObjectOfType<Timer1>()) clockSeen = found;
    LevelFail* triggers = body.get<LevelFail>();
    if (!triggers || !triggers->isComplete) return false;
    result.time = clockSeen ? result.limit - clockSeen->time : 0;
    return true;
  };
  checks.ended = [&](Engine&, GameObject& body, AutopilotResult& result) {
    LevelFail* triggers = body.get<LevelFail>();
    auto* vc = body.get<VehicleController>();
    if (triggers && triggers->isFail) {
      result.outcome = "entered a fail zone";
      return true;
    }
    if (vc && vc->fuelAmount <= 0) {
      result.outcome = "ran out of fuel";
      return true;
    }
    return outOfTime(clockSeen.get());
  };
  drive(game, "GamePlay", static_cast<int>((6 + r.limit + 5) / kDt), r, checks);
  return r;
}

AutopilotResult runAutopilotMission(int mode, int mission, int car, GameOptions options) {
  AutopilotResult r;
  r.mode = mode;
  r.level = mission;
  r.outcome = "the clock ran out";

  Game game(std::move(options), [](std::string_view, std::string_view) {});
  Prefs picks(game.store());
  modes::chooseMission(picks, mode, mission - 1);
  picks.SetInt(keys::kSelectedCar, car);
  picks.SetInt(keys::purchasedCarKey(car), 1);

  Ref<Timer1> clock;  // the clock hides with the HUD in the cut-scenes; its time stays
  DriveChecks checks;
  checks.finished = [&](Engine& e, GameObject& body, AutopilotResult& result) {
    if (Timer1* found = e.findObjectOfType<Timer1>(); found && !clock) {
      clock = found;
      result.limit = found->trainigMode_Time.empty() ? 0 : found->trainigMode_Time[0];
    }
    auto* pc = body.get<PlayerController>();
    GameObject* done = pc ? pc->levelComplete.get() : nullptr;
    if (!done || !done->activeInHierarchy()) return false;
    result.time = clock ? clock->elapsed : 0;
    return true;
  };
  checks.ended = [&](Engine&, GameObject&, AutopilotResult&) { return outOfTime(clock.get()); };
  // Cut-scenes and the cash count come on top of the driving.
  drive(game, "Parking", static_cast<int>((kMissionClockSeconds + 60) / kDt), r, checks);
  return r;
}

std::string describe(const AutopilotResult& r) {
  static const char* const kModes[] = {"training", "career", "time trial"};
  const std::string what = modes::isMode(r.mode)
                               ? fmt::format("{} mission {}", kModes[r.mode - 1], r.level)
                               : fmt::format("level {}", r.level);
  if (!r.finished) return fmt::format("{}: not finished: {}", what, r.outcome);
  return fmt::format("{}: finished in {:.1f} s of {:.0f} s, {:.1f} s to spare ({:.0f}%)", what,
                     r.time, r.limit, r.limit - r.time, r.margin() * 100);
}

int runAutopilotCommand(int level, int car, std::ostream& out, std::ostream& err, int mode) {
  try {
    if (mode != 0 && !modes::isMode(mode)) {
      err << fmt::format("autopilot: no mode {} (modes are 1 training, 2 career, 3 time trial)\n",
                         mode);
      return 2;
    }
    const int count =
        mode != 0 ? parking::kMissionCounts[mode - 1] : static_cast<int>(levels().size());
    if (level < 1 || level > count) {
      err << (mode != 0
                  ? fmt::format("autopilot: no mission {} in mode {} (missions are 1 to {})\n",
                                level, mode, count)
                  : fmt::format("autopilot: no level {} (levels are 1 to {})\n", level, count));
      return 2;
    }
    const int carCount = static_cast<int>(cars().size());
    if (car < 0 || car >= carCount) {
      err << fmt::format("autopilot: no car {} (cars are 0 to {})\n", car, carCount - 1);
      return 2;
    }
    const AutopilotResult r =
        mode != 0 ? runAutopilotMission(mode, level, car) : runAutopilot(level, car);
    out << describe(r) << '\n';
    return r.finished ? 0 : 1;
  } catch (const ContentError& e) {
    err << "content: " << e.what() << '\n';
    return 2;
  }
}

}  // namespace curbside
