// The 3D scene of levels drawn in a real window under a virtual X server: the first frames
// of levels of every kind, and the view from high above and far out, must show land in the
// lower half of the picture and must not be nearly uniform. Skipped only when no X server
// can be started. Run with leak detection off under ASan (the graphics libraries leak): the
// suite's name has "Window" in it for that.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "on_screen.h"
#include "render/card_pictures.h"
#include "render/front_end.h"
#include "render/scene_renderer.h"
#include "render/view.h"
#include "render/window.h"
#include "scenes/content.h"
#include "storage/prefs.h"
#include "support/pictures.h"
#include "support/x_server.h"

namespace curbside::render {
namespace {

using testing::coloursIn;
using testing::Picture;
using testing::share;
using testing::XServer;

bool skyLike(int r, int g, int b) { return b > 150 && b > r + 30 && g > r; }

double skyShareOfRows(const Picture& p, int first, int last) {
  return share(p, {0, first, p.w, last}, skyLike);
}
double skyShareOfLowerHalf(const Picture& p) { return skyShareOfRows(p, p.h / 2, p.h); }

class WindowLevelPictureTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    display_ = new XServer;
    if (!display_->start()) return;
    setenv("DISPLAY", display_->display().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    try {
      window_ = new Window(1280, 720, "Curbside test", 4);
      renderer_ = new SceneRenderer(Quality::High, contentDir() + "/models");
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the window did not open under Xvfb: " << e.what();
    }
  }
  static void TearDownTestSuite() {
    delete renderer_;
    delete window_;
    renderer_ = nullptr;
    window_ = nullptr;
    if (display_) display_->stop();
    delete display_;
    display_ = nullptr;
  }
  void SetUp() override {
    if (!window_) GTEST_SKIP() << "no X server could be started (is Xvfb installed?)";
  }

  /// Level `number` (1 first) a few frames into its countdown.
  std::unique_ptr<Game> level(int number) {
    auto game = std::make_unique<Game>(GameOptions{}, nullptr);
    Prefs(game->store()).SetInt("CurrentLevel", number - 1);
    game->launch("GamePlay");
    for (int i = 0; i < 5; ++i) game->engine().frame(1.0f / 60);
    return game;
  }
  Picture draw(const Engine& engine) {
    renderer_->draw(engine, 1280, 720);
    Picture p;
    p.rgba = window_->readPixels(p.w, p.h);
    window_->swap();
    return p;
  }

