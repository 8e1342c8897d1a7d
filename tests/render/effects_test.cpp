// The window's effects on the CPU: particle pools, skid marks, the camera's shake and
// widening, and the coin sparkle read from a scene. No window needed.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/physics/bullet_physics.h"
#include "engine/ui/render_model.h"
#include "gameplay/track/track_pickups.h"
#include "render/camera_feel.h"
#include "render/particle_pool.h"
#include "render/scene_effects.h"
#include "render/skid_marks.h"
#include "render/sprite_quads.h"
#include "render/view.h"
#include "vehicle/crash_sounds.h"
#include "vehicle/vehicle.h"

namespace curbside::render {
namespace {

// Only place, speed and life are set here; a test that needs a floor, size, growth or colour
// changes the returned copy before emitting it.
Particle particle(float life, Vec3 at = {0, 0, 0}, Vec3 velocity = {0, 0, 0}) {
  Particle p;
  p.position = at;
  p.velocity = velocity;
  p.life = life;
  return p;
}

// ---------------------------------------------------------------- particle pools

TEST(RenderParticlePoolTest, AFullPoolRefusesAndNeverGrows) {
  ParticlePool pool(3, {});
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(pool.emit(particle(1)));
  EXPECT_FALSE(pool.emit(particle(1)));
  EXPECT_EQ(pool.size(), 3);
  EXPECT_EQ(pool.capacity(), 3);
  // A particle with no life to live is refused even with room.
  pool.update(2);
  // Two seconds outlast the one-second lives and empty the pool, so the refusals below come from
  // the life given and not from a lack of room.
  EXPECT_EQ(pool.size(), 0);
  EXPECT_FALSE(pool.emit(particle(0)));
  EXPECT_FALSE(pool.emit(particle(-1)));
  EXPECT_EQ(pool.size(), 0);
}

TEST(RenderParticlePoolTest, ParticlesAgeOutAtTheirOwnLifeAndTheRestLiveOn) {
  ParticlePool pool(8, {});
  // Lives 0.5, 1.5, 2.5, ...: each step of one second ends exactly one, from the middle
  // of the pool as well as from its end.
  for (float life : {2.5f, 0.5f, 3.5f, 1.5f}) pool.emit(particle(life, {life, 0, 0}));
  for (int step = 1; step <= 4; ++step) {
    pool.update(1);
    EXPECT_EQ(pool.size(), 4 - step) << "after " << step << " s";
    for (const Particle& p : pool.live()) {
      EXPECT_GT(p.life, float(step)) << "a particle past its life is still drawn";
      EXPECT_FLOAT_EQ(p.age, float(step));
      // Each particle was emitted at x equal to its life and with no velocity, so a removal that
      // mixed up two particles' fields would show here as a mismatch.
      EXPECT_FLOAT_EQ(p.position.x, p.life) << "each keeps its own state when others go";
    }
  }
  // A freed place is taken again.
  EXPECT_TRUE(pool.emit(particle(1)));
  EXPECT_EQ(pool.size(), 1);
}

TEST(RenderParticlePoolTest, GravityDragAndTheFloorMoveParticles) {
  ParticlePool falling(1, {{0, -10, 0}, 0, 0.5f, 0});
  Particle p = particle(10, {0, 1, 0}, {2, 0, 0});
  p.floor = 0;
  falling.emit(p);
  // A hundred steps of 0.01 s make one second. Free fall at 10 m/s² would take the particle from y
  // = 1 to about -4, so only the floor can keep it at zero or above.
  for (int i = 0; i < 100; ++i) falling.update(0.01f);
  const Particle& after = falling.live()[0];
  EXPECT_GE(after.position.y, 0.0f) << "fell through its floor";
  EXPECT_GT(after.position.x, 0.5f) << "kept its sideways way";

  ParticlePool dragged(1, {{0, 0, 0}, 2, 0, 0});
  dragged.emit(particle(10, {0, 0, 0}, {10, 0, 0}));
  dragged.update(0.1f);
  // A drag of 2 over 0.1 s takes a fifth of the speed: 10 * (1 - 2 * 0.1) = 8. An exponential
  // decay would give about 8.19 and miss the tolerance.
  EXPECT_NEAR(dragged.live()[0].velocity.x, 8, 1e-4f);
  // Zero or negative time changes nothing.
  dragged.update(0);
  dragged.update(-1);
  EXPECT_NEAR(dragged.live()[0].velocity.x, 8, 1e-4f);
}

TEST(RenderParticlePoolTest, SpritesFadeInAndOutAndShrinkNoFurtherThanNothing) {
  // Strength rises from 0 to 1 over the fade-in share, then falls to 0 at the end of life: at 0.6
  // with a fade-in of 0.2 it is (1 - 0.6) / (1 - 0.2) = 0.5. A fade-in of 0 starts at full
  // strength, and a share past 1 stays at 0 instead of going negative.
  const struct {
    float share, fadeIn, strength;
  } cases[] = {{0, 0, 1},          {0.5f, 0, 0.5f}, {1, 0, 0},          {0, 0.2f, 0},
               {0.1f, 0.2f, 0.5f}, {0.2f, 0.2f, 1}, {0.6f, 0.2f, 0.5f}, {2, 0.2f, 0}};
  for (const auto& c : cases)
    EXPECT_NEAR(particleFade(c.share, c.fadeIn), c.strength, 1e-5f)
        << c.share << " of its life, fading in over " << c.fadeIn;

  ParticlePool pool(2, {});
  Particle p = particle(2);
  p.size = 1;
  p.grow = -1;
  p.color = {1, 1, 1, 0.8f};
  pool.emit(p);
  pool.update(1.5f);
  std::vector<Sprite> out(1);
  ASSERT_EQ(pool.sprites(out), 1);
  // After 1.5 s, growing by -1 a second would take the size from 1 to -0.5, so it has to be held
  // at 0.
  EXPECT_FLOAT_EQ(out[0].centreSize.w, 0) << "a shrinking particle has no negative size";
  // 1.5 s of a 2 s life leaves a quarter of the strength, and that scales the particle's own alpha
  // of 0.8 down to 0.2.
  EXPECT_NEAR(out[0].color.a, 0.8f * 0.25f, 1e-5f);
  // Room for fewer sprites than live particles: only as many are written.
  pool.emit(p);
  EXPECT_EQ(pool.sprites(out), 1);
}

TEST(RenderSpriteQuadsTest, QuadsFaceTheCameraAndAStreakLiesAlongItsWay) {
  const Vec3 right{1, 0, 0}, up{0, 1, 0};
  const struct {
    SpriteShape shape;
    Vec3 velocity;
    glm::vec2 extent;  // half the quad's size along the camera's right and up
  } cases[] = {
      {SpriteShape::Soft, {30, 0, 0}, {0.5f, 0.5f}},                  // a soft puff ignores its way
      {SpriteShape::Streak, {20, 0, 5}, {0.5f + 20 * 0.035f, 0.5f}},  // depth does not lengthen it
      {SpriteShape::Streak, {0, 10, 0}, {0.5f, 0.5f + 10 * 0.035f}},
      {SpriteShape::Streak, {0, 0, 0}, {0.5f, 0.5f}},
  };
  for (const auto& c : cases) {
    // The centre is (2, 3, 4) and w is the size, so a plain quad reaches 0.5 each way. The streak
    // moving at 20 across the view reaches 0.5 + 20 * 0.035 = 1.2 along x, and its 5 along z adds
    // nothing.
    const Sprite sprite{{2, 3, 4, 1}, {1, 0.5f, 0.25f, 0.75f}, {c.velocity, 0}};
    std::vector<QuadVertex> out(6);
    ASSERT_EQ(spriteQuads(std::span(&sprite, 1), c.shape, right, up, out), 6);
    // Collects the farthest reach from the centre on each axis over all six vertices, so the check
    // does not depend on the order of the corners.
    glm::vec2 most{0, 0};
    for (const QuadVertex& v : out) {
      EXPECT_NEAR(v.position.z, 4, 1e-5f) << "a quad not facing the camera";
      most = glm::max(most, glm::abs(glm::vec2(v.position.x - 2, v.position.y - 3)));
      EXPECT_EQ(v.color, sprite.color);
    }
    EXPECT_NEAR(most.x, c.extent.x, 1e-4f) << int(c.shape) << " moving " << c.velocity.x;
    EXPECT_NEAR(most.y, c.extent.y, 1e-4f) << int(c.shape) << " moving " << c.velocity.y;
  }
  // Without room for a whole quad, nothing is written.
  const Sprite sprite{{0, 0, 0, 1}, {1, 1, 1, 1}, {0, 0, 0, 0}};
  // A quad is two triangles of three vertices each, so five is one short.
  std::vector<QuadVertex> small(5);
  EXPECT_EQ(spriteQuads(std::span(&sprite, 1), SpriteShape::Soft, right, up, small), 0);
}

// ---------------------------------------------------------------- skid marks

TEST(RenderSkidMarksTest, AStripFollowsTheWheelAndLiftingBreaksIt) {
  SkidMarks marks(64);
  // Six vertices a quad at full capacity, so the buffer never limits what vertices() writes.
  std::vector<SkidVertex> out(size_t(marks.capacity()) * 6);
  const Vec3 side{1, 0, 0};
  // Five touches at z = 0 to 4 make four quads, because the first touch only gives the strip a
  // starting edge.
  for (int i = 0; i <= 4; ++i) marks.mark(0, {0, 0, float(i)}, side, 1);
  EXPECT_EQ(marks.liveCount(), 4) << "one quad per step after the first touch";
  // Lifted, then down again 2 m on: no quad bridges the gap.
  marks.lift(0);
  marks.mark(0, {0, 0, 6}, side, 1);
  EXPECT_EQ(marks.liveCount(), 4);
  marks.mark(0, {0, 0, 7}, side, 1);
  EXPECT_EQ(marks.liveCount(), 5);
  // A jump (a respawn) starts a new strip too.
  marks.mark(0, {0, 0, 50}, side, 1);
  // No lift was called here: the 43 m step from z = 7 to z = 50 is itself enough to break the
  // strip.
  EXPECT_EQ(marks.liveCount(), 5);
  const int n = marks.vertices(out);
  ASSERT_EQ(n, 5 * 6);
  for (int i = 0; i < n; ++i) {
    // The side vector lies along x and the wheel stays at x = 0, so each vertex sits half a width
    // to one side.
    EXPECT_NEAR(std::abs(out[size_t(i)].position.x), SkidMarks::kWidth / 2, 1e-5f);
    EXPECT_TRUE(out[size_t(i)].position.z < 4.01f || out[size_t(i)].position.z > 5.99f)
        << "a quad across the lifted gap";
  }
  // Tracks out of range are ignored, not written past the end.
  marks.mark(-1, {0, 0, 0}, side, 1);
  // Tracks count from zero, so kTracks itself is the first index past the end.
  marks.mark(SkidMarks::kTracks, {0, 0, 1}, side, 1);
  marks.lift(SkidMarks::kTracks);
  EXPECT_EQ(marks.liveCount(), 5);
}

TEST(RenderSkidMarksTest, TheRingKeepsTheNewestAndMarksFadeAway) {
  SkidMarks marks(10);
  std::vector<SkidVertex> out(size_t(marks.capacity()) * 6);
  for (int i = 0; i <= 30; ++i) marks.mark(1, {0, 0, float(i)}, {1, 0, 0}, 1);
  // 31 touches make 30 quads for a ring of 10. The last ten run from z = 20 to z = 30, so no
  // vertex kept may lie before 20.
  EXPECT_EQ(marks.liveCount(), 10);
  const int n = marks.vertices(out);
  ASSERT_EQ(n, 60);
  for (int i = 0; i < n; ++i) EXPECT_GE(out[size_t(i)].position.z, 20.0f) << "an old quad kept";

  // Strength sets the darkness, capped at 1, and it holds until the last seconds of life:
  // unchanged at 10 s, half gone 2.5 s before kLife and zero at kLife. An age below zero gives no
  // mark at all.
  const struct {
    float age, strength, darkness;
  } cases[] = {
      {0, 1, 1},  {10, 0.5f, 0.5f}, {SkidMarks::kLife - 2.5f, 1, 0.5f}, {SkidMarks::kLife, 1, 0},
      {-1, 1, 0}, {0, 3, 1}};
  for (const auto& c : cases)
    EXPECT_NEAR(SkidMarks::fade(c.age, c.strength), c.darkness, 1e-5f) << "at " << c.age << " s";
  marks.update(SkidMarks::kLife);
  EXPECT_EQ(marks.liveCount(), 0);
  EXPECT_EQ(marks.vertices(out), 0);
}

// ---------------------------------------------------------------- camera feel

TEST(RenderCameraFeelTest, AHardImpactShakesBrieflyAndASoftOneNotAtAll) {
  CameraFeel feel;
  // Below kShakeFrom a hit must leave exactly nothing, not merely a faint shake.
  feel.impact(CameraFeel::kShakeFrom - 0.5f);
  EXPECT_EQ(feel.shake(), 0);
  feel.impact(CameraFeel::kShakeFull * 3);
  EXPECT_NEAR(feel.shake(), CameraFeel::kMaxShake, 1e-5f) << "capped at the strongest";
  // A weaker hit while shaking does not cut the shake short.
  feel.impact(CameraFeel::kShakeFrom + 1);
  EXPECT_NEAR(feel.shake(), CameraFeel::kMaxShake, 1e-5f);
  float last = feel.shake();
  for (int i = 0; i < 30; ++i) {  // half a second at 60 frames a second
    feel.update(1 / 60.0f, 0);
    EXPECT_LT(feel.shake(), last);
    // Swinging by the full strength on two axes at once would reach about 1.41 times the shake,
    // which the factor of 1.5 leaves room for.
    EXPECT_LE(glm::length(feel.shakeOffset()), feel.shake() * 1.5f);
    last = feel.shake();
  }
  EXPECT_LT(feel.shake(), CameraFeel::kMaxShake * 0.1f);
  for (int i = 0; i < 60; ++i) feel.update(1 / 60.0f, 0);
  // The comparison is exact, so the decay has to end at zero and not just come ever closer to it.
  EXPECT_EQ(feel.shake(), 0) << "settles completely";
  EXPECT_EQ(glm::length(feel.shakeOffset()), 0);
  // A paused frame holds it.
  feel.impact(CameraFeel::kShakeFull);
  feel.update(0, 0);
  EXPECT_NEAR(feel.shake(), CameraFeel::kMaxShake, 1e-5f);
}

TEST(RenderCameraFeelTest, TheViewWidensWithSpeedWithinItsBounds) {
  const float base = 60;
  // least and most bound the widening once it has settled. The middle speed only has to stay 1
  // away from either end, which leaves the shape of the curve free to change.
  const struct {
    float speed, least, most;
  } cases[] = {
      {0, 0, 0},
      {CameraFeel::kWidenFrom, 0, 0},
      {(CameraFeel::kWidenFrom + CameraFeel::kWidenFull) / 2, 1, CameraFeel::kMaxWiden - 1},
      {CameraFeel::kWidenFull, CameraFeel::kMaxWiden, CameraFeel::kMaxWiden},
      {500, CameraFeel::kMaxWiden, CameraFeel::kMaxWiden},
      {-CameraFeel::kWidenFull, CameraFeel::kMaxWiden, CameraFeel::kMaxWiden},  // reversing
  };
  for (const auto& c : cases) {
    // A new CameraFeel for each speed keeps the widening of one case from carrying over into the
    // next; 600 frames give it ten seconds to settle.
    CameraFeel feel;
    for (int i = 0; i < 600; ++i) {
      feel.update(1 / 60.0f, c.speed);
      ASSERT_GE(feel.fieldOfView(base), base);
      ASSERT_LE(feel.fieldOfView(base), base + CameraFeel::kMaxWiden + 1e-4f);
    }
    EXPECT_GE(feel.widening(), c.least - 1e-3f) << "at " << c.speed << " m/s";
    EXPECT_LE(feel.widening(), c.most + 1e-3f) << "at " << c.speed << " m/s";
  }
  // It eases: one long frame does not jump past the target, and slowing narrows it again.
  CameraFeel feel;
  // A step that moves towards the target in proportion to the time passed would shoot far beyond
  // it in a 10 s frame unless the step is limited.
  feel.update(10, CameraFeel::kWidenFull);
  EXPECT_LE(feel.widening(), CameraFeel::kMaxWiden);
  for (int i = 0; i < 600; ++i) feel.update(1 / 60.0f, 0);
  EXPECT_NEAR(feel.fieldOfView(base), base, 1e-3f);
}

TEST(RenderCameraFeelTest, TheDrawnEyeMovesAcrossItsViewAndTheCameraStaysPut) {
  // The engine is built on a reference to this store, so the store is declared first and destroyed
  // last.
  std::unique_ptr<PrefBackend> store = makeMemoryPrefs();
  Engine engine{*store, makeBulletPhysics};
  GameObject& o = engine.createObject("Main Camera");
  o.localPosition = {2, 4, -9};
  o.setLocalEulerAngles({15, 40, 0});
  Camera& camera = o.add<Camera>();
  camera.fieldOfView = 55;

  // With no CameraFeel the view is the camera's own place and angle, unchanged.
  const EyeView plain = eyeView(camera, nullptr);
  EXPECT_EQ(plain.position, o.position());
  EXPECT_EQ(plain.fovDeg, 55);

  CameraFeel feel;
  feel.impact(CameraFeel::kShakeFull);
  // A third of a second lets the view start to widen while some of the shake is still left, so one
  // EyeView shows both effects.
  for (int i = 0; i < 20; ++i) feel.update(1 / 60.0f, CameraFeel::kWidenFull);
  const EyeView felt = eyeView(camera, &feel);
  const Vec3 moved = felt.position - o.position();
  EXPECT_GT(glm::length(moved), 0.0f);
  EXPECT_NEAR(glm::dot(moved, o.forward()), 0, 1e-4f) << "the shake moves the eye along its view";
  EXPECT_LE(glm::length(moved), feel.shake() * 1.5f);
  EXPECT_NEAR(felt.fovDeg, 55 + feel.widening(), 1e-4f);
  EXPECT_GT(feel.widening(), 0);
  EXPECT_EQ(o.position(), plain.position) << "the camera object itself moved";
  EXPECT_EQ(camera.fieldOfView, 55);
}

// ---------------------------------------------------------------- from the scene

class RenderSceneEffectsTest : public ::testing::Test {
 protected:
  GameObject& coin(const char* name, Vec3 at) {
    GameObject& o = engine.createObject(name);
    o.localPosition = at;
    o.add<CoinsCollection>();
    return o;
  }
  int sparkles() const { return effects.pool(EffectKind::Sparkle).size(); }
  int drops() const { return effects.pool(EffectKind::Splash).size(); }

