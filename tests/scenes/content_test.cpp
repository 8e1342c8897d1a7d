// The shipped content and the loader's errors.
#include "scenes/content.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/engine.h"
#include "engine/physics/bullet_physics.h"
#include "scenes/gameplay_templates.h"
#include "scenes/levels.h"

namespace curbside {
namespace {

namespace fs = std::filesystem;

/// A content folder of its own, removed afterwards.
class ContentDir {
 public:
  // The process id keeps test programs running at the same time apart. Two of these alive in one
  // process would share the folder, and the first to go would delete it under the other, so a test
  // holds one at a time.
  ContentDir()
      : dir_(fs::temp_directory_path() /
             fs::path("curbside-content-" + std::to_string(::getpid()))) {
    fs::create_directories(dir_ / "levels");
  }
  ~ContentDir() { fs::remove_all(dir_); }
  // The stream is a temporary, closed at the end of the statement, so a loader called next reads
  // the full text. Writing the same name again replaces the file.
  void write(const std::string& file, const std::string& text) const {
    std::ofstream(dir_ / file) << text;
  }
  std::string path() const { return dir_.string(); }

 private:
  fs::path dir_;
};

// Gives the text of the ContentError that `load` throws, or "no error", which matches no text
// expected here. Another kind of exception passes through and fails the test.
std::string errorOf(const std::function<void()>& load) {
  try {
    load();
  } catch (const ContentError& e) {
    return e.what();
  }
  return "no error";
}

TEST(ContentTest, ShippedCarsStartWithAFreeOneAndHoldARefuel) {
  const auto& list = cars();
  ASSERT_GE(list.size(), 2u);
  EXPECT_EQ(list[0].price, 0);
  for (const CarDef& car : list) EXPECT_GE(car.tuning.tankCapacity, 60) << car.name;
  EXPECT_FALSE(gameSettings().storePageUrlPrefix.empty());
}

TEST(ContentTest, ShippedLevelsUseEveryTagOfTheTrack) {
  const auto& defs = levels();
  ASSERT_EQ(defs.size(), 40u);
  // The engine takes the store by reference, so the store is declared first and outlives it.
  std::unique_ptr<PrefBackend> store = makeMemoryPrefs();
  Engine engine(*store, makeBulletPhysics);
  std::set<std::string> tags;
  // The tags of the 40 levels are pooled, so a tag need only turn up in one of them. No frame is
  // run: the test looks just at the objects each template builds.
  for (size_t i = 0; i < defs.size(); ++i) {
    GameObject& root = engine.instantiate(levelTemplate(defs[i], "L", nullptr), {0, 0, 0}, {});
    // A lambda held by auto could not name itself, so std::function holds it, and the capture by
    // reference lets it call itself on the children.
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
      tags.insert(o.tag);
      for (auto& c : o.children()) walk(*c);
    };
    walk(root);
  }
  // Parking zones stay out: with no play mode a zone would hold the car for good.
  for (const char* tag : {"LevelComplete", "LevelFail", "end", "bullets", "HideGun", "oil", "water",
                          "arrow", "trafic", "public", "Human"})
    EXPECT_TRUE(tags.count(tag)) << tag;
  EXPECT_FALSE(tags.count("park_collider"));
}

TEST(ContentTest, LevelFiveIsAStraightRunFromTheSpawn) {
  const LevelDef& five = levels().at(4);
  ASSERT_GE(five.coins.size(), 2u);
  ASSERT_GE(five.checkpoints.size(), 1u);
  EXPECT_FLOAT_EQ(five.spawnHeading, 0);  // facing +z
  // With the spawn facing +z, a larger z is ahead. The sideways offset must stay under half the
  // target's width, so a box 11 m wide would allow 5.5 m either way; the coins get a fixed 0.75 m.
  auto ahead = [&](const LevelBox& b, float halfWidth) {
    return b.position.z > five.spawnPosition.z &&
           std::abs(b.position.x - five.spawnPosition.x) < halfWidth;
  };
  EXPECT_TRUE(ahead(five.coins[0], 0.75f));
  EXPECT_TRUE(ahead(five.coins[1], 0.75f));
  EXPECT_TRUE(ahead(five.checkpoints[0], five.checkpoints[0].size.x / 2));
  EXPECT_TRUE(ahead(five.finish, five.finish.size.x / 2));
  EXPECT_TRUE(five.finishVisible);
}

TEST(ContentTest, LevelErrorsNameTheFileAndTheField) {
  const std::string file = "levels/level03.json";
  // The required fields without the outer braces: a case adds its own fields and closes the
  // object, and the last case leaves it open to get broken JSON.
  const std::string base = R"("timeLimit": 60, "spawn": {"position": [0, 1, 0]},
                              "finish": {"position": [0, 1, 50]})";
  struct Case {
    std::string json, error;
  };
  for (
      const Case& c : std::vector<Case>{
          {"{" + base + R"(, "coins": [{"position": [0, 1, 5]}, {"position": [0, 1]}]})",
           "coins[1].position: expected [x, y, z]"},
          {R"({"spawn": {"position": [0, 1, 0]}, "finish": {"position": [0, 1, 50]}})",
           "timeLimit: missing"},
          {"{" + base + R"(, "timeLimit2": 4})", "timeLimit2: unknown field"},
          {R"({"timeLimit": -5, "spawn": {"position": [0, 1, 0]}, "finish": {"position": [0, 1, 5]}})",
           "timeLimit: must be above 0"},
          {"{" + base + R"(, "ground": [{"position": [0, 0, 0], "size": [4, 0, 4]}]})",
           "ground[0].size: every side must be above 0"},
          {"{" + base + R"(, "pedestrians": [{"position": [0, 0, 0], "tag": "Dog"}]})",
           "pedestrians[0].tag: expected \"Human\" or \"public\""},
          {"{" + base + R"(, "rider": {"position": [0, 0, 0], "path": []}})",
           "rider.path: needs at least one point"},
          {"{" + base +
               R"(, "walls": [{"position": [0, 0, 0], "size": [1, 1, 1], "color": [2, 0, 0]}]})",
           "walls[0].color[0]: must be between 0 and 1"},
          {"{" + base, "(file): not valid JSON (byte"},
      }) {
    // rfind from position 0 can match only at the very start, so this asks whether the message
    // begins with the expected text. The broken JSON needs that, as its message goes on with the
    // byte number.
    EXPECT_EQ(errorOf([&] { parseLevel(c.json, file); }).rfind(file + ": " + c.error, 0), 0u)
        << errorOf([&] { parseLevel(c.json, file); });
  }
}

