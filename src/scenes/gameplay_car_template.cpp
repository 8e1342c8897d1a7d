/*
 * Turns a car definition into a recipe that can be run on an object later; the returned function
 * keeps its own copy of the definition. It builds the vehicle on the object itself, then hangs the
 * gun, the tyre squeal and the crash sounds below it as child objects. The gun and the crash
 * sounds are also handed, as references, to the components on the car that use them.
 */
#include "engine/ui/audio.h"
#include "engine/ui/render_model.h"
#include "gameplay/session/car_shooting.h"
#include "gameplay/session/level_fail.h"
#include "scenes/gameplay_templates.h"
#include "scenes/parking_car_parts.h"
#include "vehicle/crash_sounds.h"
#include "vehicle/tyre_squeal.h"
#include "vehicle/vehicle_builder.h"
#include "vehicle/weapon.h"

namespace curbside {

Template carTemplate(const CarDef& car) {
  return [car](GameObject& root) {
    root.name = car.name;
    // The HUD finds the car by this tag: without it the boost button does nothing and the brake
    // button reaches no LevelFail.
    root.tag = "Player";
    buildVehicle(root, car.tuning, car.color);

    Engine& e = root.engine();
    GameObject& gunObject = e.createObject("Gun", &root);
    gunObject.localPosition = {0, 1.1f, 0.3f};
    auto& barrel = gunObject.add<ShapeRenderer>();
    barrel.kind = ShapeKind::Cylinder;
    barrel.size = {0.15f, 0.15f, 1.2f};
    barrel.color = {0.15f, 0.15f, 0.15f, 1};
    Gun& gun = gunObject.add<Gun>();
    // Starts hidden; the launcher and LevelFail still reach it through the references stored
    // below.
    gunObject.setActive(false);

    auto& launcher = root.add<WeaponLauncher>();
    launcher.weapons.push_back(gun);
    auto& fail = root.add<LevelFail>();
    fail.gun = gunObject;
    addParkingMission(root, car.color);
    root.add<CarShooting>();

    GameObject& squeal = e.createObject("TyreSqueal", &root);
    auto& squealSound = squeal.add<AudioSource>();
    squealSound.clip = "tyre_squeal";
    squealSound.loop = true;
    squeal.add<TyreSqueal>();

    auto& crashes = root.add<CrashSounds>();
    GameObject& crashObjects = e.createObject("CrashSounds", &root);
    auto crashSound = [&](const char* name, const char* clip) {
      auto& a = e.createObject(name, &crashObjects).add<AudioSource>();
      a.clip = clip;
      return Ref<AudioSource>(a);
    };
    crashes.light = crashSound("CrashLightSound", "crash_light");
    crashes.solid = crashSound("CrashSound", "crash");
    crashes.heavy = crashSound("CrashHeavySound", "crash_heavy");
  };
}

}  // namespace curbside
