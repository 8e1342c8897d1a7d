/*
 * Writes the instruction once at the start, then on each update picks the nearest active parking
 * zone and turns its offset from the car into a marker position, a distance, a bearing and one
 * line of HUD text. It holds no route of its own: PlayerController shows and hides the zones, and
 * the next update follows whatever is active.
 */
#include "gameplay/parking/mission_guide.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "gameplay/parking/parking_in_out_checker.h"
#include "storage/mode_progress.h"
#include "storage/pref_keys.h"

namespace curbside {

namespace {
constexpr float kMarkerHeight = 4;
constexpr float kAheadDegrees = 20;  // within this either side the way is straight on
// Training's first four missions are plain parking; from the fifth a passenger boards.
constexpr int kFirstTrainingPickUp = 4;

std::string instructionFor(int mode, int mission) {
  if (mode == modes::kTraining && mission < kFirstTrainingPickUp)
    return "Park in the blue bay in time. Keep clear of the water, traffic and people.";
  if (mode == modes::kTraining)
    return "Pick up the passenger at the blue bay in time. Keep clear of the water, traffic "
           "and people.";
  return "Pick up the passenger at the blue bay, then drop them at the orange bay in time. "
         "Keep clear of the water, traffic and people.";
}

// The pick-up flag is tested first, so a zone with both flags reads PICK-UP. A zone with no flag
// set, or without the component, is a plain BAY.
const char* kindOf(const GameObject& zone) {
  const auto* kind = zone.get<ParkingInOutChecker>();
  if (kind && kind->isCarInPoint) return "PICK-UP";
  if (kind && kind->isLevelCompletePoint) return "DROP-OFF";
  return "BAY";
}
}  // namespace

void MissionGuide::start() {
  const Prefs& p = prefs();
  const int mode = p.GetInt(keys::kMode);
  Text* text = instruction.get();
  if (!modes::isMode(mode)) {
    if (text) text->gameObject().setActive(false);
    return;
  }
  if (text) {
    text->text = instructionFor(mode, modes::currentMission(p));
    text->gameObject().setActive(true);
  }
}

GameObject* MissionGuide::currentTarget(const GameObject& car) const {
  // Only the zone to reach now is shown: the mode's other layouts and the drop point before
  // boarding are hidden, and the pick-up zone goes once the passenger is in.
  GameObject* best = nullptr;
  float nearest = 1e30f;
  for (GameObject* zone : engine().findAllWithTag("park_collider")) {
    // A zone whose own switch is on still does not count while a parent, such as a hidden layout,
    // is off.
    if (!zone->activeInHierarchy()) continue;
    const float d = glm::length(zone->position() - car.position());
    if (d < nearest) nearest = d, best = zone;
  }
  return best;
}

void MissionGuide::update() {
  GameObject* car =
      modes::isMode(prefs().GetInt(keys::kMode)) ? engine().findWithTag("Player") : nullptr;
  GameObject* zone = car ? currentTarget(*car) : nullptr;
  target = zone ? kindOf(*zone) : "";
  if (GameObject* m = marker.get()) {
    m->setActive(zone != nullptr);
    if (zone) m->setPosition(zone->position() + Vec3{0, kMarkerHeight, 0});
  }
  if (!zone) {
    // Scripts can read these fields, so they are cleared rather than left at the last zone's
    // values.
    targetDistance = targetBearing = 0;
    if (Text* t = targetText.get()) t->text = "";
    return;
  }
  Vec3 to = zone->position() - car->position();
  // Height is dropped so that distance and bearing are measured over the ground. currentTarget
  // does include height when it compares zones.
  to.y = 0;
  targetDistance = glm::length(to);
  // The sideways part comes first, which puts 0 straight ahead and makes right positive: a zone 10
  // m ahead and 10 m to the right gives 45 degrees.
  targetBearing =
      glm::degrees(std::atan2(glm::dot(to, car->right()), glm::dot(to, car->forward())));
  // The cases are tried in order: 15 gives "^", 170 gives "v" because it is above 160, 45 gives
  // ">" and -90 gives "<".
  const char* way = std::abs(targetBearing) <= kAheadDegrees        ? "^"
                    : std::abs(targetBearing) > 180 - kAheadDegrees ? "v"
                    : targetBearing > 0                             ? ">"
                                                                    : "<";
  if (Text* t = targetText.get())
    t->text = fmt::format("{} {} {:.0f} m", way, target, targetDistance);
}

void MissionGuide::reflect(Reflector& r) {
  r.field("instruction", instruction);
  r.field("targetText", targetText);
  r.field("marker", marker);
  r.field("target", target);
  r.field("targetDistance", targetDistance);
  r.field("targetBearing", targetBearing);
}

}  // namespace curbside