  std::unique_ptr<PrefBackend> store = makeMemoryPrefs();
  Engine engine{*store, makeBulletPhysics};
  // Fed by hand in these tests: update() looks over the scene and onTrace() passes in the trace
  // lines, so a test decides which of the two comes first.
  SceneEffects effects;
};

TEST_F(RenderSceneEffectsTest, ATakenCoinSparklesWhereItWas) {
  GameObject& taken = coin("Coin1", {3, 1, 40});
  coin("Coin2", {3, 1, 70});
  // This first look records the coins while they are still showing; a sparkle later depends on
  // seeing one go from shown to hidden.
  effects.update(engine, 1 / 60.0f);
  EXPECT_EQ(sparkles(), 0);

  // Hidden without being taken (its group put away): no sparkle.
  taken.setActive(false);
  effects.update(engine, 1 / 60.0f);
  EXPECT_EQ(sparkles(), 0);
  taken.setActive(true);
  // A frame with the coin back in view is needed, or hiding it again below would be no change to
  // notice.
  effects.update(engine, 1 / 60.0f);

  taken.setActive(false);
  // The same hiding as before, but now with the sound line ahead of the update: the two together
  // tell a taken coin from one put away with its group.
  effects.onTrace("sound", "play CoinSound");
  effects.update(engine, 1 / 60.0f);
  ASSERT_GT(sparkles(), 0);
  for (const Particle& p : effects.pool(EffectKind::Sparkle).live())
    EXPECT_LT(glm::length(p.position - Vec3{3, 1, 40}), 1.0f) << "sparkles away from the coin";
  // Once: the next frame's sound (another coin elsewhere) does not sparkle this one again.
  const int burst = sparkles();
  effects.onTrace("sound", "play CoinSound");
  effects.update(engine, 1 / 60.0f);
  // At most, not equal: some of the first burst may have aged out during the frame.
  EXPECT_LE(sparkles(), burst);
}

TEST_F(RenderSceneEffectsTest, PauseFreezesAndANewSceneClears) {
  GameObject& c = coin("Coin1", {0, 1, 0});
  effects.update(engine, 1 / 60.0f);
  c.setActive(false);
  effects.onTrace("sound", "play CoinSound");
  effects.update(engine, 1 / 60.0f);
  const int burst = sparkles();
  ASSERT_GT(burst, 0);

  engine.setTimeScale(0);
  // The frame time passed in is still 1/60, so the freeze has to come from the engine's time
  // scale. Two seconds of frames must neither age nor remove a particle.
  for (int i = 0; i < 120; ++i) effects.update(engine, 1 / 60.0f);
  EXPECT_EQ(sparkles(), burst) << "paused, the sparkle hangs in the air";
  engine.setTimeScale(1);
  for (int i = 0; i < 6; ++i) effects.update(engine, 1 / 60.0f);
  ASSERT_GT(sparkles(), 0);
  // The pool is checked with no update in between, so the scene line itself has to clear it.
  effects.onTrace("scene", "GamePlay");
  EXPECT_EQ(sparkles(), 0);
  for (EffectKind k : {EffectKind::Sparks, EffectKind::Smoke, EffectKind::Confetti})
    EXPECT_EQ(effects.pool(k).size(), 0);
}

TEST_F(RenderSceneEffectsTest, ACarSplashesAsItEntersWaterAndOnlyThen) {
  GameObject& water = engine.createObject("Water1");
  water.tag = "water";
  water.localPosition = {0, -0.5f, 20};
  // Centred at y = -0.5 and 1 high, the water has its surface at y = 0; it covers x from -5 to 5
  // and z from 15 to 25. The car starts at the origin, well outside it.
  water.add<ShapeRenderer>().size = {10, 1, 10};
  GameObject& car = engine.createObject("Car");
  car.tag = "Player";
  car.add<Rigidbody>();
  car.add<VehicleController>();
  const auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) effects.update(engine, 1 / 60.0f);
  };
  frames(1);
  EXPECT_EQ(drops(), 0) << "on dry land";
  // Beside the water, or high above it: dry.
  for (Vec3 at : {Vec3{6, 0.5f, 20}, Vec3{0, 5, 20}}) {
    // The first place is 1 m past the water's edge at x = 5, the second is over the water but 5 m
    // up, so both the outline and the height have to count.
    car.localPosition = at;
    frames(2);
    EXPECT_EQ(drops(), 0) << at.x << ", " << at.y;
  }
  // The car's own position is 0.3 above the surface here and still counts as being in the water.
  car.localPosition = {0, 0.3f, 20};
  frames(1);
  const int burst = drops();
  EXPECT_GT(burst, 20);
  for (const Particle& p : effects.pool(EffectKind::Splash).live())
    EXPECT_GE(p.position.y, 0.0f) << "a drop under the water's surface";
  // Sitting still in the water: no second burst.
  frames(3);
  EXPECT_LE(drops(), burst);
  // Two seconds let all the drops age out, so the count at the end comes only from the second
  // entry.
  frames(120);
  EXPECT_EQ(drops(), 0);
  // Out and back in: it splashes again.
  car.localPosition = {0, 5, 20};
  // One frame out of the water has to be seen, or moving back in would not be an entry.
  frames(1);
  car.localPosition = {0, 0.3f, 20};
  frames(1);
  EXPECT_GT(drops(), 20);
}