  static XServer* display_;
  static Window* window_;
  static SceneRenderer* renderer_;
};
XServer* WindowLevelPictureTest::display_ = nullptr;
Window* WindowLevelPictureTest::window_ = nullptr;
SceneRenderer* WindowLevelPictureTest::renderer_ = nullptr;

// Every theme: the first straight (grass), the desert, the lake causeway and a lakeside, the
// park's spinners, and the long city roads.
constexpr int kLevels[] = {1, 4, 9, 13, 16, 33, 39, 40};

TEST_F(WindowLevelPictureTest, FirstFramesShowLandBelowTheHorizonAndAPictureWithDetail) {
  for (int n : kLevels) {
    auto game = level(n);
    const Picture p = draw(game->engine());
    ASSERT_EQ(p.w, 1280);
    EXPECT_LT(skyShareOfLowerHalf(p), 0.2) << "level " << n << ": sky where the ground belongs";
    EXPECT_GT(coloursIn(p), 60u) << "level " << n << ": a flat picture";
    EXPECT_GT(renderer_->lastShapeCount(), 5) << "level " << n;
  }
}

TEST_F(WindowLevelPictureTest, FarOutAndHighAboveTheLandStillReachesTheHorizon) {
  for (int n : {1, 39}) {
    auto game = level(n);
    Camera* camera = activeCamera(game->engine());
    ASSERT_NE(camera, nullptr);
    // 900 m out past the end of the level's own ground, 80 m up, looking down.
    camera->gameObject().setPositionAndRotation({900, 80, 900}, eulerDeg(30, 45, 0));
    const Picture p = draw(game->engine());
    EXPECT_LT(skyShareOfLowerHalf(p), 0.2) << "level " << n << ": the world ends in the sky";
  }
}

TEST_F(WindowLevelPictureTest, WithoutMultisamplingHighQualitySmoothsEdgesInAPostPass) {
  auto game = level(39);
  const Picture multisampled = draw(game->engine());
  const int calls = renderer_->lastDrawCalls();
  // Both of the window's buffers show only sky first, so a pass that shows nothing fails.
  GameObject& eye = activeCamera(game->engine())->gameObject();
  const Quat ahead = eye.rotation();
  eye.setRotation(eulerDeg(-85, 0, 0));
  draw(game->engine());
  draw(game->engine());
  eye.setRotation(ahead);
  renderer_->setWindowMultisampled(false);
  const Picture post = draw(game->engine());
  const int postCalls = renderer_->lastDrawCalls();
  renderer_->setWindowMultisampled(true);
  EXPECT_EQ(postCalls, calls + 1) << "the post pass draws once";
  EXPECT_LT(skyShareOfLowerHalf(post), 0.2);
  EXPECT_GT(coloursIn(post), 60u);
  // The same scene: most pixels agree with the multisampled picture.
  int close = 0;
  for (size_t i = 0; i < post.rgba.size(); i += 4)
    close += std::abs(post.rgba[i] - multisampled.rgba[i]) < 24 &&
             std::abs(post.rgba[i + 2] - multisampled.rgba[i + 2]) < 24;
  EXPECT_GT(close, int(post.rgba.size() / 4 * 0.9));
}

// However the scene gets to the window (straight in, or through a smaller off-screen picture
// scaled up, with or without the post pass) it covers the whole of the size asked, an odd
// one too, down to a single pixel: the window is cleared black first, so a picture copied
// at its own size or out of place leaves black where the scene belongs.
TEST_F(WindowLevelPictureTest, TheSceneCoversTheSizeAskedAtEveryQualityAndSize) {
  auto game = level(1);  // a day level: nothing of it is black
  const struct {
    Quality quality;
    bool multisampled;
  } ways[] = {
      {Quality::Low, false}, {Quality::Low, true}, {Quality::High, false}, {Quality::High, true}};
  const struct { int w, h; } sizes[] = {{1280, 720}, {1001, 563}, {1, 1}};
  for (const auto& way : ways)
    for (const auto& size : sizes) {
      renderer_->setQuality(way.quality);
      renderer_->setWindowMultisampled(way.multisampled);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      renderer_->draw(game->engine(), size.w, size.h);
      Picture p;
      p.rgba = window_->readPixels(p.w, p.h);
      window_->swap();
      ASSERT_EQ(p.w, 1280);
      ASSERT_EQ(p.h, 720);
      // The size asked starts at the window's bottom left: the picture's rows run top down.
      const auto black = [&](int x, int y) {
        const uint8_t* c = &p.rgba[(size_t(y) * p.w + x) * 4];
        return c[0] + c[1] + c[2] < 24;
      };
      int blackInside = 0;
      for (int y = p.h - size.h; y < p.h; ++y)
        for (int x = 0; x < size.w; ++x) blackInside += black(x, y);
      const std::string what = std::string(way.quality == Quality::High ? "high" : "low") +
                               (way.multisampled ? " multisampled" : "") + " at " +
                               std::to_string(size.w) + "x" + std::to_string(size.h);
      EXPECT_LE(blackInside, size.w * size.h / 50) << what;
      for (const auto& [x, y] : {std::pair{0, p.h - size.h}, std::pair{size.w - 1, p.h - size.h},
                                 std::pair{0, p.h - 1}, std::pair{size.w - 1, p.h - 1}})
        EXPECT_FALSE(black(x, y)) << what << ": the corner at " << x << "," << y;
    }
  renderer_->setQuality(Quality::High);
  renderer_->setWindowMultisampled(true);
}

TEST_F(WindowLevelPictureTest, LowQualityDrawsTheSameWorldWithoutShadows) {
  auto game = level(1);
  renderer_->setQuality(Quality::Low);
  const Picture low = draw(game->engine());
  const int lowCalls = renderer_->lastDrawCalls();
  renderer_->setQuality(Quality::High);
  draw(game->engine());
  EXPECT_LT(skyShareOfLowerHalf(low), 0.2);
  EXPECT_GT(coloursIn(low), 60u);
  // The shadow pass's draws are what low leaves out.
  EXPECT_LT(lowCalls, renderer_->lastDrawCalls());
}

TEST_F(WindowLevelPictureTest, ShapesOutOfSightAreLeftOutAndComeBackInSight) {
  auto game = level(1);  // a day level: its sky reads as sky
  GameObject& eye = activeCamera(game->engine())->gameObject();
  const Quat ahead = eye.rotation();
  draw(game->engine());
  const int inSight = renderer_->lastShapeCount();
  eye.setRotation(eulerDeg(-89, 0, 0));  // straight up: the sky, and the casters of shadows
  const Picture up = draw(game->engine());
  EXPECT_LT(renderer_->lastShapeCount(), inSight);
  EXPECT_GT(skyShareOfLowerHalf(up), 0.9) << "only sky is in sight";
  eye.setRotation(ahead);
  const Picture back = draw(game->engine());
  EXPECT_EQ(renderer_->lastShapeCount(), inSight);
  EXPECT_LT(skyShareOfLowerHalf(back), 0.2);
}

TEST_F(WindowLevelPictureTest, TheKeptQualityHoldsUnlessTheCommandLineSetsOneAndAChoiceWins) {
  const struct {
    std::optional<Quality> commandLine;
    int kept;  // -1: never chosen
    Quality drawn;
  } cases[] = {{std::nullopt, -1, Quality::High},
               {std::nullopt, 0, Quality::Low},
               {std::nullopt, 1, Quality::High},
               {Quality::High, 0, Quality::High},
               {Quality::Low, 1, Quality::Low}};
  for (const auto& c : cases) {
    Game game(GameOptions{}, nullptr);
    if (c.kept >= 0) Prefs(game.store()).SetInt("GraphicsQuality", c.kept);
    FrontEnd front(*window_, c.commandLine, contentDir() + "/models");
    game.onEngineCreated = [&](Engine& e) { front.attach(e); };
    game.launch("GamePlay");
    EXPECT_EQ(front.quality(), c.drawn) << "kept " << c.kept;
    // A choice in a settings panel applies at once, whatever the command line said.
    const Quality flipped = c.drawn == Quality::High ? Quality::Low : Quality::High;
    game.engine().prefs().SetInt("GraphicsQuality", flipped == Quality::High ? 1 : 0);
    EXPECT_EQ(front.quality(), flipped) << "kept " << c.kept;
    EXPECT_EQ(front.knobs().shadows, flipped == Quality::High);
  }
}

TEST_F(WindowLevelPictureTest, F11SwitchesBetweenTheWindowAndTheWholeScreen) {
  Game game(GameOptions{}, nullptr);
  FrontEnd front(*window_, Quality::High, contentDir() + "/models");
  game.onEngineCreated = [&](Engine& e) { front.attach(e); };
  game.launch("GamePlay");
  const auto press = [&](SDL_Keycode key, bool repeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    SDL_PushEvent(&e);
    front.show(game.engine());
  };
  ASSERT_FALSE(window_->fullscreen());
  press(SDLK_F11, false);
  EXPECT_TRUE(window_->fullscreen());
  press(SDLK_F11, true);  // held down: the key repeats, the screen stays
  EXPECT_TRUE(window_->fullscreen());
  press(SDLK_F10, false);
  EXPECT_TRUE(window_->fullscreen());
  press(SDLK_F11, false);
  EXPECT_FALSE(window_->fullscreen());
}

// What the window shows: a script's drawing at once; a frame of play by the time the next
// one has been drawn (its swap waits for the next frame's shadow pass), never lost.
TEST_F(WindowLevelPictureTest, EveryPresentedFrameReachesTheScreen) {
  Game game(GameOptions{}, nullptr);
  FrontEnd front(*window_, Quality::High, contentDir() + "/models");
  game.onEngineCreated = [&](Engine& e) { front.attach(e); };
  game.launch("GamePlay");
  const auto drawn = [&] {
    Picture p;
    p.rgba = window_->readPixels(p.w, p.h);
    return p.rgba;
  };
  front.show(game.engine());
  const std::vector<uint8_t> shown = drawn();
  front.present();
  EXPECT_EQ(onScreen(*window_), shown) << "a script's drawing";
  for (int i = 0; i < 3; ++i) {
    front.frame(game.engine(), 1.0f / 60);
    const std::vector<uint8_t> played = drawn();
    front.present();
    front.frame(game.engine(), 1.0f / 60);
    EXPECT_EQ(onScreen(*window_), played) << "frame " << i;
    front.present();
  }
}

TEST_F(WindowLevelPictureTest, TheDevicesLimitsShrinkTheShadowMapAndTheLampsLit) {
  Game game(GameOptions{}, nullptr);
  FrontEnd front(*window_, Quality::High, contentDir() + "/models");
  game.onEngineCreated = [&](Engine& e) { front.attach(e); };
  game.launch("GamePlay");
  const struct {
    int textureLimit, pixelLights, texels, lamps;
  } cases[] = {{0, 4, 1024, 4}, {1, 4, 512, 4},   {3, 0, 256, 0}, {2, 2, 256, 2},
               {0, 8, 1024, 4}, {0, -1, 1024, 0}, {0, 4, 1024, 4}};
  for (const auto& c : cases) {
    game.engine().device().masterTextureLimit = c.textureLimit;
    game.engine().device().pixelLightCount = c.pixelLights;
    front.show(game.engine());
    EXPECT_EQ(front.knobs().shadowMapSize, c.texels) << "limit " << c.textureLimit;
    EXPECT_EQ(front.knobs().lamps, c.lamps) << "pixel lights " << c.pixelLights;
  }
}

// The garage: the showroom closes the view all round (no sky over the car), and every car's
// card gets a picture of that car drawn from its model: opaque in the middle, clear at the
// edges where the card shows through, in the car's own paint.
TEST_F(WindowLevelPictureTest, TheGarageIsAClosedRoomAndEachCarHasItsCardPicture) {
  auto game = std::make_unique<Game>(GameOptions{}, nullptr);
  game->launch("MainMenu");
  game->engine().findPath("Canvas/GarageScreen")->setActive(true);
  for (int i = 0; i < 3; ++i) game->engine().frame(1.0f / 60);
  const Picture room = draw(game->engine());
  EXPECT_LT(skyShareOfRows(room, 0, room.h / 2), 0.1) << "sky shows over the showroom";
  EXPECT_GT(coloursIn(room), 60u);

  CardPictures pictures;
  pictures.update(game->engine(), *renderer_);
  EXPECT_EQ(pictures.texture("lock"), 0u) << "only the cars' pictures are drawn here";
  constexpr int w = CardPictures::kWidth, h = CardPictures::kHeight;
  for (const CarDef& car : cars()) {
    ASSERT_NE(pictures.texture(car.picture), 0u) << car.name;
    const std::vector<uint8_t> px = pictures.pixels(car.picture);
    ASSERT_EQ(px.size(), size_t(w) * h * 4);
    const auto at = [&](int x, int y) { return &px[(size_t(y) * w + x) * 4]; };
    EXPECT_EQ(at(2, 2)[3], 0) << car.name << ": the corner is clear";
    EXPECT_EQ(at(w - 3, h - 3)[3], 0) << car.name;
    int opaque = 0, painted = 0;
    const Color paint = car.color;
    for (int y = h / 4; y < h * 3 / 4; ++y)
      for (int x = w / 4; x < w * 3 / 4; ++x) {
        const uint8_t* c = at(x, y);
        opaque += c[3] == 255;
        // Lit paint keeps the paint's hue: its strongest channel stays the strongest.
        const float strongest = std::max({paint.r, paint.g, paint.b});
        const int channel = strongest == paint.r ? 0 : strongest == paint.g ? 1 : 2;
        painted += c[3] == 255 && c[channel] >= c[(channel + 1) % 3] &&
                   c[channel] >= c[(channel + 2) % 3] && c[channel] > 40;
      }
    const int middle = (w / 2) * (h / 2);
    EXPECT_GT(opaque, middle / 3) << car.name << ": the car fills the picture's middle";
    EXPECT_GT(painted, middle / 10) << car.name << ": in its own paint";
  }
}

}  // namespace
}  // namespace curbside::render
