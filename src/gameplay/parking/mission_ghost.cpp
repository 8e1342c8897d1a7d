/*
 * Records what the driver feeds the car at each physics step of a time trial and plays a kept
 * recording back through a second car. awake works out the fingerprint first, because it is both
 * saved with the new run and compared with the old one, then hooks the recording and loads the
 * ghost. Replay repeats inputs rather than positions, so it retraces the run only where layout,
 * start and car are the same. missionFinished writes the recording out when it is a new best.
 */
#include "gameplay/parking/mission_ghost.h"

#include <fmt/format.h>

#include <type_traits>

#include "base/log.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/ui/render_model.h"
#include "gameplay/parking/ghost_shelf.h"
#include "storage/mode_progress.h"
#include "storage/pref_keys.h"
#include "vehicle/vehicle_builder.h"

namespace curbside {

namespace {

// Plain numbers only: a wrapper or a struct would fold in padding or pointers, which differ
// from one launch to the next.
template <class T>
requires std::is_arithmetic_v<T> || std::is_enum_v<T> uint64_t mix(uint64_t h, T value) {
  // The raw bytes go in, so a value's type counts as well as its amount: 1 as an int and 1 as a
  // float feed different bytes. Changing the type of a mixed field therefore makes kept runs
  // mismatch.
  return fingerprintMix(h, &value, sizeof value);
}

uint64_t mix(uint64_t h, Vec3 v) { return mix(mix(mix(h, v.x), v.y), v.z); }
uint64_t mix(uint64_t h, Quat q) { return mix(mix(mix(mix(h, q.w), q.x), q.y), q.z); }

// The length goes in ahead of the characters so that neighbouring texts cannot run together: "ab"
// then "c" feeds 2, ab, 1, c, while "a" then "bc" feeds 1, a, 2, bc.
uint64_t mixText(uint64_t h, const std::string& text) {
  return fingerprintMix(mix(h, text.size()), text.data(), text.size());
}

/// Every object of the layout: where it stands and what it collides as.
uint64_t mixTree(uint64_t h, const GameObject& o) {
  h = mixText(mixText(h, o.name), o.tag);
  // The active state is left out, so the number is the same whether or not levels_positions has
  // switched the layout on yet.
  h = mix(mix(mix(h, o.localPosition.get()), o.localRotation.get()), o.localScale.get());
  for (const auto& component : o.components())
    if (const auto* c = dynamic_cast<const Collider*>(component.get()))
      h = mix(mix(mix(mix(h, c->shape), c->size), c->center), c->isTrigger);
  // Children follow their parent in stored order, so reordering them counts as a change even if
  // nothing moved.
  for (const auto& child : o.children()) h = mixTree(h, *child);
  return h;
}

// Only alpha is overwritten, down the whole tree; each part keeps its own red, green and blue.
void fadeLooks(GameObject& o, float alpha) {
  for (const auto& component : o.components())
    if (auto* look = dynamic_cast<ShapeRenderer*>(component.get())) look->color.a = alpha;
  for (const auto& child : o.children()) fadeLooks(*child, alpha);
}

}  // namespace

uint64_t MissionGhost::fingerprint(int mode, int mission, const GameObject& layout,
                                   const GameObject& start, const GameObject& car) {
  uint64_t h = mix(mix(kFingerprintSeed, mode), mission);
  h = mixTree(h, layout);
  h = mix(mix(h, start.position()), start.rotation());
  h = mixText(h, car.name);
  if (const auto* vc = car.get<VehicleController>()) {
    const VehicleTuning& t = vc->tuning;
    // Of the controller's numbers, only those listed here tell cars of one name apart. A new
    // number that affects driving has to be added, or an old run would still match and drive
    // differently.
    for (float f :
         {t.mass, t.enginePower, t.topSpeed, t.grip, vc->wheelRadius, vc->suspensionRestLength})
      h = mix(h, f);
  }
  return h;
}

void MissionGhost::awake() {
  const Prefs& p = engine().prefs();
  // Set before the early return because missionFinished tests it. Outside a time trial no hook is
  // installed and the recording stays empty.
  mode_ = p.GetInt(keys::kMode);
  if (mode_ != modes::kTimeTrial || !positions) return;
  mission_ = p.GetInt(modes::layoutKey(mode_));
  const levels_positions& lp = *positions;
  const int car = p.GetInt(keys::kSelectedCar);
  const auto at = [](const std::vector<Ref<GameObject>>& list, int i) -> GameObject* {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i].get() : nullptr;
  };
  GameObject* layout = at(lp.levelsMode3, mission_);
  GameObject* start = at(lp.startpositionsM3, mission_);
  GameObject* player = at(lp.Cars, car);
  auto* drive = player ? player->get<VehicleController>() : nullptr;
  if (!layout || !start || !drive) return;  // levels_positions warns about these already
  recording_.fingerprint = fingerprint(mode_, mission_, *layout, *start, *player);
  auto* body = player->get<Rigidbody>();
  // Input alone would not reproduce the run: PlayerController freezes the body by making it
  // kinematic, and the engine can stop by itself, so both states are stored with each step. The
  // Ref is checked at every step in case this component has gone; body and drive belong to the
  // same car as the hook.
  drive->onStepInput = [self = Ref<MissionGhost>(*this), body, drive](const DriverInput& in) {
    if (MissionGhost* g = self.get())
      g->recording_.steps.push_back({in, body && body->isKinematic(), drive->engineRunning()});
  };
  loadGhost(*start, *player);
}

