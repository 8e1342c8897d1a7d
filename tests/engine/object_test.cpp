// An object keeps its derived world transform and its hierarchy flag between changes: each
// must follow any change up its chain of ancestors, however the reads and writes interleave.
#include "engine/object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/physics/bullet_physics.h"

namespace curbside {
namespace {

struct Chain : ::testing::Test {
  std::unique_ptr<PrefBackend> store = makeMemoryPrefs();
  Engine engine{*store, makeBulletPhysics};
  GameObject& top = engine.createObject("Top");
  GameObject& middle = engine.createObject("Middle", &top);
  GameObject& leaf = engine.createObject("Leaf", &middle);
};

void expectNear(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST_F(Chain, AWorldTransformFollowsEveryChangeUpItsChain) {
  leaf.localPosition = {0, 0, 1};
  middle.localPosition = {0, 0, 1};
  expectNear(leaf.position(), {0, 0, 2});

  top.localScale = {2, 2, 2};
  expectNear(leaf.position(), {0, 0, 4});
  expectNear(leaf.lossyScale(), {2, 2, 2});

  // Only the middle is read between two changes of the top; the leaf must see both.
  top.localPosition = {5, 0, 0};
  expectNear(middle.position(), {5, 0, 2});
  top.rotate(kUp, 90);
  expectNear(leaf.position(), {9, 0, 0});
  EXPECT_NEAR(glm::dot(leaf.rotation(), top.rotation()), 1, 1e-5f);

  // World writes on a child go through the parent's current transform.
  leaf.setPosition({1, 2, 3});
  expectNear(leaf.position(), {1, 2, 3});
  middle.localPosition += Vec3(0, 1, 0);
  expectNear(leaf.position(), {1, 4, 3});
}

TEST_F(Chain, AMinusZeroWrittenOverZeroIsKept) {
  top.localPosition = {0, 0, 0};
  EXPECT_FALSE(std::signbit(top.position().x));
  top.localPosition = {-0.0f, 0, 0};  // equal to 0, yet not the same value
  EXPECT_TRUE(std::signbit(top.position().x));
}

struct Switch {
  const char* name;
  bool top, middle, leaf;  // activeSelf of each
  bool leafActive;
};

void PrintTo(const Switch& s, std::ostream* os) { *os << s.name; }

struct Switches : Chain, ::testing::WithParamInterface<Switch> {};

TEST_P(Switches, TheHierarchyFlagFollowsEveryAncestor) {
  // Every object goes off and on once first, so no flag is left as it was made.
  for (GameObject* o : {&leaf, &middle, &top}) o->setActive(false);
  for (GameObject* o : {&top, &middle, &leaf}) o->setActive(true);
  const Switch& s = GetParam();
  top.setActive(s.top);
  middle.setActive(s.middle);
  leaf.setActive(s.leaf);
  EXPECT_EQ(leaf.activeInHierarchy(), s.leafActive);
  EXPECT_EQ(middle.activeInHierarchy(), s.top && s.middle);
  // A child made now starts as its parent is.
  EXPECT_EQ(engine.createObject("Late", &leaf).activeInHierarchy(), s.leafActive);
}

INSTANTIATE_TEST_SUITE_P(Cases, Switches,
                         ::testing::Values(Switch{"AllOn", true, true, true, true},
                                           Switch{"TopOff", false, true, true, false},
                                           Switch{"MiddleOff", true, false, true, false},
                                           Switch{"LeafOff", true, true, false, false},
                                           Switch{"TopAndMiddleOff", false, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Chain, AnAncestorSwitchedBackOnLeavesAnOffChildOff) {
  middle.setActive(false);
  top.setActive(false);
  top.setActive(true);
  EXPECT_FALSE(leaf.activeInHierarchy());
  middle.setActive(true);
  EXPECT_TRUE(leaf.activeInHierarchy());
}

}  // namespace
}  // namespace curbside
