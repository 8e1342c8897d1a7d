// events.log: whole lines or nothing, a torn tail cut before the next line, and a reason
// for every line that could not be kept.
#include "services/sim/event_log.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace curbside {
namespace {

namespace fs = std::filesystem;

class EventLogTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/curbside-events-XXXXXX";
    dir_ = mkdtemp(pattern);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path() const { return dir_ + "/events.log"; }
  void writeLog(const std::string& bytes) const {
    std::ofstream(path(), std::ios::binary) << bytes;
  }
  std::string readLog() const {
    std::ifstream in(path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::string dir_;
};

TEST_F(EventLogTest, ATornLastLineIsNoEventAndIsCutAtTheNextOpen) {
  const std::string logs[] = {"T1 CurrentCar1\nT2 LevelFail", "T2 Lev"};
  for (const std::string& torn : logs) {
    SCOPED_TRACE(torn);
    writeLog(torn);
    const size_t whole = torn.rfind('\n') == std::string::npos ? 0 : torn.rfind('\n') + 1;
    EXPECT_EQ(readEventLog(dir_).size(), whole ? 1u : 0u);

    EXPECT_EQ(appendEventLine(dir_, "T3 CurrentCar2"), "");
    EXPECT_EQ(readLog(), torn.substr(0, whole) + "T3 CurrentCar2\n");
  }
}

// A file size limit cuts a write short exactly as a disk that fills mid-line does.
TEST_F(EventLogTest, ALineTheDiskCutsShortIsTakenBack) {
  writeLog("T1 CurrentCar1\n");
  ASSERT_EQ(appendEventLine(dir_, "T2 LevelComplete1"), "");
  const std::string before = readLog();

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit tight = saved;
  tight.rlim_cur = before.size() + 4;  // room for a few bytes of the next line only
  auto* oldHandler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  const std::string why = appendEventLine(dir_, "T3 LevelComplete2");
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);

  EXPECT_NE(why, "");
  EXPECT_EQ(readLog(), before);
  EXPECT_EQ(appendEventLine(dir_, "T4 LevelComplete3"), "");  // room again
  EXPECT_EQ(readLog(), before + "T4 LevelComplete3\n");
}

TEST_F(EventLogTest, ALogThatCannotBeWrittenSaysWhyForEveryLine) {
  struct Case {
    const char* name;
    void (*spoil)(const std::string& path);
    const char* why;
  };
  const Case cases[] = {
      {"a folder", [](const std::string& p) { fs::create_directory(p); }, "Is a directory"},
      {"a full device", [](const std::string& p) { fs::create_symlink("/dev/full", p); },
       "No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(path());
    c.spoil(path());
    EXPECT_EQ(appendEventLine(dir_, "T1 CurrentCar1"), c.why);
    EXPECT_EQ(appendEventLine(dir_, "T2 CurrentCar1"), c.why);
    EXPECT_TRUE(readEventLog(dir_).empty());
  }
}

}  // namespace
}  // namespace curbside
