// Analytics start-up and events on the ad manager: the dependency status the check
// reports, collection switched on only when available, events handed over before the
// check completes and whatever it found, and a failing send swallowed.
#include "ad_fixture.h"
#include "services/services.h"

namespace curbside::testing {
namespace {

using AnalyticsEventsTest = AdFixture;

// Each test scripts the simulated analytics service, builds the ad manager and, where the
// dependency check matters, moves simulated time on with seconds(), because the check answers only
// after a delay. Outcomes are read from the manager's stored status, from the service's own record
// of collection and events, and from the trace lines. The parameterised suite covers what the
// check reports; the plain tests cover LogEvent around it.
struct StatusCase {
  DependencyStatus status;
  TraceEntry line;
};

class DependencyCheckTest : public AdFixture, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(DependencyCheckTest, StoresTheStatusAndSwitchesCollectionOnlyWhenAvailable) {
  analytics->setDependencyStatus(GetParam().status);
  AllAdsSettings& ads = makeManager();
  // UnavailableOther is also the value held while the check is running. In the case that reports
  // UnavailableOther the status therefore looks the same before and after, and only the trace line
  // shows that the check has finished.
  EXPECT_EQ(ads.dependencyStatus(), DependencyStatus::UnavailableOther);
  seconds(0.5);
  EXPECT_EQ(ads.dependencyStatus(), GetParam().status);
  EXPECT_EQ(analytics->collectionEnabled(), GetParam().status == DependencyStatus::Available);
  EXPECT_TRUE(has(GetParam().line.kind, GetParam().line.text)) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, DependencyCheckTest,
    ::testing::Values(
        StatusCase{DependencyStatus::Available, {"log", "Enabling data collection."}},
        StatusCase{DependencyStatus::UnavailableMissing,
                   {"error", "Could not resolve all analytics dependencies: UnavailableMissing"}},
        StatusCase{DependencyStatus::UnavailableOther,
                   {"error", "Could not resolve all analytics dependencies: UnavailableOther"}}),
    [](const auto& info) { return std::string(dependencyStatusName(info.param.status)); });

TEST_F(AnalyticsEventsTest, EventsSentBeforeTheCheckCompletesAreHandedOver) {
  analytics->setDependencyStatus(DependencyStatus::UnavailableUpdating);
  AllAdsSettings& ads = makeManager();
  ads.LogEvent("CurrentCar1");
  EXPECT_EQ(ads.dependencyStatus(), DependencyStatus::UnavailableOther) << "check still running";
  seconds(0.5);
  ads.LogEvent("LevelFailed1");  // and after an unavailable outcome too

  auto events = analytics->events();
  ASSERT_EQ(events.size(), 2u);
  // The leading space makes the whole name match: a record ending in "OldCurrentCar1" would not
  // pass.
  EXPECT_TRUE(events[0].ends_with(" CurrentCar1"));
  EXPECT_TRUE(events[1].ends_with(" LevelFailed1"));
  EXPECT_EQ(traced("event"), (std::vector<std::string>{"CurrentCar1", "LevelFailed1"}));
  EXPECT_TRUE(has("log", "Logging an Event: CurrentCar1"));
}

TEST_F(AnalyticsEventsTest, FailingSendIsSwallowedAndLoggedWhenSwitchedOn) {
  AllAdsSettings& ads = makeManager();
  analytics->setSendFails(true);
  EXPECT_NO_THROW(ads.LogEvent("LevelComplete5"));
  EXPECT_TRUE(has("log", "Exception Generatedanalytics: could not send event LevelComplete5"));
  // The success line may only follow a send that returned. Were it written before the send, it
  // would show up here although nothing was sent.
  EXPECT_FALSE(has("log", "Logging an Event: LevelComplete5"));
  EXPECT_TRUE(analytics->events().empty());
}

TEST_F(AnalyticsEventsTest, ASendThrowingSomethingOtherThanAnExceptionIsSwallowedToo) {
  // An int does not derive from std::exception, so a handler for that type alone would let it
  // through. The check never calls back here, which leaves the send as the only thing under test.
  struct OddService : AnalyticsService {
    void checkAndFixDependenciesAsync(std::function<void(DependencyStatus)>) override {}
    const AnalyticsApp& defaultInstance() override { return app; }
    void setAnalyticsCollectionEnabled(bool) override {}
    void logEvent(const std::string&) override { throw 42; }
    AnalyticsApp app;
  };
  services(engine).analytics = std::make_shared<OddService>();
  AllAdsSettings& ads = makeManager();
  EXPECT_NO_THROW(ads.LogEvent("LevelFailed3"));
  EXPECT_TRUE(has("log", "Exception Generated"));
  EXPECT_FALSE(has("log", "Logging an Event: LevelFailed3"));
}

TEST_F(AnalyticsEventsTest, LogsOffSilencesEveryAnalyticsLine) {
  analytics->setDependencyStatus(DependencyStatus::UnavailableDisabled);
  // The switch goes off in the same build step that creates the object, so that start-up lines are
  // covered as well.
  engine.build([&] { buildAdManagerObject(engine).get<AllAdsSettings>()->isShowLogs = false; });
  AllAdsSettings& ads = *AllAdsSettings::Instance();
  ads.LogEvent("CurrentCar2");
  analytics->setSendFails(true);
  ads.LogEvent("CurrentCar3");
  seconds(0.5);
  EXPECT_EQ(ads.dependencyStatus(), DependencyStatus::UnavailableDisabled);
  EXPECT_TRUE(traced("log").empty());
  EXPECT_TRUE(traced("error").empty());
  // CurrentCar2 was sent and CurrentCar3 failed, so one event is kept. The success, the failure
  // and the unavailable status would each have written a line with logs on.
  EXPECT_EQ(analytics->events().size(), 1u);
}

}  // namespace
}  // namespace curbside::testing
