// A level's objects from its content data: grouped under the level root by kind
// ("Level05/Coins/Coin1"), each with its shape, collider, tag and component.
#include <fmt/format.h>

#include "engine/physics.h"
#include "engine/ui/render_model.h"
#include "gameplay/hud/hide_object.h"
#include "gameplay/parking/parking_in_out_checker.h"
#include "gameplay/track/flare.h"
#include "gameplay/track/level_look.h"
#include "gameplay/track/rotator.h"
#include "gameplay/track/track_pickups.h"
#include "gameplay/track/track_props.h"
#include "gameplay/track/traffic_route.h"
#include "gameplay/track/waypoints.h"
#include "scenes/gameplay_templates.h"
#include "scenes/menu_widgets.h"
#include "scenes/scene_colors.h"

namespace curbside {

namespace {

using namespace scene_colors;

constexpr Color kWall{0.7f, 0.68f, 0.62f, 1};
constexpr Color kFinish{0.2f, 0.85f, 0.3f, 0.6f};
constexpr Color kCheckpoint{1.0f, 0.85f, 0.1f, 0.45f};
constexpr Color kCoin{1.0f, 0.8f, 0.1f, 1};
constexpr Color kFuel{0.85f, 0.15f, 0.1f, 1};
constexpr Color kGunPickup{0.25f, 0.25f, 0.3f, 1};
constexpr Color kParking{0.3f, 0.6f, 1.0f, 0.4f};
constexpr Color kSpinner{0.8f, 0.3f, 0.6f, 1};
constexpr Color kMarker{1, 1, 1, 0.5f};

// Carries the engine and the level root through the building of one level. It holds plain
// references, so it must not outlive the root it was made from; buildLevel keeps it as a local.
class LevelBuilder {
 public:
  explicit LevelBuilder(GameObject& root) : e_(root.engine()), root_(root) {}

  // Creates an object on each call and does not look for an existing one, so the builders below
  // ask once per kind and keep the reference.
  GameObject& group(const char* name) { return e_.createObject(name, &root_); }

  /// One object per entry: placed, shaped, with a collider and a tag.
  GameObject& place(GameObject& group, std::string name, const LevelBox& b,
                    std::optional<Color> look, ShapeKind kind, bool trigger,
                    const char* tag = nullptr) {
    GameObject& o = e_.createObject(std::move(name), &group);
    // Relative to the group. The groups made for boxes are given no position of their own here, so
    // content positions are in effect measured from the level root.
    o.localPosition = b.position;
    o.localRotation = eulerDeg(0, b.heading, 0);
    if (tag) o.tag = tag;
    // Without a look the object has no renderer but still gets its collider and tag; that is how
    // the fail, end, gun-removal and boost zones stay invisible and can still be entered.
    if (look) {
      auto& shape = o.add<ShapeRenderer>();
      shape.kind = kind;
      shape.size = b.size;
      shape.color = *look;
    }
    // The collider is a box of the full size whatever the drawn kind, so a coin or a pedestrian
    // drawn as a cylinder is still touched at the corners of its box.
    addBoxCollider(o, b.size, trigger);
    return o;
  }

  // Calls `make` once per box, in content order, with the shared group and a name counted from 1:
  // boxes[0] of the coins becomes "Coin1". The group is made here, so `make` has only the one
  // object to build.
  template <class F>
  void each(const char* groupName, const char* itemName, const std::vector<LevelBox>& boxes,
            F&& make) {
    // An empty list leaves no empty group behind in the level.
    if (boxes.empty()) return;
    GameObject& g = group(groupName);
    for (size_t i = 0; i < boxes.size(); ++i)
      make(g, fmt::format("{}{}", itemName, i + 1), boxes[i]);
  }

  Engine& engine() { return e_; }

