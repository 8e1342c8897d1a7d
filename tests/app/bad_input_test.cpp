// Bad input to the real executable: hand-edited stores, broken content files and malformed
// scripts each give a clear message or a warning, never a crash, and lose nothing saved.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "storage/prefs.h"

namespace curbside {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Json = nlohmann::json;

// Runs the executable on one damaged input per case and checks what it says and what it leaves
// behind. Each row of the tables takes the same path: a fresh store is filled with the saved game
// and the row's edits, a copy of the content folder is damaged if the row asks for it, the script
// runs in a child process, and then exit status, output and the reopened store are compared. The
// damage is described by callbacks, because the folder they work on does not exist until the test
// body makes it.
std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// A player some way into the game: consent given, five levels done, coins, a second car.
const std::vector<PrefEntry>& savedGame() {
  // Built on the first call and shared by every case, so a caller that needs to change it takes a
  // copy, as the test does for its expected list.
  static const std::vector<PrefEntry> saved = [] {
    std::vector<PrefEntry> s = {{"privacy", 1},     {"UnlockLevel", 5},   {"TotalCash", 12000},
                                {"SelectedCar", 1}, {"PurchasedCar1", 1}, {"CurrentLevel", 3},
                                {"Volume", 0.5f}};
    // Writes Completedlevel0 to Completedlevel4, in step with UnlockLevel 5 above.
    for (int i = 0; i < 5; ++i) s.push_back({"Completedlevel" + std::to_string(i), 1});
    return s;
  }();
  return saved;
}

/// Edits one JSON file of a content copy.
std::function<void(const fs::path&)> editJson(std::string file, std::function<void(Json&)> edit) {
  // Captures by value, because the returned function runs long after the parameters are gone.
  return [file, edit](const fs::path& content) {
    const fs::path p = content / file;
    Json j = Json::parse(slurp(p));
    edit(j);
    // The file was read to its end before this opens and truncates it. The temporary stream closes
    // at the end of the statement, so the text is on disk before the executable starts.
    std::ofstream(p) << j.dump(1);
  };
}

// Writes the text untouched, which allows what editJson cannot produce: text that does not parse,
// or an object with the same key twice.
std::function<void(const fs::path&)> replaceFile(std::string file, std::string text) {
  return [file, text](const fs::path& content) { std::ofstream(content / file) << text; };
}

// Plays a level, goes to the menu, opens the garage and the level grid: every screen that
// reads a stored index or balance.
constexpr const char* kTour =
    "launch GamePlay\nwait 8\nscene MainMenu\nwait 1\n"
    "click Canvas/MainScreen/GarageButton\nwait 1\nclick Canvas/GarageScreen/BackButton\n"
    "click Canvas/MainScreen/PlayButton\nclick Canvas/ModeScreen/TrainingButton\nwait 1\n";

// One row of the tables below. Rows are filled by position, so the order of the fields matters to
// all of them; a new field belongs at the end with a default.
struct BadInput {
  const char* name;
  std::vector<PrefEntry> edits;                       ///< hand edits of the saved store
  std::function<void(const fs::path&)> breakContent;  ///< on a copy of content/, or none
  std::string script;
  int status;
  std::string err = {};               ///< in stderr; empty: stderr stays empty
  std::string out = {};               ///< in stdout, when set
  const char* knownDefect = nullptr;  ///< skipped, with the reason, until fixed
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failures, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

class BadInputTest : public ::testing::TestWithParam<BadInput> {
 protected:
  void SetUp() override {
    // The process id keeps two runs of the suite on one machine apart.
    dir_ = fs::path(::testing::TempDir()) /
           ("bad_input_" + std::string(GetParam().name) + "_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_P(BadInputTest, ClearMessageNoCrashNothingSavedLost) {
  const BadInput& c = GetParam();
  // Setting the variable to anything, even to nothing, runs these cases, since only its presence
  // is tested.
  if (c.knownDefect && !std::getenv("CURBSIDE_KNOWN_DEFECTS")) GTEST_SKIP() << c.knownDefect;

  const fs::path data = dir_ / "data";
  std::vector<PrefEntry> expected = savedGame();
  {
    // The enclosing braces end the life of this handle before the executable opens the same store.
    OpenedPrefs opened = openSqlitePrefs(data.string());
    ASSERT_TRUE(opened.backend) << opened.error;
    for (const PrefEntry& e : savedGame())
      ASSERT_TRUE(opened.backend->write(e.key, e.value).stored);
    // Folds the edits into the expected list. CurrentLevel 57 replaces the saved 3, so the last
    // check wants 57 still stored even though the game plays with 39; a key such as Mode, absent
    // from the saved game, is appended.
    for (const PrefEntry& e : c.edits) {
      ASSERT_TRUE(opened.backend->write(e.key, e.value).stored);
      auto same = [&](const PrefEntry& x) { return x.key == e.key; };
      auto it = std::find_if(expected.begin(), expected.end(), same);
      if (it == expected.end())
        expected.push_back(e);
      else
        it->value = e.value;
    }
  }

  std::string env;
  if (c.breakContent) {
    // The damage is done to a copy, so the content folder in the source tree stays as it is for
    // the other cases.
    const fs::path content = dir_ / "content";
    fs::copy(fs::path(CURBSIDE_TESTS_DIR).parent_path() / "content", content,
             fs::copy_options::recursive);
    c.breakContent(content);
    // The shell applies an assignment placed before a command to that command alone, so the
    // variable does not reach later cases.
    env = "CURBSIDE_CONTENT=" + content.string() + " ";
  }
  const fs::path script = dir_ / "s.run", out = dir_ / "stdout", err = dir_ / "stderr";
  std::ofstream(script) << c.script;
  const int raw = std::system((env + CURBSIDE_BINARY + " run " + script.string() + " --data-dir " +
                               data.string() + " >" + out.string() + " 2>" + err.string())
                                  .c_str());
  const std::string outText = slurp(out), errText = slurp(err);

  // The status is that of the shell. If the shell turns a fatal signal into an exit status above
  // 128, this check passes and the comparison on the next line fails instead.
  ASSERT_TRUE(WIFEXITED(raw)) << "crashed: " << errText;
  EXPECT_EQ(WEXITSTATUS(raw), c.status) << errText;
  // An empty expectation is strict: a bad store is survivable, so its warnings belong in the trace
  // on stdout and stderr must stay silent.
  if (c.err.empty()) {
    EXPECT_EQ(errText, "");
  } else {
    EXPECT_THAT(errText, HasSubstr(c.err));
    // One fault gives one line; a second message would mean that the run carried on after the
    // first.
    EXPECT_EQ(std::count(errText.begin(), errText.end(), '\n'), 1) << "one line: " << errText;
  }
  if (!c.out.empty()) {
    EXPECT_THAT(outText, HasSubstr(c.out));
  }

  OpenedPrefs reopened = openSqlitePrefs(data.string());
  ASSERT_TRUE(reopened.backend) << reopened.error;
  // Keys that the game adds by itself are not looked at, but each one listed must be unchanged. A
  // script that rightly saves over one of them, say by earning coins, would fail here.
  for (const PrefEntry& e : expected) {
    auto v = reopened.backend->read(e.key);
    ASSERT_TRUE(v.has_value()) << e.key << " was lost";
    EXPECT_EQ(formatPrefValue(*v), formatPrefValue(e.value)) << e.key;
    // Catches a rewrite that keeps the number and loses the type: CurrentLevel stored as the float
    // 2 must still be a float afterwards.
    EXPECT_EQ(v->index(), e.value.index()) << e.key << " changed type";
  }
}

// These runs must end with status 0. An index outside its range is used clamped, 57 as 39 and -3
// as 0, while the stored value stays. Rows whose last two strings are empty ask only for a quiet
// run and an unharmed store.
const BadInput kStores[] = {
    {"CurrentLevelPastTheLast",
     {{"CurrentLevel", 57}},
     nullptr,
     kTour,
     0,
     "",
     "warn: \"CurrentLevel\" 57 is outside Levels (0 to 39); using 39"},
    {"CurrentLevelNegative",
     {{"CurrentLevel", -3}},
     nullptr,
     kTour,
     0,
     "",
     "warn: \"CurrentLevel\" -3 is outside Levels (0 to 39); using 0"},
    {"SelectedCarNegative",
     {{"SelectedCar", -1}},
     nullptr,
     kTour,
     0,
     "",
     "warn: \"SelectedCar\" -1 is outside player"},
    {"SelectedCarPastTheLast",
     {{"SelectedCar", 99}},
     nullptr,
     kTour,
     0,
     "",
     "warn: \"SelectedCar\" 99 is outside player"},
    {"NegativeCoins", {{"TotalCash", -500}}, nullptr, kTour, 0, "", ""},
    {"UnlockLevelPastTheLast", {{"UnlockLevel", 57}}, nullptr, kTour, 0, "", ""},
    {"UnlockLevelNegative", {{"UnlockLevel", -4}}, nullptr, kTour, 0, "", ""},
    {"UnknownMode", {{"Mode", 7}, {"M1LevelNbr", 99}}, nullptr, kTour, 0, "", ""},
    {"FloatWhereALevelBelongs", {{"CurrentLevel", 2.0f}}, nullptr, kTour, 0, "", ""},
    {"FloatCoinsReadAsMissingWithAWarning",
     {{"TotalCash", 12000.0f}},
     nullptr,
     "launch MainMenu\nwait 2\n",
     0,
     "",
     "warn: store: \"TotalCash\" holds a float (12000) where an integer belongs"},
};

// These runs must stop with status 2 and a message naming the file, the field and the fault, with
// "(file)" where no single field is to blame. The saved game stands at CurrentLevel 3, yet damage
// to other level files is reported too. The price 4294967296 is 2 to the power 32, which would
// become 0 if cut to 32 bits. In the row with a repeated key, a parser that keeps the last value
// would silently use a limit of 1.
const BadInput kContent[] = {
    {"CarsNotJson",
     {},
     replaceFile("cars.json", "{\"cars\": [{\"name\": \"Hatch\","),
     "launch GamePlay\nwait 1\n",
     2,
     "cars.json: (file): not valid JSON"},
    {"LevelWithoutTimeLimit",
     {},
     editJson("levels/level01.json", [](Json& j) { j.erase("timeLimit"); }),
     "launch GamePlay\nwait 1\n",
     2,
     "levels/level01.json: timeLimit: missing"},
    {"TimeLimitAsText",
     {},
     editJson("levels/level02.json", [](Json& j) { j["timeLimit"] = "soon"; }),
     "launch GamePlay\nwait 1\n",
     2,
     "levels/level02.json: timeLimit: expected a number"},
    {"FlatCoinPosition",
     {},
     editJson("levels/level03.json",
              [](Json& j) {
                // The braces build an array of one object whose position is [1, 2], one number
                // short, so the message points at coins[0].position.
                j["coins"] = {{{"position", {1, 2}}}};
              }),
     "launch GamePlay\nwait 1\n",
     2,
     "levels/level03.json: coins[0].position: expected [x, y, z]"},
    {"PriceAsText",
     {},
     editJson("cars.json", [](Json& j) { j["cars"][1]["price"] = "free"; }),
     "launch GamePlay\nwait 1\n",
     2,
     "cars.json: cars[1].price: expected a whole number"},
    {"NoCars",
     {},
     editJson("cars.json", [](Json& j) { j["cars"] = Json::array(); }),
     "launch GamePlay\nwait 1\n",
     2,
     "cars.json: cars: needs at least one car"},
    {"SettingsFieldMissing",
     {},
     editJson("settings.json", [](Json& j) { j.erase("storePageUrlPrefix"); }),
     "launch MainMenu\nwait 1\n",
     2,
     "settings.json: storePageUrlPrefix: missing"},
    // Found only once the start-up has handed over to the menu, mid-run.
    {"CarsBrokenFoundMidRun",
     {},
     replaceFile("cars.json", "[]"),
     "launch\nwait 12\n",
     2,
     "cars.json"},
    {"NumberTooLargeForJson",
     {},
     replaceFile("levels/level04.json",
                 "{\"timeLimit\": 1e999, \"spawn\": {\"position\": [0, 0, 0]}, "
                 "\"finish\": {\"position\": [0, 0, 9]}}"),
     "launch GamePlay\nwait 1\n",
     2,
     "levels/level04.json: (file): not valid JSON"},
    // Past an hour the HUD's clock overflowed and the bot ran out of time at once.
    {"TimeLimitPastAnHour",
     {},
     editJson("levels/level05.json", [](Json& j) { j["timeLimit"] = 1e12; }),
     "launch GamePlay\nwait 1\n",
     2,
     "levels/level05.json: timeLimit: must be at most 3600"},
    {"CarPriceThatWouldWrap",
     {},
     editJson("cars.json", [](Json& j) { j["cars"][2]["price"] = 4294967296; }),
     "launch MainMenu\nwait 1\n",
     2,
     "cars.json: cars[2].price: must be between 0 and 1000000000"},
    {"KeyGivenTwice",
     {},
     replaceFile("levels/level06.json",
                 "{\"timeLimit\": 60, \"spawn\": {\"position\": [0, 0, 0]}, "
                 "\"finish\": {\"position\": [0, 0, 9]}, \"timeLimit\": 1}"),
     "launch GamePlay\nwait 1\n",
     2,
     "levels/level06.json: timeLimit: the key \"timeLimit\" is given twice"},
    {"NoLevelFiles",
     {},
     [](const fs::path& content) {
       // The folder is made again empty, so the case is about absent files and not an absent
       // folder.
       fs::remove_all(content / "levels");
       fs::create_directories(content / "levels");
     },
     "launch GamePlay\nwait 1\n",
     2,
     "levels/level01.json: (file): missing"},
};

// Script lines are counted from 1, so "wait soon" after two good lines is reported as script:3. No
// content is damaged here, so these runs use the executable's usual content.
const BadInput kScripts[] = {
    {"UnknownCommand", {}, nullptr, "launch\nfly 3\n", 2, "script:2: unknown command 'fly'"},
    {"UnterminatedQuote",
     {},
     nullptr,
     "launch\nexpect text Canvas/Title \"Hello\n",
     2,
     "script:2: unterminated quote"},
    {"WordForANumber",
     {},
     nullptr,
     "launch\nwait 1\nwait soon\n",
     2,
     "script:3: 'soon' is not a number"},
    {"BadNumberForTheStore",
     {},
     nullptr,
     "set TotalCash 12x\n",
     2,
     "script:1: '12x' is not an integer"},
    {"HugeFrameCount",
     {},
     nullptr,
     "frames 99999999999\n",
     2,
     "script:1: '99999999999' is not an integer"},
    {"NegativeWait", {}, nullptr, "launch\nwait -1\n", 2, "script:2: a time cannot be negative"},
    {"UnknownComparison",
     {},
     nullptr,
     "expect pref TotalCash ~ 5\n",
     2,
     "script:1: '~' is not one of"},
    {"NoSuchPath",
     {},
     nullptr,
     "launch\nclick Nowhere/Button\n",
     2,
     "script:2: no object at path 'Nowhere/Button'"},
    {"NoSuchScene", {}, nullptr, "launch Nowhere\n", 2, "script:1: no scene 'Nowhere'"},
    {"EmptyKey", {}, nullptr, "set \"\" 5\n", 2, "script:1: a store key cannot be empty"},
};

// The name becomes part of the test's name, where GoogleTest takes only letters, digits and
// underscores, and each must be unique within its table.
auto caseName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Stores, BadInputTest, ::testing::ValuesIn(kStores), caseName);
INSTANTIATE_TEST_SUITE_P(Content, BadInputTest, ::testing::ValuesIn(kContent), caseName);
INSTANTIATE_TEST_SUITE_P(Scripts, BadInputTest, ::testing::ValuesIn(kScripts), caseName);

}  // namespace
}  // namespace curbside
