// The lights of the dark near the camera: the player's headlights as a cone ahead of the car
// (a pool where no cone is drawn), traffic's as pools on the road ahead, and the few nearest
// to where the camera looks kept.
#include "render/local_lights.h"

#include <gtest/gtest.h>

#include "app/game.h"
#include "storage/prefs.h"

namespace curbside::render {
namespace {

TEST(LocalLightsTest, HeadlightsShineAheadOfTheirCarsAndTheNearestLightsAreKept) {
  Game game(GameOptions{}, nullptr);
  Prefs(game.store()).SetInt("CurrentLevel", 36);  // level 37: a night with traffic
  game.launch("GamePlay");
  const GameObject* player = game.engine().findWithTag("Player");
  const GameObject* traffic = game.engine().find("Traffic1");
  ASSERT_TRUE(player && traffic);

  LocalLights lights;
  lights.addHeadlights(*player, true);
  lights.addHeadlights(*traffic, false);
  const SpotLight cone = lights.spot();
  ASSERT_GT(cone.reach, 0);
  EXPECT_GT(glm::dot(cone.position - player->position(), player->forward()), 1) << "at the nose";
  EXPECT_GT(glm::dot(cone.direction, player->forward()), 0.95f);
  EXPECT_LT(cone.direction.y, 0) << "aimed a little down, at the road";
  EXPECT_LT(cone.cosOuter, cone.cosInner);
  ASSERT_EQ(lights.points().size(), 1u);
  const PointLight pool = lights.points()[0];
  EXPECT_GT(glm::dot(pool.position - traffic->position(), traffic->forward()), 3) << "ahead";

  // Without a cone the player's lights become a pool ahead of the car, among the points.
  lights.spotAsPool();
  EXPECT_EQ(lights.spot().reach, 0);
  ASSERT_EQ(lights.points().size(), 2u);
  EXPECT_GT(glm::dot(lights.points()[1].position - player->position(), player->forward()), 3);

  for (float z : {300.f, 20.f, 900.f, 60.f}) lights.addPoint({{0, 5, z}, {1, 1, 1}, 16});
  lights.keepNearest(player->position() + player->forward() * 12.f, 3);
  ASSERT_EQ(lights.points().size(), 3u);
  const Vec3 focus = player->position() + player->forward() * 12.f;
  for (size_t i = 1; i < 3; ++i)
    EXPECT_LE(glm::length(lights.points()[i - 1].position - focus),
              glm::length(lights.points()[i].position - focus))
        << "nearest first";
  for (const PointLight& p : lights.points())
    EXPECT_LT(glm::length(p.position - focus), 100) << "a far lamp was kept over a near one";
}

}  // namespace
}  // namespace curbside::render