 private:
  Engine& e_;
  GameObject& root_;
};

/// A mover: a kinematic body going round its loop, which starts and ends where it stands.
void drive(GameObject& o, const LevelBox& body, const LevelRoute& route) {
  o.add<Rigidbody>().setKinematic(true);
  auto& loop = o.add<TrafficRoute>();
  // The standing place comes first and the content's points follow: a body at A with route points
  // B and C gets the loop A, B, C. The content therefore does not need to repeat the start.
  loop.points.push_back(body.position);
  loop.points.insert(loop.points.end(), route.points.begin(), route.points.end());
  loop.speed = route.speed;
}

// Builds the visible path and the vehicle that follows it as two separate groups. The markers are
// created in path order under the object that holds the WaypointManager, and the rider itself is
// given only its speed, so keep both the parent and the order when changing this.
void buildRider(LevelBuilder& b, const LevelRider& rider) {
  Engine& e = b.engine();
  GameObject& path = b.group("Waypoints");
  path.add<WaypointManager>();
  for (size_t i = 0; i < rider.path.size(); ++i) {
    GameObject& marker = e.createObject(fmt::format("Waypoint{}", i + 1), &path);
    marker.localPosition = rider.path[i];
    auto& shape = marker.add<ShapeRenderer>();
    shape.kind = ShapeKind::Sphere;
    shape.size = {0.5f, 0.5f, 0.5f};
    shape.color = kMarker;
    marker.add<Waypoint>();
  }
  GameObject& body = b.group("Rider");
  body.tag = "trafic";  // a vehicle on its round: hitting it fails the level like traffic
  body.localPosition = rider.position;
  auto& shape = body.add<ShapeRenderer>();
  shape.kind = ShapeKind::Box;
  shape.size = rider.size;
  shape.color = rider.color;
  body.add<Rigidbody>().setKinematic(true);
  addBoxCollider(body, rider.size);
  body.add<WaypointRider>().movementSpeed = rider.speed;
}

void buildMessages(LevelBuilder& b, const std::vector<LevelMessage>& messages) {
  if (messages.empty()) return;
  GameObject& g = b.group("Messages");
  for (size_t i = 0; i < messages.size(); ++i) {
    // Under the HUD's rows and warnings, on either screen.
    Text& t = menu::text(b.engine(), &g, fmt::format("Message{}", i + 1),
                         menu::rect(0.5f, 0, 0, 215 + 40.0f * i, 700, 40), messages[i].text, 30);
    // Rows are 40 apart, the height of one message, so they stack without overlapping: the third
    // (i = 2) sits at 215 + 80 = 295 on a wide screen and at 300 + 80 = 380 in portrait. The
    // object is left active, so messages are up as soon as the level is built.
    t.look.portrait = menu::rect(0.5f, 0, 0, 300 + 40.0f * i, 680, 40);
    t.look.popsIn = true;
    t.gameObject().add<HideObject>().time = messages[i].seconds;
  }
}

// Builds the groups in a fixed order from `d`. Most kinds are skipped when their list is empty,
// while the finish and the sun are made for every level. `boost` may be an empty function, and it
// is called only for a level that has boost zones.
void buildLevel(GameObject& root, const LevelDef& d, const std::function<GameObject*()>& boost) {
  LevelBuilder b(root);
  b.each("Ground", "Ground", d.ground, [&](GameObject& g, std::string n, const LevelBox& box) {
    b.place(g, std::move(n), box, box.color.value_or(kRoad), ShapeKind::Box, false);
  });
  b.each("Walls", "Wall", d.walls, [&](GameObject& g, std::string n, const LevelBox& box) {
    b.place(g, std::move(n), box, box.color.value_or(kWall), ShapeKind::Box, false);
  });
  {
    GameObject& g = b.group("Finish");
    std::optional<Color> look;
    // Only the colour depends on the flag: an invisible finish keeps its trigger and its tag, so
    // it can still be reached.
    if (d.finishVisible) look = kFinish;
    b.place(g, "FinishLine", d.finish, look, ShapeKind::Box, true, "LevelComplete");
  }
  // These zones and the end zones are alike but for the tag: no shape and no component, so the
  // string is all that tells them apart. Fuel cans, gun pick-ups, gun removals and arrows also
  // rely on their tag alone, so a changed string must change wherever it is compared.
  b.each("FailZones", "FailZone", d.failZones,
         [&](GameObject& g, std::string n, const LevelBox& box) {
           b.place(g, std::move(n), box, std::nullopt, ShapeKind::Box, true, "LevelFail");
         });
  b.each("EndZones", "EndZone", d.endZones, [&](GameObject& g, std::string n, const LevelBox& box) {
    b.place(g, std::move(n), box, std::nullopt, ShapeKind::Box, true, "end");
  });
  b.each("Water", "Water", d.water, [&](GameObject& g, std::string n, const LevelBox& box) {
    b.place(g, std::move(n), box, kWater, ShapeKind::Box, true, "water").add<MovePlane>();
  });
  // No tag here: a checkpoint is recognised by its component, as coins are.
  b.each("Checkpoints", "CheckPoint", d.checkpoints,
         [&](GameObject& g, std::string n, const LevelBox& box) {
           b.place(g, std::move(n), box, kCheckpoint, ShapeKind::Box, true).add<CheckPoint>();
         });
  b.each("Coins", "Coin", d.coins, [&](GameObject& g, std::string n, const LevelBox& box) {
    GameObject& coin = b.place(g, std::move(n), box, kCoin, ShapeKind::Cylinder, true);
    coin.add<CoinsCollection>();
    coin.add<rotatearound>().speed = 90;
  });
  b.each("FuelCans", "FuelCan", d.fuelCans, [&](GameObject& g, std::string n, const LevelBox& box) {
    b.place(g, std::move(n), box, kFuel, ShapeKind::Box, true, "oil");
  });
  b.each("GunPickups", "GunPickup", d.gunPickups,
         [&](GameObject& g, std::string n, const LevelBox& box) {
           b.place(g, std::move(n), box, kGunPickup, ShapeKind::Box, true, "bullets");
         });
  b.each("GunRemovals", "GunRemoval", d.gunRemovals,
         [&](GameObject& g, std::string n, const LevelBox& box) {
           b.place(g, std::move(n), box, std::nullopt, ShapeKind::Box, true, "HideGun");
         });
  b.each("Arrows", "Arrow", d.arrows, [&](GameObject& g, std::string n, const LevelBox& box) {
    b.place(g, std::move(n), box, kArrow, ShapeKind::Box, true, "arrow");
  });
  if (!d.boostZones.empty()) {
    GameObject& g = b.group("BoostZones");
    // Asked once for the whole level and shared by the zones. It stays null when no function was
    // given or when the function finds no button, and that null is passed on to each zone.
    GameObject* button = boost ? boost() : nullptr;
    for (size_t i = 0; i < d.boostZones.size(); ++i) {
      GameObject& zone = b.place(g, fmt::format("BoostZone{}", i + 1), d.boostZones[i].zone,
                                 std::nullopt, ShapeKind::Box, true);
      auto& inc = zone.add<IncreaseSpeed>();
      inc.increaseSpeed = d.boostZones[i].showButton;
      inc.NosButton = button;
    }
  }
  if (!d.parkingZones.empty()) {
    GameObject& g = b.group("ParkingZones");
    for (size_t i = 0; i < d.parkingZones.size(); ++i) {
      const LevelParking& p = d.parkingZones[i];
      auto& kind = b.place(g, fmt::format("ParkingZone{}", i + 1), p.zone, kParking, ShapeKind::Box,
                           true, "park_collider")
                       .add<ParkingInOutChecker>();
      kind.isCarInPoint = p.pickUp;
      kind.isLevelCompletePoint = p.complete;
    }
  }
  if (!d.traffic.empty()) {
    GameObject& g = b.group("Traffic");
    for (size_t i = 0; i < d.traffic.size(); ++i) {
      const LevelTraffic& t = d.traffic[i];
      GameObject& o = b.place(g, fmt::format("Traffic{}", i + 1), t.body,
                              t.body.color.value_or(kTraffic), ShapeKind::CarBody, false, "trafic");
      // Traffic without a route stands still: it gets neither a Rigidbody nor a TrafficRoute, just
      // its solid collider and its tag.
      if (t.route) drive(o, t.body, *t.route);
    }
  }
  if (!d.pedestrians.empty()) {
    GameObject& g = b.group("Pedestrians");
    for (size_t i = 0; i < d.pedestrians.size(); ++i) {
      const LevelPedestrian& p = d.pedestrians[i];
      // The tag comes from the content, unlike the fixed ones above. c_str() is never null, so
      // place() sets the tag even when the string is empty.
      GameObject& o = b.place(g, fmt::format("Pedestrian{}", i + 1), p.body, kPedestrian,
                              ShapeKind::Cylinder, false, p.tag.c_str());
      if (p.route) drive(o, p.body, *p.route);
    }
  }
  if (!d.spinners.empty()) {
    GameObject& g = b.group("Spinners");
    for (size_t i = 0; i < d.spinners.size(); ++i) {
      const LevelSpinner& s = d.spinners[i];
      GameObject& o = b.place(g, fmt::format("Spinner{}", i + 1), s.body,
                              s.body.color.value_or(kSpinner), ShapeKind::Box, false);
      // Kinematic, so the Rotator sets the motion and a car that hits the spinner does not push it
      // away.
      o.add<Rigidbody>().setKinematic(true);
      std::vector<CurveKey> keys;
      for (auto [t, v] : s.curve) keys.push_back({t, v});
      auto& rot = o.add<Rotator>();
      rot.curve = Curve(std::move(keys), s.loop);
      rot.speed = s.speed;
    }
  }
  if (d.rider) buildRider(b, *d.rider);
  buildMessages(b, d.messages);

  GameObject& sun = b.group("Sun");
  // The look rides on the sun, so the level gains no object a script could count.
  auto& look = sun.add<LevelLook>();
  look.theme = d.theme;
  look.timeOfDay = d.timeOfDay;
  look.seed = 2166136261u;  // FNV-1a of the file name: the same seed on every platform
  // Reading the name as unsigned char matters: where plain char is signed, a byte such as 0xE9
  // would be widened to 0xFFFFFFE9 before the xor and give another seed than on other platforms.
  for (unsigned char c : d.file) look.seed = (look.seed ^ c) * 16777619u;
  for (const LevelRoutePoint& p : d.botRoute) look.route.push_back(p.position);
  sun.localPosition = {0, 80, -200};
  sun.add<initializeflare>().flare = sun;
  sun.add<assignflare>();
}

}  // namespace

Template levelTemplate(const LevelDef& level, std::string rootName,
                       std::function<GameObject*()> boostButton) {
  // Everything is captured by value, so the recipe still works after the caller's level data is
  // gone. The boost function runs when the level is built, not when this template is made, so the
  // button need not exist until then.
  return [level, rootName, boostButton](GameObject& root) {
    root.name = rootName;
    buildLevel(root, level, boostButton);
  };
}

}  // namespace curbside
