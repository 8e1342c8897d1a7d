// `expect enabled` / `expect disabled`: the component looked up on the object, else on the
// nearest object below it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/runner_fixture.h"

namespace curbside::testing {
namespace {

using ::testing::HasSubstr;

class Lamp : public Component {
  CURBSIDE_COMPONENT(Lamp)
};

// Rig/Arm/Hand carries a switched-on lamp two levels down; Rig/Base, a later but nearer
// child, carries a switched-off one.
void buildRig(Engine& e) {
  GameObject& rig = e.createObject("Rig");
  GameObject& arm = e.createObject("Arm", &rig);
  e.createObject("Hand", &arm).add<Lamp>();
  e.createObject("Base", &rig).add<Lamp>().setEnabled(false);
}

GameOptions rigOptions() {
  GameOptions o = fixtureOptions();
  o.scenes = {{"Rig", buildRig}};
  return o;
}

TEST(RunnerExpectEnabled, FindsTheShallowestComponentBelowTheObject) {
  auto r = runFixture(
      "frames 1\n"
      "expect disabled Rig Lamp\n"
      "expect enabled Rig/Arm Lamp\n"
      "expect enabled Rig Lamp\n",
      rigOptions());
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.trace, HasSubstr("FAIL line 4: expected Lamp of Rig enabled, found disabled"));
  EXPECT_THAT(r.trace, ::testing::Not(HasSubstr("line 2")));
  EXPECT_THAT(r.trace, ::testing::Not(HasSubstr("line 3")));
}

}  // namespace
}  // namespace curbside::testing