TEST(ContentTest, FolderErrorsNameTheMissingOrBrokenFile) {
  ContentDir dir;
  // The levels folder exists but is empty, so the first file looked for is the one named.
  EXPECT_EQ(errorOf([&] { loadLevels(dir.path()); }), "levels/level01.json: (file): missing");
  EXPECT_EQ(errorOf([&] { loadCars(dir.path()); }), "cars.json: (file): cannot be read");
  // Only the consumption rate is left out here. The next text completes the tuning and has just
  // the price wrong, so each load reaches the fault meant for it.
  dir.write("cars.json", R"({"cars": [{"name": "A", "picture": "a", "price": 0, "color": [1, 0, 0],
    "tuning": {"mass": 1000, "power": 1, "topSpeed": 30, "grip": 1, "tankCapacity": 100}}]})");
  EXPECT_EQ(errorOf([&] { loadCars(dir.path()); }),
            "cars.json: cars[0].tuning.consumptionRate: missing");
  dir.write("cars.json", R"({"cars": [{"name": "A", "picture": "a", "price": 10, "color": [1, 0, 0],
    "tuning": {"mass": 1000, "power": 1, "topSpeed": 30, "grip": 1, "tankCapacity": 100,
               "consumptionRate": 1}}]})");
  EXPECT_EQ(errorOf([&] { loadCars(dir.path()); }),
            "cars.json: cars[0].price: the first car must be free (0)");
  dir.write("settings.json", R"({"storePageUrlPrefix": 5})");
  EXPECT_EQ(errorOf([&] { loadGameSettings(dir.path()); }),
            "settings.json: storePageUrlPrefix: expected a text");
}

