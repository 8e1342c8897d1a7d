// The window front end is a library opened only for a window: headless commands, and the
// test programs, never map SDL, OpenGL, ImGui or the system libraries behind them, and a
// `play` that cannot find the library says so instead of failing silently.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Names of the window's libraries as the dynamic loader reports them.
const char* const kWindowLibraries[] = {"libcurbside_window", "libSDL2", "libGL", "libX11",
                                        "libwayland"};

std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class WindowLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("window_library_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
  }
  void TearDown() override { fs::remove_all(dir_); }

  /// Runs `binary ARGS` with ENV in the test's folder; the exit status, stderr in `err`.
  int exec(const std::string& env, const std::string& binary, const std::string& args,
           std::string& err) {
    const std::string cmd = "cd '" + dir_.string() + "' && " + env + " '" + binary + "' " + args +
                            " >/dev/null 2>'" + (dir_ / "stderr").string() + "'";
    const int raw = std::system(cmd.c_str());
    err = slurp(dir_ / "stderr");
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  fs::path dir_;
};

TEST_F(WindowLibrary, HeadlessCommandsNeverLoadIt) {
  std::ofstream(dir_ / "one.run") << "launch\nframes 1\n";
  const char* const commands[] = {
      "run one.run",
      "run one.run --data-dir data",
      "autopilot 1",
      "check-content",
      "monkey --seed 7 --events 100 --data-dir data",
      "prefs set TotalCash 5 --data-dir data",
      "prefs list --data-dir data",
      "events --data-dir data",
      "play --headless --after 0.1 --data-dir data",
  };
  for (const char* command : commands) {
    SCOPED_TRACE(command);
    fs::remove_all(dir_ / "ld");
    fs::create_directories(dir_ / "ld");
    std::string err;
    // LD_DEBUG=libs lists every library the loader maps, at start and through dlopen alike.
    ASSERT_EQ(exec("LD_DEBUG=libs LD_DEBUG_OUTPUT=ld/trace", CURBSIDE_BINARY, command, err), 0)
        << err;
    std::string loads;
    for (const auto& file : fs::directory_iterator(dir_ / "ld")) loads += slurp(file.path());
    ASSERT_THAT(loads, HasSubstr("libc.so")) << "no loader trace to look at";
    for (const char* library : kWindowLibraries) EXPECT_THAT(loads, Not(HasSubstr(library)));
#if CURBSIDE_STATIC_START
    // Bullet and the C++ runtime are linked in: nothing but the C library and the unwinder
    // is left to map. The unwinder stays shared because the window library has to unwind
    // the game's errors through its own frames with the same one.
    for (const char* library : {"libstdc++", "libBullet", "libLinearMath", "libfmt"})
      EXPECT_THAT(loads, Not(HasSubstr(library)));
#endif
  }
}

TEST_F(WindowLibrary, TheTestProgramsDoNotMapIt) {
  const std::string maps = slurp("/proc/self/maps");
  ASSERT_THAT(maps, HasSubstr("libstdc++"));
  for (const char* library : kWindowLibraries) EXPECT_THAT(maps, Not(HasSubstr(library)));
}

TEST_F(WindowLibrary, PlayWithoutItBesideTheExecutableSaysSoAndExits2) {
#if !CURBSIDE_HAS_WINDOW
  GTEST_SKIP() << "a build without the window plays headless";
#endif
  // A copy of the executable in a folder of its own: the library is looked for beside it.
  const fs::path lonely = dir_ / "curbside";
  fs::copy_file(CURBSIDE_BINARY, lonely);
  std::string err;
  EXPECT_EQ(exec("DISPLAY=:0", lonely.string(), "play --data-dir data", err), 2);
  EXPECT_THAT(err, HasSubstr("play: cannot load the window front end: "));
  EXPECT_THAT(err, HasSubstr("libcurbside_window.so"));
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  // The same copy plays headless without it.
  EXPECT_EQ(exec("", lonely.string(), "play --headless --after 0.1 --data-dir data", err), 0)
      << err;
}

}  // namespace