TEST_F(RenderSceneEffectsTest, AHardHitThrowsSparksFromWhereItStruckAndShakesTheView) {
  const struct {
    float impact;
    bool sparks, shakes;
  } cases[] = {{3, false, false}, {5, true, false}, {15, true, true}};
  // Works only while the cases stay in order of rising impact, since each count is compared with
  // the one before.
  int lastSparks = 0;
  for (const auto& c : cases) {
    // Built anew for each case, so no sparks or shake from a softer hit are counted for a harder
    // one.
    SceneEffects fresh;
    GameObject& car = engine.createObject("Car");
    car.tag = "Player";
    Rigidbody& body = car.add<Rigidbody>();
    car.add<VehicleController>();
    CrashSounds& crash = car.add<CrashSounds>();
    GameObject& wall = engine.createObject("Wall");
    body.setVelocity({0, 0, c.impact});
    fresh.update(engine, 1 / 60.0f);
    // The order matters: this step runs while the car still moves, and the velocity is zeroed
    // before the collision is reported. By then the current velocity says nothing about how hard
    // the hit was.
    crash.fixedUpdate();
    // Driving along +z into the wall: stopped dead.
    body.setVelocity({0, 0, 0});
    crash.onCollisionEnter(wall);
    fresh.onTrace("sound", "play CrashSound");
    fresh.update(engine, 1 / 60.0f);
    const ParticlePool& sparks = fresh.pool(EffectKind::Sparks);
    EXPECT_EQ(sparks.size() > 0, c.sparks) << "an impact of " << c.impact;
    EXPECT_EQ(fresh.cameraFeel().shake() > 0, c.shakes) << "an impact of " << c.impact;
    // The car stands at the origin facing +z, so the sparks must start more than 1 m ahead of its
    // centre.
    for (const Particle& p : sparks.live())
      EXPECT_GT(p.position.z, 1.0f) << "a spark from the back of a car that hit with its nose";
    EXPECT_GE(sparks.size(), lastSparks) << "a harder hit throws fewer sparks";
    lastSparks = sparks.size();
    // Without the crash's sound line, a changed impact shows nothing.
    SceneEffects quiet;
    quiet.update(engine, 1 / 60.0f);
    crash.onCollisionEnter(wall);
    quiet.update(engine, 1 / 60.0f);
    EXPECT_EQ(quiet.pool(EffectKind::Sparks).size(), 0);
    car.setActive(false);  // out of the next case's look over the scene
  }
}