void MissionGhost::loadGhost(GameObject& start, const GameObject& car) {
  const std::string name = ghostFileName(mode_, mission_);
  std::optional<std::string> text = readGhostFile(engine(), name);
  // Having no kept run is normal and passes silently; a run that is there but unusable is warned
  // about below.
  if (!text) return;
  std::string why;
  std::optional<GhostRun> run = decodeGhost(*text, why);
  if (!run) {
    logWarning(fmt::format("MissionGhost: {} dropped: {}", name, why));
    return;
  }
  if (run->fingerprint != recording_.fingerprint) {
    logWarning(fmt::format(
        "MissionGhost: {} dropped: recorded on another layout or car than this mission's", name));
    return;
  }
  replay_ = std::move(*run);
  buildGhostCar(start, car);
  logInfo(fmt::format("MissionGhost: {} drives ({} steps)", name, replay_.steps.size()));
}

void MissionGhost::buildGhostCar(GameObject& start, const GameObject& car) {
  const auto* model = car.get<VehicleController>();
  const auto* look = car.get<ShapeRenderer>();
  GameObject& ghost = engine().createObject("GhostCar");
  ghost.tag = "Ghost";
  ghost.setPosition(start.position());
  ghost.setRotation(start.rotation());
  // This must come before the lines below, which fetch the ghost's body and controller without a
  // null check. The car's own controller was checked in awake.
  buildVehicle(ghost, model->tuning, look ? look->color : Color{1, 1, 1, 1});
  ghost.get<Rigidbody>()->ghost = true;
  auto* drive = ghost.get<VehicleController>();
  drive->wheelRadius = model->wheelRadius;
  drive->suspensionRestLength = model->suspensionRestLength;
  drive->fuelConsumption = false;  // the recording says when the engine stopped
  drive->stepInput = [self = Ref<MissionGhost>(*this)] {
    MissionGhost* g = self.get();
    return g ? g->replayStep() : DriverInput{};
  };
  fadeLooks(ghost, alpha);
  ghost_ = ghost;
}

DriverInput MissionGhost::replayStep() {
  GameObject* ghost = ghost_.get();
  if (!ghost) return {};
  auto* body = ghost->get<Rigidbody>();
  auto* drive = ghost->get<VehicleController>();
  // With 600 recorded steps, calls 1 to 600 use entries 0 to 599. From call 601 on the index stays
  // at 600 and the ghost gets empty input, a held body and a stopped engine.
  const bool over = replayStep_ >= static_cast<int>(replay_.steps.size());
  const GhostStep step = over ? GhostStep{{}, true, false} : replay_.steps[replayStep_++];
  if (body) body->setKinematic(step.held);
  // The engine is switched only when its state differs from the recorded one, so a steady run does
  // not restart it at every step.
  if (drive && step.engineOn != drive->engineRunning()) {
    if (step.engineOn)
      drive->startEngine(false);
    else
      drive->stopEngine();
  }
  return step.input;
}

void MissionGhost::missionFinished(bool newBest) {
  // The recording is empty if awake gave up early, and then the file kept before is left alone.
  if (mode_ != modes::kTimeTrial || !newBest || recording_.steps.empty()) return;
  const std::string name = ghostFileName(mode_, mission_);
  if (writeGhostFile(engine(), name, encodeGhost(recording_)))
    logInfo(fmt::format("MissionGhost: {} kept ({} steps)", name, recording_.steps.size()));
}

void MissionGhost::reflect(Reflector& r) {
  r.field("positions", positions);
  r.field("alpha", alpha);
  r.field("ghost", ghost_);
  r.field("replayStep", replayStep_);
}

}  // namespace curbside
