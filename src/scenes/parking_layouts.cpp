#include "scenes/parking_layouts.h"

#include <fmt/format.h>

#include <string_view>

#include "engine/physics.h"
#include "engine/ui/render_model.h"
#include "gameplay/parking/parking_in_out_checker.h"
#include "scenes/scene_colors.h"

namespace curbside::parking {

namespace {

using namespace scene_colors;

constexpr Color kBay{0.3f, 0.6f, 1.0f, 0.4f};
constexpr Color kDropBay{1.0f, 0.6f, 0.2f, 0.45f};
constexpr Color kPassenger{0.35f, 0.8f, 0.45f, 1};

// Bays are a car's width and a little more; the car parks in one by driving in.
constexpr Vec3 kBaySize{3, 1.5f, 5.5f};
constexpr Vec3 kCarSize{1.9f, 1.6f, 4.4f};
constexpr Vec3 kPersonSize{0.6f, 1.8f, 0.6f};
constexpr Vec3 kArrowSize{2, 2, 0.5f};
constexpr Vec3 kPondSize{8, 0.8f, 10};
// A passenger boards through the left door of a car parked in the bay.
constexpr Vec3 kAtTheDoor{-1.4f, 0, 0.3f};
constexpr Vec3 kAtTheKerb{-2.6f, 0, 0};
constexpr float kStartHeight = 1;

// Each mode's layouts stand on their own stretch of the ground, so the shown layout of one
// mode never meets another mode's. Training layouts share theirs: one is shown at a time.
constexpr float kTrainingX = 0, kCareerX = 200, kTimeTrialX = -200, kLayoutGap = 100;

// The plain training bays, each with a car parked across the road from it.
constexpr struct {
  Vec3 bay, traffic;
} kPlainTraining[] = {{{3, 0, 30}, {-2.5f, 0, 18}},
                      {{-3, 0, 40}, {2.5f, 0, 22}},
                      {{3, 0, 50}, {-2.5f, 0, 26}},
                      {{-3, 0, 55}, {2.5f, 0, 30}}};

// The autopilot's ways through each layout, on its ground (x, z) from the start position:
// they keep 1.8 m of each side clear of the parked car, the water and the people.
const std::vector<Vec2> kTrainingRoutes[] = {
    {{0, 0}, {0, 10}, {2, 20}, {3, 30}},
    {{0, 0}, {-1, 10}, {-1, 28}, {-3, 40}},
    {{0, 0}, {0.5f, 10}, {1, 30}, {3, 44}, {3, 50}},
    {{0, 0}, {-1, 10}, {-1, 40}, {-3, 50}, {-3, 55}},
    {{0, 0}, {0.5f, 10}, {1.5f, 30}, {3, 40}},
};
// Career and time trial: the pick-up bay, between the parked car and the water, left of
// the pedestrian, then into the drop point.
const std::vector<Vec2> kMissionRoute = {{0, 0},     {1.5f, 12}, {3, 30},   {3, 36},   {1.5f, 50},
                                         {1.5f, 75}, {-1, 86},   {-1, 100}, {-3, 110}, {-3, 115}};

GameObject& thing(Engine& e, GameObject& parent, std::string name, Vec3 at, Vec3 size,
                  ShapeKind kind, Color color) {
  GameObject& o = e.createObject(std::move(name), &parent);
  o.localPosition = at;
  auto& shape = o.add<ShapeRenderer>();
  shape.kind = kind;
  shape.size = size;
  shape.color = color;
  return o;
}

GameObject& road(Engine& e, GameObject& layout, float length) {
  return thing(e, layout, "Road", {0, 0.01f, length / 2}, {9, 0.02f, length}, ShapeKind::Box,
               kRoad);
}

GameObject& bay(Engine& e, GameObject& layout, std::string name, Vec3 at, bool pickUp,
                bool complete) {
  GameObject& zone = thing(e, layout, std::move(name), at + Vec3{0, kBaySize.y / 2, 0}, kBaySize,
                           ShapeKind::Box, pickUp || !complete ? kBay : kDropBay);
  zone.tag = "park_collider";
  addBoxCollider(zone, kBaySize, true);
  auto& kind = zone.add<ParkingInOutChecker>();
  kind.isCarInPoint = pickUp;
  kind.isLevelCompletePoint = complete;
  return zone;
}

GameObject& parkedCar(Engine& e, GameObject& layout, std::string name, Vec3 at) {
  GameObject& car = thing(e, layout, std::move(name), at + Vec3{0, kCarSize.y / 2, 0}, kCarSize,
                          ShapeKind::CarBody, kTraffic);
  car.tag = "trafic";
  addBoxCollider(car, kCarSize);
  return car;
}

GameObject& person(Engine& e, GameObject& layout, std::string name, Vec3 at, Color color) {
  return thing(e, layout, std::move(name), at + Vec3{0, kPersonSize.y / 2, 0}, kPersonSize,
               ShapeKind::Cylinder, color);
}

GameObject& pedestrian(Engine& e, GameObject& layout, std::string name, Vec3 at, const char* tag) {
  GameObject& walker = person(e, layout, std::move(name), at, kPedestrian);
  walker.tag = tag;
  addBoxCollider(walker, kPersonSize);
  return walker;
}

/// A guide arrow over the road; it vanishes when driven through.
GameObject& arrow(Engine& e, GameObject& layout, std::string name, Vec3 at) {
  GameObject& a =
      thing(e, layout, std::move(name), at + Vec3{0, 1.5f, 0}, kArrowSize, ShapeKind::Box, kArrow);
  a.tag = "arrow";
  addBoxCollider(a, kArrowSize, true);
  return a;
}

GameObject& startPosition(Engine& e, GameObject& starts, std::string name, Vec3 at) {
  GameObject& s = e.createObject(std::move(name), &starts);
  s.localPosition = at + Vec3{0, kStartHeight, 0};
  return s;
}

GameObject& layoutRoot(Engine& e, GameObject& mode, int number, float x) {
  GameObject& layout = e.createObject(fmt::format("Level{}", number), &mode);
  layout.localPosition = {x, 0, 0};
  return layout;
}

/// What every training road has beside its bay: a guide arrow, people on both kerbs (one of
/// each pedestrian kind) and a pond off the road, so that each way of failing is there.
void trainingRoadside(Engine& e, GameObject& layout) {
  road(e, layout, 70);
  arrow(e, layout, "Arrow", {0, 0, 10});
  pedestrian(e, layout, "Pedestrian", {6, 0, 12}, "Human");
  pedestrian(e, layout, "Walker", {-6, 0, 16}, "public");
  GameObject& water =
      thing(e, layout, "Water", {-10, kPondSize.y / 2, 62}, kPondSize, ShapeKind::Box, kWater);
  water.tag = "water";
  addBoxCollider(water, kPondSize, true);
}

/// A plain training bay: park in it, with a car parked on the far side of the road.
void plainTraining(Engine& e, GameObject& layout, Vec3 bayAt, Vec3 trafficAt) {
  trainingRoadside(e, layout);
  bay(e, layout, "ParkingZone", bayAt, false, false);
  parkedCar(e, layout, "Traffic", trafficAt);
}

/// A pick-up bay with its passengers; the boarding one waits hidden at the car's door.
void pickUp(Engine& e, GameObject& layout, Missions& m, Vec3 at, bool complete) {
  m.pickUps.push_back(bay(e, layout, "PickUpZone", at, true, complete));
  m.waiting.push_back(person(e, layout, "PassengerWaiting", at + kAtTheKerb, kPassenger));
  GameObject& riding = person(e, layout, "PassengerRiding", at + kAtTheDoor, kPassenger);
  riding.setActive(false);
  m.riding.push_back(riding);
}

/// A career or time-trial road: a guide arrow and the pick-up bay, then water, traffic and a
/// pedestrian on the way to the drop point.
void mission(Engine& e, GameObject& layout, Missions& m, bool pickUpCompletes,
             const char* pedestrianTag) {
  road(e, layout, 140);
  arrow(e, layout, "Arrow", {0, 0, 12});
  pickUp(e, layout, m, {3, 0, 30}, pickUpCompletes);

  GameObject& drop = bay(e, layout, "DropPoint", {-3, 0, 115}, false, true);
  drop.setActive(false);
  m.drops.push_back(drop);
  GameObject& out =
      person(e, layout, "PassengerDropped", Vec3{-3, 0, 115} + kAtTheKerb, kPassenger);
  out.setActive(false);
  m.dropped.push_back(out);

  GameObject& water =
      thing(e, layout, "Water", {8.5f, 0.4f, 70}, {8, 0.8f, 14}, ShapeKind::Box, kWater);
  water.tag = "water";
  addBoxCollider(water, {8, 0.8f, 14}, true);
  parkedCar(e, layout, "Traffic", {-2.5f, 0, 55});
  pedestrian(e, layout, "Pedestrian", {2.5f, 0, 90}, pedestrianTag);
  // The other kind of pedestrian waits on the kerb past the drop point.
  pedestrian(e, layout, "Walker", {6, 0, 125},
             std::string_view(pedestrianTag) == "Human" ? "public" : "Human");
}

}  // namespace

Layouts buildLayouts(Engine& e) {
  Layouts l;
  GameObject& starts = e.createObject("StartPositions");

  GameObject& training = e.createObject("TrainingLevels");
  for (int i = 0; i < kMissionCounts[0]; ++i) {
    const float x = kTrainingX;
    GameObject& layout = layoutRoot(e, training, i + 1, x);
    if (i < 4) {
      plainTraining(e, layout, kPlainTraining[i].bay, kPlainTraining[i].traffic);
      l.training.riding.push_back({});  // plain parking: nobody boards
      l.training.waiting.push_back({});
    } else {
      trainingRoadside(e, layout);
      pickUp(e, layout, l.training, {3, 0, 40}, true);
      parkedCar(e, layout, "Traffic", {-2.5f, 0, 25});
    }
    layout.setActive(i == 0);  // the scene opens on the first training layout
    l.levelsMode1.push_back(layout);
    l.startpositionsM1.push_back(
        startPosition(e, starts, fmt::format("Training{}", i + 1), {x, 0, 0}));
  }

  GameObject& career = e.createObject("CareerLevels");
  for (int i = 0; i < kMissionCounts[1]; ++i) {
    const float x = kCareerX + i * kLayoutGap;
    GameObject& layout = layoutRoot(e, career, i + 1, x);
    mission(e, layout, l.career, i == 1, "Human");
    layout.setActive(false);
    l.levelsMode2.push_back(layout);
    l.startpositionsM2.push_back(
        startPosition(e, starts, fmt::format("Career{}", i + 1), {x, 0, 0}));
  }

  GameObject& timeTrial = e.createObject("TimeTrialLevels");
  GameObject& layout = layoutRoot(e, timeTrial, 1, kTimeTrialX);
  mission(e, layout, l.timeTrial, false, "public");
  layout.setActive(false);
  l.levelsMode3.push_back(layout);
  l.startpositionsM3.push_back(startPosition(e, starts, "TimeTrial1", {kTimeTrialX, 0, 0}));
  return l;
}

std::vector<Vec2> missionRoute(int mode, int index) {
  const float x = mode == 1 ? kTrainingX : mode == 2 ? kCareerX + index * kLayoutGap : kTimeTrialX;
  if (mode < 1 || mode > 3 || index < 0 || index >= kMissionCounts[mode - 1]) return {};
  std::vector<Vec2> route = mode == 1 ? kTrainingRoutes[index] : kMissionRoute;
  for (Vec2& p : route) p.x += x;
  return route;
}

void wireMissions(PlayerController& pc, const Layouts& l) {
  pc.passengers_TrainigMode = l.training.riding;
  pc.passengers_TrainigMode_hide = l.training.waiting;
  pc.passengers_CarrierMode = l.career.riding;
  pc.passengers_CarrierMode_Hide = l.career.waiting;
  pc.passengers_CarrierMode_DropPoint = l.career.dropped;
  pc.pickPointsCarrierMode = l.career.pickUps;
  pc.DropPointsCarrierMode = l.career.drops;
  pc.passengers_TimeTrail = l.timeTrial.riding;
  pc.passengers_TimeTrail_hide = l.timeTrial.waiting;
  pc.passengers_TimeTrail_DropPoint = l.timeTrial.dropped;
  pc.pickPointsTimeTrailMode = l.timeTrial.pickUps;
  pc.DropPointsTimeTrailMode = l.timeTrial.drops;
}

}  // namespace curbside::parking