TEST_F(RenderSceneEffectsTest, ASlidingCarMarksTheRoadOnlyAndTheMarksGoWithTheRoad) {
  GameObject& level = engine.createObject("Level");
  // The road is a child of the level, so putting the level away hides the road without touching
  // the road's own active flag.
  GameObject& road = engine.createObject("Ground1", &level);
  road.localPosition = {0, -0.5f, 50};
  road.add<ShapeRenderer>().size = {10, 1, 100};
  GameObject& land = engine.createObject("Ground");
  // The road's top is also at y = 0 (centre -0.5, height 1), so height alone cannot tell road from
  // land.
  land.localPosition = {0, 0, 0};
  land.add<ShapeRenderer>().kind = ShapeKind::Plane;
  GameObject& car = engine.createObject("Car");
  car.tag = "Player";
  Rigidbody& body = car.add<Rigidbody>();
  car.add<VehicleController>();
  body.setVelocity({12, 0, 0});  // facing +z, sliding sideways: a full slide
  const auto slideAlong = [&](float x, float fromZ) {
    // Twenty frames half a metre apart, short enough steps for the marks to join into strips.
    for (int i = 0; i < 20; ++i) {
      car.localPosition = {x, 0.9f, fromZ + 0.5f * float(i)};
      effects.update(engine, 1 / 60.0f);
    }
  };
  slideAlong(30, 10);  // beside the road, on the land
  EXPECT_EQ(effects.skidMarks().liveCount(), 0) << "marks off the road";
  EXPECT_GT(effects.pool(EffectKind::Smoke).size(), 0) << "a slide smokes wherever it is";
  slideAlong(0, 10);
  // One wheel makes at most 19 quads in twenty frames, as its first touch makes none, so more than
  // 20 needs the tracks of at least two wheels.
  EXPECT_GT(effects.skidMarks().liveCount(), 20);
  level.setActive(false);  // the level put away at its end
  effects.update(engine, 1 / 60.0f);
  EXPECT_EQ(effects.skidMarks().liveCount(), 0) << "marks left hanging over the hidden road";
}

}  // namespace
}  // namespace curbside::render
