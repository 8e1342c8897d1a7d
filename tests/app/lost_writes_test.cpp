// Writes to the data folder that are lost: each is an error line as it happens, the player
// is told once and plays on, and every command that saves ends with the lost-write status.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/cli.h"
#include "app/monkey.h"
#include "app/runner.h"
#include "storage/full_disk.h"
#include "storage/prefs.h"

namespace curbside {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Counts matches so a test can prove a line appears exactly once or three times, which HasSubstr
// cannot. The search resumes one character after each hit, so overlapping matches count too: "aa"
// is found twice in "aaa".
size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Gives each test a fresh data folder whose store already holds TotalCash=5, written while the
// disk still has room. That 5 is the value the tests look for after later writes fail.
class LostWrites : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("lost_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    OpenedPrefs opened = openSqlitePrefs(data());
    // A fatal failure here keeps the test body from running, so no test goes on without the stored
    // 5.
    ASSERT_TRUE(opened.backend) << opened.error;
    ASSERT_TRUE(opened.backend->write("TotalCash", 5).stored);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string data() const { return (dir_ / "data").string(); }
  GameOptions options() const {
    GameOptions o;
    o.dataDir = data();
    return o;
  }
  std::string script(const std::string& text) const {
    const fs::path p = dir_ / "s.run";
    std::ofstream(p) << text;
    return p.string();
  }

  // Lives from before SetUp until after TearDown; a test calls fill(true) only once the starting
  // value is in the store.
  testing_disk::FullDisk disk_;
  fs::path dir_;
};

TEST_F(LostWrites, ARunTracesEveryLostWriteTellsThePlayerOnceAndEndsWithItsOwnStatus) {
  disk_.fill(true);
  // Three sets give three lost writes: TotalCash 505, TotalCash 1005 and UnlockLevel 2. The last
  // line passes because a failed write leaves the stored 5 readable.
  const std::string text =
      "set TotalCash 505\n"  // before the launch: the runner's own write
      "launch\n"
      "set TotalCash 1005\n"  // the game's writes
      "set UnlockLevel 2\n"
      "wait 1\n"
      "expect pref TotalCash == 5\n";
  std::ostringstream out, err;
  EXPECT_EQ(runScriptFile(script(text), options(), out, err), kLostWriteStatus) << err.str();
  const std::string trace = out.str();
  EXPECT_EQ(count(trace, "error: preference store " + data() + "/prefs.db: could not save "), 3u)
      << trace;
  EXPECT_THAT(trace, HasSubstr("could not save \"UnlockLevel\": database or disk is full"));
  // A "pref: " line reports a write that was stored, so none may appear here.
  EXPECT_THAT(trace, Not(HasSubstr("pref: ")));
  EXPECT_EQ(count(trace, "log: progress could not be saved: the disk is full\n"), 1u) << trace;
  EXPECT_THAT(trace, Not(HasSubstr("expect: FAIL")));
  EXPECT_EQ(err.str(), "error: 3 writes to the data folder were lost\n");

  // A failed expectation says more than the lost write does.
  std::ostringstream out2, err2;
  // The disk is still full, so TotalCash stays 5 and the expectation of 1005 fails; the status is
  // then 1 although a write was lost as well.
  EXPECT_EQ(runScriptFile(script("launch\nset TotalCash 1005\nexpect pref TotalCash == 1005\n"),
                          options(), out2, err2),
            1);
}

TEST_F(LostWrites, TheWindowGetsThePlayersNoticeOnce) {
  disk_.fill(true);
  std::ostringstream out;
  Runner runner(options(), out);
  runner.run(parseScript("launch\nset TotalCash 1005\nset TotalCash 2005\n"));
  EXPECT_EQ(runner.game().engine().takePlayerNotices(),
            std::vector<std::string>{"progress could not be saved: the disk is full"});
  // Taking the notices empties the list, and the second loss added no notice of its own. The count
  // of lost writes below still includes both.
  EXPECT_TRUE(runner.game().engine().takePlayerNotices().empty());
  EXPECT_EQ(runner.game().lostWrites(), 2);
}

TEST_F(LostWrites, PrefsSetSaysWhyAndTheOldValueStays) {
  disk_.fill(true);
  std::ostringstream out, err;
  EXPECT_EQ(runPrefsCommand("set", "TotalCash", "999", data(), out, err), kLostWriteStatus);
  EXPECT_THAT(err.str(), HasSubstr("prefs set: preference store " + data() +
                                   "/prefs.db: could not save \"TotalCash\": database or disk "
                                   "is full\n"));
  // With room on the disk again, the get shows what the failed set left in the store.
  disk_.fill(false);
  std::ostringstream got, none;
  EXPECT_EQ(runPrefsCommand("get", "TotalCash", "", data(), got, none), 0);
  EXPECT_EQ(got.str(), "5\n");
}

TEST_F(LostWrites, TheMonkeyEndsWithTheLostWriteStatusWhenEveryRuleHeld) {
  disk_.fill(true);
  MonkeyOptions o;
  o.seed = 3;
  o.events = 40;  // this seed buys a car and asks for coins within them
  o.game = options();
  std::ostringstream out, err;
  EXPECT_EQ(runMonkeyCommand(o, out, err), kLostWriteStatus) << err.str();
  // The number of lost writes depends on the seed's play, so only the text around it is checked.
  EXPECT_THAT(err.str(), HasSubstr("monkey: seed 3: "));
  EXPECT_THAT(err.str(), HasSubstr(" to the data folder were lost\n"));
}

// An events.log that cannot be written: each event is an error line naming it and the file.
TEST_F(LostWrites, AnEventTheLogCannotKeepIsALostWrite) {
  // A folder under the log's name makes opening it as a file fail while the disk has room, so the
  // event is the only loss. Its parent exists because SetUp opened the store there.
  fs::create_directory(dir_ / "data" / "events.log");
  std::ostringstream out, err;
  EXPECT_EQ(runScriptFile(script("launch GamePlay\nframes 2\n"), options(), out, err),
            kLostWriteStatus);
  EXPECT_THAT(out.str(), HasSubstr("event: CurrentCar1\n"));
  EXPECT_THAT(out.str(), HasSubstr("error: analytics: could not keep event CurrentCar1 in " +
                                   data() + "/events.log: Is a directory\n"));
  // One loss takes the singular wording, unlike the "3 writes ... were lost" of the script run
  // above.
  EXPECT_EQ(err.str(), "error: 1 write to the data folder was lost\n");
}

}  // namespace
}  // namespace curbside
