// Runner commands of the ads area: what the simulated ad networks, their player and the
// analytics service do. All are set-up commands: given before `launch` they wait for the
// launch (and are made again on every restart); given later they also act at once.
//
//   adnet NETWORK KIND fill on|off          KIND: an ad kind (display), `placement ID`
//   adnet NETWORK KIND latency MS                 (video), or `all`
//   adnet NETWORK KIND fail-load "MESSAGE"  an empty message stops the failures
//   adnet NETWORK KIND fail-show "MESSAGE"
//   adnet NETWORK init ok|fail
//   adnet player watch|skip|close
//   analytics deps STATUS                   a status name or number
//   analytics send-fails on|off
#include <fmt/format.h>

#include <memory>

#include "app/runner.h"
#include "engine/engine.h"
#include "services/services.h"
#include "services/sim/analytics_sim.h"
#include "services/sim/display_network_sim.h"
#include "services/sim/video_network_sim.h"

namespace curbside {

namespace {

using Change = std::function<void(Engine&)>;

/// The changes made so far in this run, made again on each launch.
struct AdSimSetup {
  std::vector<Change> changes;
};

void apply(RunnerContext& ctx, Change change) {
  if (ctx.launched()) change(ctx.engine());
  ctx.state<AdSimSetup>().changes.push_back(std::move(change));
}

DisplayNetworkSim* displaySim(Engine& e) {
  return dynamic_cast<DisplayNetworkSim*>(services(e).displayAds.get());
}
VideoNetworkSim* videoSim(Engine& e) {
  return dynamic_cast<VideoNetworkSim*>(services(e).videoAds.get());
}
AnalyticsSim* analyticsSim(Engine& e) {
  return dynamic_cast<AnalyticsSim*>(services(e).analytics.get());
}

bool onOff(RunnerContext& ctx, const std::string& word) {
  if (word == "on") return true;
  if (word == "off") return false;
  ctx.scriptError(fmt::format("'{}' is not on or off", word));
}

constexpr const char* kAdnetUsage =
    "adnet display|video KIND fill on|off | latency MS | fail-load \"MESSAGE\" | "
    "fail-show \"MESSAGE\"; adnet display|video init ok|fail; adnet player watch|skip|close";

/// `adnet NETWORK KIND VERB VALUE`: one behaviour change under KIND's key.
Change behaviourChange(RunnerContext& ctx, bool display, const std::string& key,
                       const std::string& verb, const std::string& value) {
  std::function<void(AdBehaviour&)> edit;
  if (verb == "fill") {
    bool on = onOff(ctx, value);
    edit = [on](AdBehaviour& b) { b.fill = on; };
  } else if (verb == "latency") {
    double ms = ctx.parseNumber(value);
    if (ms < 0) ctx.scriptError("a latency cannot be negative");
    ctx.requireRange(value, ms, ranges::kLatencyMs);
    edit = [ms](AdBehaviour& b) { b.latency = ms / 1000; };
  } else if (verb == "fail-load") {
    edit = [value](AdBehaviour& b) { b.failLoad = value; };
  } else if (verb == "fail-show") {
    edit = [value](AdBehaviour& b) { b.failShow = value; };
  } else {
    ctx.scriptError(fmt::format("unknown adnet setting '{}': {}", verb, kAdnetUsage));
  }
  return [display, key, edit](Engine& e) {
    if (display) {
      if (auto* d = displaySim(e)) d->behaviour().change(key, edit);
    } else if (auto* v = videoSim(e)) {
      v->behaviour().change(key, edit);
    }
  };
}

void adnet(RunnerContext& ctx, const std::vector<std::string>& args) {
  ctx.requireArgs(args, 2, 5, kAdnetUsage);
  if (args[0] == "player") {
    ctx.requireArgs(args, 2, 2, "adnet player watch|skip|close");
    PlayerAction action;
    if (!parsePlayerAction(args[1], action))
      ctx.scriptError(fmt::format("'{}' is not watch, skip or close", args[1]));
    return apply(ctx, [action](Engine& e) {
      if (auto* d = displaySim(e)) d->setPlayerAction(action);
      if (auto* v = videoSim(e)) v->setPlayerAction(action);
    });
  }
  const bool display = args[0] == "display";
  if (!display && args[0] != "video")
    ctx.scriptError(fmt::format("'{}' is not display, video or player", args[0]));

  if (args[1] == "init") {
    ctx.requireArgs(args, 3, 3, "adnet NETWORK init ok|fail");
    if (args[2] != "ok" && args[2] != "fail")
      ctx.scriptError(fmt::format("'{}' is not ok or fail", args[2]));
    const bool ok = args[2] == "ok";
    return apply(ctx, [display, ok](Engine& e) {
      if (display) {
        if (auto* d = displaySim(e)) d->setInitOk(ok);
      } else if (auto* v = videoSim(e)) {
        v->setInitOk(ok);
      }
    });
  }

  // KIND: `placement ID` on the video network, an ad kind on the display network, or all.
  size_t verbAt = 2;
  std::string key = args[1];
  if (args[1] == "placement") {
    if (display) ctx.scriptError("placements belong to the video network");
    ctx.requireArgs(args, 5, 5, "adnet video placement ID VERB VALUE");
    key = args[2];
    verbAt = 3;
  } else if (key != "all") {
    AdKind kind;
    if (!display)
      ctx.scriptError(fmt::format("video ads are named by `placement ID` or `all`, not '{}'", key));
    if (!parseAdKind(key, kind))
      ctx.scriptError(
          fmt::format("'{}' is not banner, rect, interstitial, splash, rewarded or all", key));
  }
  ctx.requireArgs(args, verbAt + 2, verbAt + 2, kAdnetUsage);
  apply(ctx, behaviourChange(ctx, display, key, args[verbAt], args[verbAt + 1]));
}

void analytics(RunnerContext& ctx, const std::vector<std::string>& args) {
  ctx.requireArgs(args, 2, 2, "analytics deps STATUS | analytics send-fails on|off");
  if (args[0] == "deps") {
    DependencyStatus status;
    if (!parseDependencyStatus(args[1], status))
      ctx.scriptError(
          fmt::format("'{}' is not a dependency status (Available, "
                      "UnavailableDisabled, ... UnavailableOther, or 0 to 7)",
                      args[1]));
    return apply(ctx, [status](Engine& e) {
      if (auto* a = analyticsSim(e)) a->setDependencyStatus(status);
    });
  }
  if (args[0] == "send-fails") {
    bool fails = onOff(ctx, args[1]);
    return apply(ctx, [fails](Engine& e) {
      if (auto* a = analyticsSim(e)) a->setSendFails(fails);
    });
  }
  ctx.scriptError(fmt::format("unknown analytics setting '{}'", args[0]));
}

}  // namespace

void registerAdsRunnerCommands() {
  registerRunnerCommand("adnet", adnet, true);
  registerRunnerCommand("analytics", analytics, true);
  registerLaunchHook([](RunnerContext& ctx, Engine& engine) {
    for (auto& change : ctx.state<AdSimSetup>().changes) change(engine);
  });
}

}  // namespace curbside
