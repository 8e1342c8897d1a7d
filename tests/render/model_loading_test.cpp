// Models read from content/models: every garage car has one, its wheels sit where the
// physics puts them and its lamps are marked; broken files are refused with a reason.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "render/car_models.h"
#include "render/gltf_model.h"
#include "render/prop_models.h"
#include "scenes/content.h"

namespace curbside::render {
namespace {

namespace fs = std::filesystem;

// Joins the content directory, a bare model name and the .glb ending. The tests that open a
// shipped model go through it, so they pass names such as car_hatch without folder or extension.
std::string modelPath(const std::string& name) { return contentDir() + "/models/" + name + ".glb"; }

TEST(RenderModelTest, CarNamesPickTheirFiles) {
  const std::pair<const char*, const char*> cases[] = {{"Hatch", "car_hatch"},
                                                       {"Cinder GT", "car_cinder_gt"},
                                                       {"Puddle Hopper", "car_puddle_hopper"}};
  for (auto [car, file] : cases) EXPECT_EQ(carModelName(car), file);
  // Walks the whole car list, so a car added to cars() without a loadable file under the name
  // carModelName gives it fails here.
  for (const CarDef& car : cars()) {
    std::string error;
    EXPECT_TRUE(loadModel(modelPath(carModelName(car.name)), error)) << car.name << ": " << error;
  }
}

TEST(RenderModelTest, LevelThingsPickTheirModelsByNameAndEachFileLoads) {
  // A null file means no model is expected. The digits matter: Coin1 has a model but Coin has
  // none, while FinishLine has one and FinishLine2 does not.
  const std::pair<const char*, const char*> cases[] = {
      {"Coin1", "coin"},
      {"Coin12", "coin"},
      {"FuelCan2", "fuel_can"},
      {"GunPickup1", "gun_pickup"},
      {"Arrow3", "guide_arrow"},
      {"Pedestrian1", "pedestrian"},
      {"Spinner1", "spinner_barrier"},
      {"Traffic1", "traffic_taxi"},
      {"Traffic2", "traffic_van"},
      {"Traffic4", "traffic_taxi"},
      {"CheckPoint2", "checkpoint_gate"},
      {"FinishLine", "finish_gate"},
      {"BoostZone1", "boost_pad"},
      {"EndZone3", "end_zone"},
      // Groups and other things keep their shapes.
      {"Coins", nullptr},
      {"CoinsCollection", nullptr},
      {"Ground1", nullptr},
      {"Coin", nullptr},
      {"FinishLine2", nullptr},
      {"Finish", nullptr},
  };
  for (auto [name, file] : cases) {
    const auto prop = propModelFor(name);
    // An ASSERT, because a mismatch must end the test before a found model is compared with a null
    // file name.
    ASSERT_EQ(prop.has_value(), file != nullptr) << name;
    if (!prop) continue;
    EXPECT_EQ(prop->file, file) << name;
    std::string error;
    EXPECT_TRUE(loadModel(modelPath(prop->file), error)) << error;
  }
  // With a made size of 4 along x, a spinner box 12 wide stretches the barrier by 12 / 4 = 3. The
  // coin's zero size goes with no stretching.
  EXPECT_EQ(propModelFor("Spinner2")->madeSize, (Vec3{4, 1, 1})) << "stretched to its box";
  EXPECT_EQ(propModelFor("Coin2")->madeSize, (Vec3{0, 0, 0})) << "at its own size";
  // Zones without a shape, and the finish whose box goes out when crossed, are sized from
  // their triggers and stay drawn; pick-ups go with their shapes.
  for (const char* name : {"BoostZone1", "EndZone1", "FinishLine"})
    EXPECT_TRUE(propModelFor(name)->fromTrigger) << name;
  for (const char* name : {"CheckPoint1", "Coin1", "FuelCan1", "Pedestrian1"})
    EXPECT_FALSE(propModelFor(name)->fromTrigger) << name;
}

TEST(RenderModelTest, ACarsWheelsPivotAtTheirCentresAndItsLampsAreMarked) {
  std::string error;
  const auto hatch = loadModel(modelPath("car_hatch"), error);
  ASSERT_TRUE(hatch) << error;
  // A set, since parts may share a wheel index; the check after the loop wants exactly 0 to 3.
  std::set<int> wheels;
  std::set<std::string> materials;
  for (const ModelPart& p : hatch->parts) {
    materials.insert(p.material);
    // A negative index marks a part that belongs to no wheel. Its material is recorded first, so
    // body paint and lamps still count.
    if (p.wheel < 0) continue;
    wheels.insert(p.wheel);
    // In the file's frame front left is +x; front is +z.
    const Vec3 centre(p.pivot[3]);
    // Even indices are left and those below 2 are front, so wheel 1 belongs at (-0.8, -0.7, 1.35)
    // and wheel 2 at (0.8, -0.7, -1.35).
    EXPECT_NEAR(centre.x, p.wheel % 2 == 0 ? 0.8f : -0.8f, 0.01f) << "wheel " << p.wheel;
    EXPECT_NEAR(centre.y, -0.7f, 0.01f);
    EXPECT_NEAR(centre.z, p.wheel < 2 ? 1.35f : -1.35f, 0.01f);
  }
  EXPECT_EQ(wheels, (std::set<int>{0, 1, 2, 3}));
  for (const char* m : {"paint", "brake_light", "reverse_light", "headlight"})
    EXPECT_TRUE(materials.count(m)) << m;
  EXPECT_EQ(carLightOf("brake_light"), CarLight::Brake);
  EXPECT_EQ(carLightOf("paint"), CarLight::None);
}

TEST(RenderModelTest, BrokenFilesAreRefusedWithTheirName) {
  // The process id keeps test runs going on at once from overwriting or removing each other's
  // files.
  const fs::path dir = fs::temp_directory_path() / ("curbside-models-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ifstream in(modelPath("car_hatch"), std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), {});
  // Half of a real model still begins correctly, so looking at its opening bytes alone would not
  // be enough to refuse it.
  const std::pair<const char*, std::string> cases[] = {
      {"truncated", whole.substr(0, whole.size() / 2)},
      {"not_gltf", "hello, this is not a model"},
      {"empty", ""},
  };
  for (const auto& [name, bytes] : cases) {
    const fs::path file = dir / (std::string(name) + ".glb");
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before loadModel opens the file.
    std::ofstream(file, std::ios::binary) << bytes;
    std::string error;
    EXPECT_FALSE(loadModel(file.string(), error)) << name;
    EXPECT_NE(error.find(file.string()), std::string::npos) << name << ": " << error;
  }
  std::string error;
  EXPECT_FALSE(loadModel((dir / "missing.glb").string(), error));
  // The checks above are EXPECTs, which carry on after a failure, so the folder is still removed.
  fs::remove_all(dir);
}

}  // namespace
}  // namespace curbside::render
