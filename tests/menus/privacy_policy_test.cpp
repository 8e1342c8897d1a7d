/*
 * Runs the consent flow from launch to the next scene. A launch without agreement shows the
 * loading panel for five seconds, then the consent panel, and after an answer waits five more
 * before loading; an agreed player waits ten seconds and is not asked. Tests store the consent
 * value, call launch(), and move time to just before and just after each of those moments.
 * Launching to a scene that is not in the list keeps the flow in place, so that its load can be
 * inspected.
 */
#include "menus/privacy_policy.h"

#include <optional>
#include <string>

#include "engine/ui/widgets.h"
#include "menu_fixture.h"
#include "storage/pref_keys.h"

namespace curbside::testing {
namespace {

// A start-up scene of just the consent flow, and a next scene that marks its arrival.
class PrivacyPolicyTest : public MenuFixture {
 protected:
  void launch(const std::string& next = "MainMenu") {
    // The builder runs later, when the scene is loaded, so it keeps its own copy of the scene
    // name.
    engine.setSceneList({
        {"Startup",
         [next](Engine& e) {
           GameObject& host = e.createObject("PrivacyPolicy");
           auto& p = host.add<privacyPolicy>();
           p.sceneToLoad = next;
           p.loadingPanel = e.createObject("LoadingPanel");
           p.loadingPanel->setActive(false);
           p.PrivacyPanel = e.createObject("PrivacyPanel");
           p.PrivacyPanel->setActive(false);
           p.progressBar = e.createObject("ProgressBar").add<Slider>();
         }},
        {"MainMenu", [](Engine& e) { e.createObject("Menu"); }},
    });
    engine.loadSceneNow("Startup");
  }
  // Looked up on each call and not kept, since another launch builds a new object.
  privacyPolicy& policy() { return *engine.findObjectOfType<privacyPolicy>(); }
  // Finding an object by name passes over inactive ones, so being found means being visible.
  bool shown(const char* name) { return engine.find(name) != nullptr; }
  bool inMenu() { return engine.activeSceneName() == "MainMenu"; }
};

TEST_F(PrivacyPolicyTest, FirstLaunchShowsLoadingThenConsentThenLoadsAfterAgreeing) {
  launch();
  frames(1);
  EXPECT_TRUE(shown("LoadingPanel"));
  EXPECT_FALSE(shown("PrivacyPanel"));

  seconds(4.9);
  EXPECT_FALSE(shown("PrivacyPanel"));
  seconds(0.2);
  EXPECT_TRUE(shown("PrivacyPanel"));
  EXPECT_FALSE(shown("LoadingPanel"));

  // The player takes their time: nothing moves on until they answer.
  seconds(30);
  // Half a minute without an answer, and the load has still not started.
  EXPECT_FALSE(policy().isProgressRun);

  policy().OnAgreeButton();
  EXPECT_EQ(prefs().GetInt(keys::kPrivacy), 1);
  EXPECT_TRUE(shown("LoadingPanel"));
  // The wait starts anew with the answer: 4.9 s is too early and 5.1 s is enough.
  seconds(4.9);
  EXPECT_FALSE(policy().isProgressRun);
  seconds(0.2);
  EXPECT_TRUE(inMenu()) << "the background load lets the next scene in once ready";
}

TEST_F(PrivacyPolicyTest, AgreedPlayerSkipsConsentAndLoadsAfterTenSeconds) {
  prefs().SetInt(keys::kPrivacy, 1);
  launch("Nowhere");  // a load that never completes, to watch the bar
  // Both halves of the wait without the consent step, probed at 9.9 s and 10.1 s.
  seconds(9.9);
  EXPECT_FALSE(policy().isProgressRun);
  seconds(0.2);
  EXPECT_TRUE(policy().isProgressRun);
  EXPECT_FALSE(shown("PrivacyPanel"));
  EXPECT_TRUE(shown("LoadingPanel"));

  // The bar is the load's progress over 0.9, full once the loader reports 0.9.
  const AsyncLoad* load = policy().loadingOperation();
  ASSERT_NE(load, nullptr);
  Slider& bar = *engine.findObjectOfType<Slider>();
  for (int i = 0; i < 5; ++i) {
    float progress = load->progress();  // the bar reads it in the next frame's update
    frames(1);
    EXPECT_NEAR(bar.value(), std::min(progress / 0.9f, 1.0f), 1e-5f);
  }
  // Five frames are enough for the load to report 0.9, and 0.9 / 0.9 fills the bar.
  EXPECT_FLOAT_EQ(bar.value(), 1.0f);
}

TEST_F(PrivacyPolicyTest, ClosingWithoutAgreeingGoesOnButAsksAgainNextLaunch) {
  launch();
  seconds(5.1);
  policy().OnCloseButton();
  seconds(5.1);
  EXPECT_TRUE(inMenu());
  EXPECT_EQ(prefs().GetInt(keys::kPrivacy), 0);

  // The same store is used again, so the unanswered consent is what brings the panel back.
  launch();
  seconds(5.1);
  EXPECT_TRUE(shown("PrivacyPanel"));
}

// Only a stored 1 skips the consent panel, and agreeing writes 1 only over a 0.
TEST_F(PrivacyPolicyTest, ConsentIsAskedUnlessTheKeyIsOneAndAgreeingWritesOnlyOverZero) {
  struct Case {
    std::optional<int> stored;
    bool asked;
    int afterAgree;
  };
  for (Case c : {Case{std::nullopt, true, 1}, Case{0, true, 1}, Case{1, false, 1}, Case{2, true, 2},
                 Case{-1, true, -1}}) {
    std::string label = c.stored ? std::to_string(*c.stored) : "missing";
    // Each row gets an empty store of its own, so "missing" really means no key, whatever the rows
    // before it wrote.
    auto fresh = makeMemoryPrefs();
    prefs().setBackend(*fresh);
    if (c.stored) prefs().SetInt(keys::kPrivacy, *c.stored);
    launch("Nowhere");
    seconds(5.1);
    EXPECT_EQ(shown("PrivacyPanel"), c.asked) << label;
    EXPECT_EQ(shown("LoadingPanel"), !c.asked) << label;
    // Pressed even where the panel was skipped, to show that a stored 1 stays 1.
    policy().OnAgreeButton();
    EXPECT_EQ(prefs().GetInt(keys::kPrivacy), c.afterAgree) << label;
    EXPECT_TRUE(shown("LoadingPanel")) << label;
    // The fixture's store has to be back in place before fresh is destroyed at the end of this
    // pass.
    prefs().setBackend(*store);
  }
}

TEST_F(PrivacyPolicyTest, PressesDuringTheWaitStartOneLoadOnly) {
  launch("Nowhere");
  seconds(5.1);
  policy().OnCloseButton();
  seconds(1);
  policy().OnAgreeButton();  // still pressable: it records the agreement
  policy().OnCloseButton();
  EXPECT_EQ(prefs().GetInt(keys::kPrivacy), 1);

  // 5.2 s after the first press, so its load is running, while the two later presses are just 4.2
  // s old.
  seconds(4.2);
  const AsyncLoad* first = policy().loadingOperation();
  ASSERT_NE(first, nullptr);
  // Goes past the five seconds of the later presses as well, when a load of their own would
  // replace the first.
  seconds(3);
  EXPECT_EQ(policy().loadingOperation(), first) << "a later press started a second load";
}

}  // namespace
}  // namespace curbside::testing
