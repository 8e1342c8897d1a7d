// What the window draws for the garage and for a car's parts, decided from the scene's
// objects without a window: the showroom's cars find their models, the turntable's marks turn
// with it, and a shut door panel gives way to the car's model.
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "app/game.h"
#include "engine/physics/bullet_physics.h"
#include "menus/car_selection.h"
#include "render/car_models.h"
#include "render/showroom.h"
#include "scenes/content.h"

namespace curbside::render {
namespace {

class GarageLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.launch("MainMenu");
    GameObject* garage = game.engine().findPath("Canvas/GarageScreen");
    ASSERT_NE(garage, nullptr);
    garage->setActive(true);
    game.engine().frame(1.0f / 60);
  }
  Game game{GameOptions{}, nullptr};
};

TEST_F(GarageLookTest, EachShowroomCarIsDrawnFromItsOwnCarsModel) {
  const auto& defs = cars();
  const auto* garage = game.engine().findObjectOfType<CarSelection>();
  ASSERT_NE(garage, nullptr);
  ASSERT_EQ(garage->myCars.size(), defs.size());
  for (size_t i = 0; i < defs.size(); ++i) {
    const GameObject* shown = garage->myCars[i].Car.get();  // all but the first hidden
    ASSERT_NE(shown, nullptr) << i;
    ASSERT_EQ(shown->name, "CarModel" + std::to_string(i));
    const std::string file = carModelFile(*shown);
    EXPECT_EQ(file, carModelName(defs[i].name)) << i;
    EXPECT_TRUE(std::filesystem::exists(contentDir() + "/models/" + file + ".glb")) << file;
  }
  // Past the garage's cars, and for any other car, the object's own name.
  GameObject& stray = game.engine().createObject("CarModel" + std::to_string(defs.size()));
  EXPECT_EQ(carModelFile(stray), "car_carmodel" + std::to_string(defs.size()));
  EXPECT_EQ(carModelFile(game.engine().createObject("Cinder GT")), "car_cinder_gt");
  EXPECT_EQ(carModelFile(game.engine().createObject("CarModel1x")), "car_carmodel1x");
  // A ghost drives the player's car; with no player about it keeps its own name.
  GameObject& ghost = game.engine().createObject("GhostCar");
  ghost.tag = "Ghost";
  EXPECT_EQ(carModelFile(ghost), "car_ghostcar");
  game.engine().createObject("Streetfox").tag = "Player";
  EXPECT_EQ(carModelFile(ghost), "car_streetfox");
}

TEST_F(GarageLookTest, TheTurntablesMarksTurnWithTheCarAndTheRoomStaysPut) {
  const GameObject* table = nullptr;
  const GameObject* showroom = shownShowroom(game.engine(), &table);
  ASSERT_NE(showroom, nullptr);
  ASSERT_NE(table, nullptr);
  const std::vector<RoomShape> before = showroomShapes(*showroom, *table);
  GameObject& turning = *game.engine().find("Car1");
  turning.setRotation(eulerDeg(0, 90, 0) * turning.rotation());
  const std::vector<RoomShape> after = showroomShapes(*showroom, *table);
  ASSERT_EQ(before.size(), after.size());
  const Vec3 centre = table->position();
  int turned = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    const Vec3 was = Vec3(before[i].model[3]) - centre, is = Vec3(after[i].model[3]) - centre;
    if (before[i].model == after[i].model) continue;
    ++turned;
    // A quarter turn about the table's upright axis: same height and distance, at right angles.
    EXPECT_NEAR(is.y, was.y, 1e-4f);
    EXPECT_NEAR(glm::length(Vec2(is.x, is.z)), glm::length(Vec2(was.x, was.z)), 1e-3f);
    EXPECT_NEAR(is.x * was.x + is.z * was.z, 0, 1e-3f);
  }
  EXPECT_GT(turned, 1) << "the turntable's marks show it turning";
  for (const RoomShape& s : after) EXPECT_LT(Vec3(s.model[3]).y, 7.5f) << "inside the room";

  game.engine().find("Showroom")->setActive(false);
  EXPECT_EQ(shownShowroom(game.engine(), &table), nullptr) << "a hidden showroom draws nothing";
}

TEST(CarDoorLookTest, AShutDoorPanelGivesWayToTheModelAndAnOpenOneShows) {
  auto store = makeMemoryPrefs();
  Engine engine{*store, makeBulletPhysics};
  GameObject& car = engine.createObject("Hatch");
  GameObject& hinge = engine.createObject("DoorLeft", &car);
  GameObject& panel = engine.createObject("Panel", &hinge);
  const struct {
    float yaw;
    bool shut;
  } cases[] = {{0, true}, {0.5f, true}, {360, true}, {90, false}, {-45, false}};
  for (auto c : cases) {
    hinge.localRotation = eulerDeg(0, c.yaw, 0);
    EXPECT_EQ(carOfShutDoor(panel), c.shut ? &car : nullptr) << c.yaw;
  }
  hinge.localRotation = Quat(1, 0, 0, 0);
  EXPECT_EQ(carOfShutDoor(hinge), nullptr) << "the hinge itself draws nothing";
  GameObject& other = engine.createObject("Mirror", &car);
  EXPECT_EQ(carOfShutDoor(engine.createObject("Panel", &other)), nullptr);
  EXPECT_EQ(carOfShutDoor(car), nullptr);
}

}  // namespace
}  // namespace curbside::render
