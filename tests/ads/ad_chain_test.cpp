// The fallback chains between the two networks: the first ready network is used, and once
// it is chosen the other is not tried, even when the show fails. Rewarded shows pay only
// when watched to the end.
#include <functional>

#include "ad_fixture.h"

namespace curbside::testing {
namespace {

using Networks = std::function<void(DisplayNetworkSim&, VideoNetworkSim&)>;

// One row of the chain table. The constructor lets a row leave out logLine, and a {} for networks
// or flags becomes an empty function that the test skips.
struct ChainCase {
  ChainCase(const char* name, void (AllAdsSettings::*chain)(), Networks networks,
            std::function<void(AllAdsSettings&)> flags, std::vector<std::string> shows,
            std::string logLine = "")
      : name(name),
        chain(chain),
        networks(std::move(networks)),
        flags(std::move(flags)),
        shows(std::move(shows)),
        logLine(std::move(logLine)) {}
  const char* name;
  void (AllAdsSettings::*chain)();
  Networks networks;                           ///< network behaviour set before the manager starts
  std::function<void(AllAdsSettings&)> flags;  ///< manager state changed once all has loaded
  std::vector<std::string> shows;              ///< the `ad:` show calls the chain makes
  std::string logLine;                         ///< a line that must follow, if any
};

class ChainTest : public AdFixture, public ::testing::WithParamInterface<ChainCase> {};

// Builds a row's networks step that applies f to one kind of display ad. The lambda keeps the bare
// kind pointer, so pass a string literal, which outlives the table.
Networks displayFails(const char* kind, void (*f)(AdBehaviour&)) {
  return [=](DisplayNetworkSim& d, VideoNetworkSim&) { d.behaviour().change(kind, f); };
}
Networks videoFails(const char* placement, void (*f)(AdBehaviour&)) {
  return [=](DisplayNetworkSim&, VideoNetworkSim& v) { v.behaviour().change(placement, f); };
}
// noFill leaves an ad without a load, so the chain can find it not ready; brokenShow lets it load
// and fails only when shown. The first tests the choice of network, the second what follows the
// choice.
void noFill(AdBehaviour& b) { b.fill = false; }
void brokenShow(AdBehaviour& b) { b.failShow = "player crashed"; }
// These clear the manager's own flag and leave the network alone, so a chain sees video as not
// ready although its placement may have loaded.
void rewardedNotReady(AllAdsSettings& a) { a.rewardedVideoNetBool = false; }
void interstitialNotReady(AllAdsSettings& a) { a.interstitialVideoNetBool = false; }

TEST_P(ChainTest, UsesTheFirstReadyNetworkOnly) {
  const ChainCase& c = GetParam();
  // Network behaviour has to be set before readyManager, which runs the loads; a change to fill
  // made afterwards would come too late for them. The flags are changed after it, once the loads
  // have arrived.
  if (c.networks) c.networks(*display, *video);
  AllAdsSettings& ads = readyManager();
  if (c.flags) c.flags(ads);
  // Marks the end of the start-up trace, so only shows made by the chain itself are collected
  // below.
  size_t from = trace.size();

  (ads.*c.chain)();
  // Sixty frames, time for the chosen show to start or fail, and for a wrongly tried second
  // network to appear in the trace.
  seconds(1);

  std::vector<std::string> shows;
  for (size_t i = from; i < trace.size(); ++i)
    if (trace[i].kind == "ad" && trace[i].text.find(" show ") != std::string::npos)
      shows.push_back(trace[i].text);
  // Compares the whole list in order: an extra show fails the test as much as a missing one, and
  // an empty list means that neither network may be asked to show.
  EXPECT_EQ(shows, c.shows);
  if (!c.logLine.empty()) {
    EXPECT_TRUE(has("log", c.logLine)) << c.logLine;
  }
}

using A = AllAdsSettings;
// Each of the three chains is run with its first choice ready, with only its second ready and with
// neither. The remaining rows break the chosen network's show, or force the rewarded flag on while
// the video network is not initialised, where the flag alone must not win. Row names become test
// names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Chains, ChainTest,
    ::testing::Values(
        ChainCase{"RewardedPrefersVideo",
                  &A::ShowVideoNetThanDisplayRewardedVideo,
                  {},
                  {},
                  {"video show rewardedVideo"}},
        ChainCase{"RewardedFallsBackToDisplay",
                  &A::ShowVideoNetThanDisplayRewardedVideo,
                  {},
                  rewardedNotReady,
                  {"display show rewarded curbside-rewarded"}},
        ChainCase{"RewardedVideoNotInitialised",
                  &A::ShowVideoNetThanDisplayRewardedVideo,
                  [](DisplayNetworkSim&, VideoNetworkSim& v) { v.setInitOk(false); },
                  [](A& a) { a.rewardedVideoNetBool = true; },
                  {"display show rewarded curbside-rewarded"}},
        ChainCase{"RewardedNeitherReady",
                  &A::ShowVideoNetThanDisplayRewardedVideo,
                  displayFails("rewarded", noFill),
                  rewardedNotReady,
                  {}},
        // Only the interstitial-style placement loaded, yet both flags are set: the video
        // network is chosen, its show fails, and the display ad is not tried.
        ChainCase{"RewardedChosenVideoFails",
                  &A::ShowVideoNetThanDisplayRewardedVideo,
                  videoFails("rewardedVideo", noFill),
                  {},
                  {"video show rewardedVideo"},
                  "OnVideoNetShowFailure: [NotReady]: Placement rewardedVideo is not ready"},
        ChainCase{"InterstitialPrefersDisplay",
                  &A::ShowInterstitialThanVideoNetAd,
                  {},
                  {},
                  {"display show interstitial curbside-interstitial"}},
        ChainCase{"InterstitialFallsBackToVideo",
                  &A::ShowInterstitialThanVideoNetAd,
                  displayFails("interstitial", noFill),
                  {},
                  {"video show video"}},
        ChainCase{"InterstitialNeitherReady",
                  &A::ShowInterstitialThanVideoNetAd,
                  displayFails("interstitial", noFill),
                  interstitialNotReady,
                  {}},
        ChainCase{"InterstitialChosenDisplayFails",
                  &A::ShowInterstitialThanVideoNetAd,
                  displayFails("interstitial", brokenShow),
                  {},
                  {"display show interstitial curbside-interstitial"}},
        ChainCase{"VideoFirstPrefersVideo",
                  &A::ShowVideoNetThanInterstitialAd,
                  {},
                  {},
                  {"video show video"}},
        ChainCase{"VideoFirstFallsBackToDisplay",
                  &A::ShowVideoNetThanInterstitialAd,
                  {},
                  interstitialNotReady,
                  {"display show interstitial curbside-interstitial"}},
        ChainCase{"VideoFirstNeitherReady",
                  &A::ShowVideoNetThanInterstitialAd,
                  displayFails("interstitial", noFill),
                  interstitialNotReady,
                  {}},
        ChainCase{"VideoFirstChosenVideoFails",
                  &A::ShowVideoNetThanInterstitialAd,
                  videoFails("video", brokenShow),
                  {},
                  {"video show video"},
                  "OnVideoNetShowFailure: [ShowFailed]: player crashed"}),
    [](const auto& info) { return std::string(info.param.name); });

using ChainFlagTest = AdFixture;

// Pins down when the flags change: at the call itself for the network just chosen, then again once
// its show starts.
TEST_F(ChainFlagTest, ChoosingTheVideoNetworkClearsItsFlagUntilAShowStarts) {
  AllAdsSettings& ads = readyManager();
  ads.ShowVideoNetThanInterstitialAd();
  // Checked before any frame runs, so the chain itself must have cleared the flag. The rewarded
  // flag belongs to the other placement and stays set.
  EXPECT_FALSE(ads.interstitialVideoNetBool);
  EXPECT_TRUE(ads.rewardedVideoNetBool);
  seconds(0.1);  // the show starts: both flags again, though nothing was reloaded
  EXPECT_TRUE(ads.interstitialVideoNetBool);
  EXPECT_TRUE(ads.rewardedVideoNetBool);
}

// One outcome of a rewarded show: which network plays it, what the player does, and whether the
// reward is paid.
struct PayCase {
  const char* name;
  bool viaVideo;
  PlayerAction action;
  bool pays;
};

class RewardedPayTest : public AdFixture, public ::testing::WithParamInterface<PayCase> {};

TEST_P(RewardedPayTest, PaysOnlyWhenWatched) {
  const PayCase& c = GetParam();
  // Both networks get the same action, so the outcome does not depend on which one the chain
  // picks.
  display->setPlayerAction(c.action);
  video->setPlayerAction(c.action);
  AllAdsSettings& ads = readyManager();
  // Clearing the flag makes the chain fall back to the display network, as in the
  // RewardedFallsBackToDisplay row.
  if (!c.viaVideo) ads.rewardedVideoNetBool = false;
  // A set purpose flag stands for a reward still owed. Paying resets it to 0, so its value after
  // the show tells whether the reward was paid.
  prefs().SetInt("respawn", 1);
  ads.ShowVideoNetThanDisplayRewardedVideo();
  seconds(1);
  EXPECT_EQ(prefs().GetInt("respawn"), c.pays ? 0 : 1) << "the flag stays set when unpaid";
}

// Every player action on both networks; only Watch pays, on either of them.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardedPayTest,
    ::testing::Values(PayCase{"VideoWatched", true, PlayerAction::Watch, true},
                      PayCase{"VideoSkipped", true, PlayerAction::Skip, false},
                      PayCase{"VideoClosed", true, PlayerAction::Close, false},
                      PayCase{"DisplayWatched", false, PlayerAction::Watch, true},
                      PayCase{"DisplaySkipped", false, PlayerAction::Skip, false},
                      PayCase{"DisplayClosed", false, PlayerAction::Close, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Shows three display ads one after another and counts the load and destroy lines that each leaves
// in the trace.
TEST_F(ChainFlagTest, ClosedFullScreenAdsAreRequestedAgainExceptTheSplash) {
  AllAdsSettings& ads = readyManager();
  ads.ShowSplashInterstitialAd();
  // A second after each show lets the ad close and any new request arrive before the next one is
  // shown.
  seconds(1);
  ads.ShowInterstitialAd2();
  seconds(1);
  // Without this the chain would pick the video network, and the display rewarded ad would never
  // be shown or reloaded.
  ads.rewardedVideoNetBool = false;
  ads.ShowVideoNetThanDisplayRewardedVideo();
  seconds(1);
  auto count = [&](const char* line) {
    // Counts over the whole trace, start-up included, so a count of 1 is the first load alone and
    // 2 is that load plus one request after closing.
    return std::count(trace.begin(), trace.end(), TraceEntry{"ad", line});
  };
  EXPECT_EQ(count("display load splash curbside-splash-interstitial"), 1);
  EXPECT_EQ(count("display load interstitial curbside-interstitial"), 2);
  EXPECT_EQ(count("display destroy interstitial curbside-interstitial"), 1);
  EXPECT_EQ(count("display load rewarded curbside-rewarded"), 2);
  EXPECT_EQ(count("display destroy rewarded curbside-rewarded"), 0)
      << "a rewarded ad is dropped, not destroyed";
  // The repeated requests must also have been filled, leaving both ads ready for another show.
  EXPECT_TRUE(ads.interstitial->isLoaded());
  EXPECT_TRUE(ads.rewardedAd->isLoaded());
}

}  // namespace
}  // namespace curbside::testing