TEST(ContentTest, CarNumbersKeepTheirRangesAndNoKeyIsGivenTwice) {
  ContentDir dir;
  // The free car and a second one with `tuning` (and `price`) for the second.
  auto garage = [](const std::string& price, const std::string& tuning) {
    // Price and tuning are pasted in as raw JSON, without quotes, so a case can give numbers that
    // no int or float could hold.
    return R"({"cars": [{"name": "A", "picture": "a", "price": 0, "color": [1, 0, 0],
      "tuning": {"mass": 1000, "power": 1, "topSpeed": 30, "grip": 1, "tankCapacity": 100,
                 "consumptionRate": 1}},
      {"name": "B", "picture": "b", "price": )" +
           price + R"(, "color": [1, 0, 0], "tuning": {)" + tuning + "}}]}";
  };
  const std::string sound =
      R"("mass": 1100, "power": 1.2, "topSpeed": 35, "grip": 1, "tankCapacity": 100, )"
      R"("consumptionRate": 1)";
  struct Case {
    std::string price, tuning, error;
  };
  // 18446744073709551615 is 2^64 - 1, which would turn into -1 as a signed 64-bit number. 1e3
  // equals 1000 but is written as a floating number, which a price may not be. 1e39 is beyond a
  // float's range and must meet the limit of 100. The last case repeats mass with 900, a value
  // within range, so the repetition alone is at fault.
  for (const Case& c : std::vector<Case>{
           // 2^32 once wrapped to 0 and read as "must be above the car before it".
           {"4294967296", sound, "cars[1].price: must be between 0 and 1000000000"},
           {"18446744073709551615", sound, "cars[1].price: must be between 0 and 1000000000"},
           {"-1", sound, "cars[1].price: must be between 0 and 1000000000"},
           {"1e3", sound, "cars[1].price: expected a whole number"},
           {"500", R"("mass": 0.001, "power": 1, "topSpeed": 35, "grip": 1, "tankCapacity": 100,
                      "consumptionRate": 1)",
            "cars[1].tuning.mass: must be between 100 and 20000"},
           {"500", R"("mass": 1100, "power": 1, "topSpeed": 1e39, "grip": 1, "tankCapacity": 100,
                      "consumptionRate": 1)",
            "cars[1].tuning.topSpeed: must be at most 100"},
           {"500", R"("mass": 1100, "power": 1, "topSpeed": 35, "grip": 1, "tankCapacity": 100,
                      "consumptionRate": -1)",
            "cars[1].tuning.consumptionRate: must be between 0 and 100"},
           {"500", sound + R"(, "mass": 900)",
            "cars[1].tuning.mass: the key \"mass\" is given twice"},
       }) {
    dir.write("cars.json", garage(c.price, c.tuning));
    EXPECT_EQ(errorOf([&] { loadCars(dir.path()); }), "cars.json: " + c.error) << c.price;
  }
  // The upper limit itself is allowed, and it fits a 32-bit int, whose largest value is
  // 2147483647.
  dir.write("cars.json", garage("1000000000", sound));
  EXPECT_EQ(loadCars(dir.path()).at(1).price, 1000000000);

  dir.write("settings.json", R"({"storePageUrlPrefix": "a", "developerPageUrl": "b",
    "applicationId": "c", "shareSubject": "d", "shareBody": "e", "shareBody": "f"})");
  EXPECT_EQ(errorOf([&] { loadGameSettings(dir.path()); }),
            "settings.json: shareBody: the key \"shareBody\" is given twice");
}

}  // namespace
}  // namespace curbside
