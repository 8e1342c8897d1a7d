// `curbside play` in a real window under a virtual X server: screenshots of a level in play,
// the pause panel, the main menu's banner and a full-screen ad, checked for what must be on
// them. Skipped only when no X server can be started. Run with leak detection off under
// ASan (the graphics libraries leak): the suite's name has "Window" in it for that.
#if CURBSIDE_HAS_WINDOW

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/pictures.h"
#include "support/x_server.h"

namespace curbside {
namespace {

namespace fs = std::filesystem;

using testing::coloursIn;
using testing::Picture;
using testing::share;
using testing::XServer;

bool nearWhite(int r, int g, int b) { return r > 215 && g > 215 && b > 215; }
bool dark(int r, int g, int b) { return r < 60 && g < 60 && b < 70; }
bool buttonBlue(int r, int g, int b) { return b > 170 && b > r + 90 && g > 70 && g < 160; }
bool skyBlue(int r, int g, int b) { return b > 180 && b > r + 30 && g > r; }

class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new XServer;
    if (!server_->start()) {
      delete server_;
      server_ = nullptr;
    }
  }
  static void TearDownTestSuite() {
    if (server_) server_->stop();
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    if (!server_) GTEST_SKIP() << "no X server could be started (is Xvfb installed?)";
    dir_ = fs::temp_directory_path() /
           ("curbside-window-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  /// Plays `script` in a window (from `scene`, or from the start-up scene when empty) and
  /// returns the picture taken `after` seconds later; `play` must exit with `status`. `flags`
  /// go on the command line too.
  Picture play(const std::string& script, const std::string& scene, double after, int status = 0,
               const std::string& flags = "") {
    const fs::path scriptFile = dir_ / "script.run", shot = dir_ / "shot.png";
    std::ofstream(scriptFile) << script;
    std::ostringstream cmd;
    cmd << "DISPLAY=" << server_->display() << " SDL_AUDIODRIVER=dummy '" << CURBSIDE_BINARY
        << "' play --data-dir '" << (dir_ / "data").string() << "'";
    if (!scene.empty()) cmd << " --scene " << scene;
    cmd << ' ' << flags << " --script '" << scriptFile.string() << "' --screenshot '"
        << shot.string() << "' --after " << after << " > '" << (dir_ / "out.txt").string()
        << "' 2>&1";
    const int raw = std::system(cmd.str().c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == status) << "play failed:\n" << output();
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(shot.c_str(), &p.w, &p.h, &channels, 4);
    if (!data) {
      ADD_FAILURE() << "no screenshot at " << shot << "\n" << output();
      return p;
    }
    p.rgba.assign(data, data + size_t(p.w) * p.h * 4);
    stbi_image_free(data);
    return p;
  }
  std::string output() const {
    std::ifstream in(dir_ / "out.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  static XServer* server_;
  fs::path dir_;
};
XServer* WindowTest::server_ = nullptr;

// The countdown takes 6 s: after 7 the level is in play and the HUD is up.
constexpr const char* kIntoPlay = "wait 7\n";
// The full road to a level: consent given, menu, level grid, level 1, then a pause (its
// interstitial was loaded by the menu).
constexpr const char* kFromTheMenu =
    "set privacy 1\n"
    "launch\n"
    "until \"scene: MainMenu\" 15\n"
    "wait 1\n";

TEST_F(WindowTest, ALevelInPlayShowsTheWorldAndTheHud) {
  const Picture p = play(kIntoPlay, "GamePlay", 0.5);
  ASSERT_EQ(p.w, 1280);
  ASSERT_EQ(p.h, 720);
  EXPECT_GT(coloursIn(p), 100u) << "a blank or flat picture";

  // Above the trees and hills along the horizon, between the HUD's gauges and its clock.
  EXPECT_GT(share(p, {420, 70, 540, 110}, skyBlue), 0.9) << "the sky above the horizon";
  EXPECT_LT(share(p, {560, 620, 720, 700}, skyBlue), 0.1) << "the road in front of the car";
  // The HUD, below the banner's strip: the clock badge with its digits, the coin icon, the
  // pedals.
  EXPECT_GT(share(p, {560, 68, 720, 112}, nearWhite), 0.05) << "clock digits";
  EXPECT_LT(share(p, {560, 68, 720, 112}, skyBlue), 0.5) << "clock badge";
  EXPECT_GT(
      share(p, {30, 80, 50, 100}, [](int r, int g, int b) { return r > 200 && g > 140 && b < 90; }),
      0.5)
      << "coin icon";
  EXPECT_GT(share(p, {1140, 560, 1240, 600}, buttonBlue), 0.8) << "gas pedal";
  EXPECT_GT(share(p, {40, 580, 140, 600}, buttonBlue), 0.8) << "steer-left button";
}

TEST_F(WindowTest, TheWindowTakesTheSizeAskedForOrTheWholeScreen) {
  const struct {
    const char* flags;
    int w, h;
  } cases[] = {{"--window 800x600", 800, 600},
               {"--window 640x360 --quality low", 640, 360},
               {"--fullscreen --window 800x600", 1280, 720}};  // the virtual screen's size
  for (const auto& c : cases) {
    const Picture p = play(kIntoPlay, "GamePlay", 0.3, 0, c.flags);
    EXPECT_EQ(p.w, c.w) << c.flags;
    EXPECT_EQ(p.h, c.h) << c.flags;
    // The level and its HUD laid out on it: the gas pedal in the lower right corner, the
    // road in the middle at the bottom.
    EXPECT_GT(
        share(p, {p.w * 89 / 100, p.h * 92 / 100, p.w * 96 / 100, p.h * 96 / 100}, buttonBlue), 0.8)
        << c.flags;
    EXPECT_LT(share(p, {p.w * 45 / 100, p.h * 90 / 100, p.w * 55 / 100, p.h * 95 / 100}, skyBlue),
              0.1)
        << c.flags;
  }
}

TEST_F(WindowTest, ThePausePanelCoversTheLevel) {
  const Picture p = play(std::string(kIntoPlay) + "click Canvas/HUD/Pause\n", "GamePlay", 0.3);
  ASSERT_EQ(p.w, 1280);
  // The panel: 640×440 in the middle of what the banner leaves, its title, its resume button.
  EXPECT_GT(share(p, {330, 245, 950, 385}, dark), 0.8) << "panel backdrop";
  EXPECT_GT(share(p, {520, 185, 760, 235}, nearWhite), 0.08) << "PAUSED title";
  EXPECT_GT(share(p, {560, 410, 760, 420}, buttonBlue), 0.8) << "resume button";
  EXPECT_LT(share(p, {1140, 560, 1240, 600}, buttonBlue), 0.2) << "the pedals are hidden";
}

TEST_F(WindowTest, TheMainMenuShowsItsBannerAd) {
  const Picture p = play(kFromTheMenu, "", 0.3);
  ASSERT_EQ(p.w, 1280);
  // A 320×50 banner at the top centre, labelled.
  auto paper = [](int r, int g, int b) { return r > 220 && g > 220 && b > 200; };
  EXPECT_GT(share(p, {490, 5, 790, 45}, paper), 0.6) << "banner box";
  EXPECT_LT(share(p, {490, 5, 790, 45}, paper), 0.97) << "banner label";
  EXPECT_GT(share(p, {500, 355, 780, 365}, buttonBlue), 0.5) << "play button";
}

TEST_F(WindowTest, StorePagesAndSharesShowANoticeInsteadOfLeaving) {
  const Picture p = play(std::string(kFromTheMenu) +
                             "click Canvas/MainScreen/RateButton\n"
                             "click Canvas/MainScreen/ShareButton\n",
                         "", 0.3);
  ASSERT_EQ(p.w, 1280);
  auto ink = [](int r, int g, int b) { return r > 220 && g > 190 && b < 190; };
  // Two notices stacked between the title and the play button, where they cover no
  // button: the share (newest) lowest.
  EXPECT_GT(share(p, {220, 289, 1060, 341}, ink), 0.03) << "share notice";
  EXPECT_GT(share(p, {220, 229, 1060, 281}, ink), 0.03) << "store-page notice";
}

// Another program holding the store's write lock makes every save fail, as a full disk does.
TEST_F(WindowTest, AWriteThatCannotBeSavedIsToldToThePlayer) {
  const fs::path data = dir_ / "data";
  ASSERT_EQ(
      std::system(("'" + std::string(CURBSIDE_BINARY) + "' prefs set TotalCash 5 --data-dir '" +
                   data.string() + "' >/dev/null 2>&1")
                      .c_str()),
      0);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open((data / "prefs.db").c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  const Picture p = play("set TotalCash 999\n", "MainMenu", 0.3, 3);
  sqlite3_close(holder);
  ASSERT_EQ(p.w, 1280);
  auto ink = [](int r, int g, int b) { return r > 220 && g > 190 && b < 190; };
  // Between the garage and settings buttons and the bottom row.
  EXPECT_GT(share(p, {220, 532, 1060, 584}, ink), 0.03) << "the notice";
  EXPECT_NE(output().find("progress could not be saved: another program is using the save file"),
            std::string::npos)
      << output();
}

TEST_F(WindowTest, AFullScreenAdWaitsForThePlayer) {
  const std::string script = std::string(kFromTheMenu) +
                             "call MenuController.SetScreens 2\n"
                             "frames 1\n"
                             "click Canvas/LevelScreen/Grid/Level1\n"
                             "click LevelSelection.seletbutton\n"
                             "until \"scene: GamePlay\" 20\n" +
                             kIntoPlay + "click Canvas/HUD/Pause\n";
  // The simulated player would have closed it after 0.5 s; in the window it waits.
  const Picture p = play(script, "", 1.5);
  ASSERT_EQ(p.w, 1280);
  auto vivid = [](int r, int g, int b) { return std::max({r, g, b}) - std::min({r, g, b}) > 50; };
  EXPECT_GT(share(p, {240, 100, 1040, 480}, vivid), 0.8) << "the ad's picture";
  EXPECT_GT(share(p, {0, 0, 200, 80}, dark), 0.9) << "the ad covers the HUD";
  EXPECT_GT(share(p, {480, 250, 800, 290}, nearWhite), 0.05) << "the ad's caption";
  // Its three buttons along the bottom.
  auto face = [](int r, int, int b) { return b > 90 && b > r + 30; };
  for (int x : {360, 640, 920}) EXPECT_GT(share(p, {x - 80, 575, x + 80, 585}, face), 0.6) << x;
}

// A runner error is raised inside the game and caught on the far side of the window
// library's frames: it must reach the player as a message, not end the process.
TEST_F(WindowTest, AScriptErrorInAWindowIsReportedAndExits2) {
  std::ofstream(dir_ / "script.run") << "enter Nope\n";
  const std::string cmd = "DISPLAY=" + server_->display() + " SDL_AUDIODRIVER=dummy '" +
                          CURBSIDE_BINARY + "' play --data-dir '" + (dir_ / "data").string() +
                          "' --script '" + (dir_ / "script.run").string() + "' --after 1 > '" +
                          (dir_ / "out.txt").string() + "' 2>&1";
  const int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw)) << output();
  EXPECT_EQ(WEXITSTATUS(raw), 2) << output();
  EXPECT_NE(output().find("script:1: no player car"), std::string::npos) << output();
}

TEST(WindowNoDisplayTest, SaysSoInOneLineAndExits2) {
  const fs::path dir =
      fs::temp_directory_path() / ("curbside-nodisplay-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path out = dir / "out.txt";
  const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" +
                          std::string(CURBSIDE_BINARY) + "' play --data-dir '" +
                          (dir / "data").string() + "' > '" + out.string() + "' 2>&1";
  const int status = std::system(cmd.c_str());
  std::stringstream read;
  read << std::ifstream(out).rdbuf();
  const std::string text = read.str();
  fs::remove_all(dir);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_NE(text.find("no display"), std::string::npos) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

}  // namespace
}  // namespace curbside

#endif  // CURBSIDE_HAS_WINDOW
