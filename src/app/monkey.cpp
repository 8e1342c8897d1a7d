// The monkey: a seeded player that taps, holds, slides, drives, answers ads and restarts the
// game, with frames between its events and the standing rules checked after every frame.
#include "app/monkey.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <ostream>
#include <random>

#include "app/runner.h"
#include "engine/ui/widgets.h"
#include "scenes/content.h"
#include "services/services.h"
#include "services/sim/display_network_sim.h"
#include "services/sim/video_network_sim.h"
#include "vehicle/vehicle.h"

namespace curbside {

namespace {

/// FNV-1a, 64 bits: a short fingerprint of a whole run to compare two runs by.
class Fingerprint {
 public:
  void add(std::string_view s) {
    for (unsigned char c : s) value_ = (value_ ^ c) * 1099511628211ull;
    value_ = (value_ ^ '\n') * 1099511628211ull;
  }
  uint64_t value() const { return value_; }

 private:
  uint64_t value_ = 14695981039346656037ull;
};

enum class Act { Tap, TapNamed, Press, Release, Slide, Drive, Brake, Pedals, Ads, Wait, Restart };

// How often the player does each thing that can be done now, out of the sum of the weights
// of those that can. Taps lead: they are how a player gets anywhere.
struct ActWeight {
  Act act;
  int weight;
};
constexpr ActWeight kActs[] = {
    {Act::Tap, 40},   {Act::TapNamed, 15}, {Act::Press, 8},  {Act::Release, 5}, {Act::Slide, 5},
    {Act::Drive, 12}, {Act::Brake, 3},     {Act::Pedals, 2}, {Act::Ads, 3},     {Act::Wait, 8}};

// What a player goes for on purpose: the way into a level, and in it pause and resume, the
// ways out, the settings and the car reset. Named taps make those states common, not rare.
constexpr const char* kNamedButtons[] = {"AgreeButton", "PlayButton", "TrainingButton", "Pause",
                                         "Resume",      "Home",       "Replay",         "Next",
                                         "Settings",    "Close",      "ResetCar"};

// A button that ends the run is tapped as often as the others would make every run short.
constexpr const char* kQuitButton = "QuitButton";
constexpr int kQuitOdds = 4;  // a quit tap goes ahead one time in this many

constexpr PlayerAction kAdActions[] = {PlayerAction::Watch, PlayerAction::Skip,
                                       PlayerAction::Close};
constexpr const char* kAdActionNames[] = {"watch", "skip", "close"};

constexpr int kMaxFramesBetween = 20;
// Waits in a level are long enough for countdowns, time-outs and ring animations to run out;
// elsewhere only the start-up's timed loading needs them.
constexpr int kMaxWaitSecondsInLevel = 20;
constexpr int kMaxWaitSeconds = 8;

bool usable(const Component& c) { return c.isActiveAndEnabled(); }

constexpr float kOpaque = 0.5f;  // a panel at least this opaque takes the touches under it

// One event in this many is the player ending the game and starting it again: rare, and
// as rare wherever the player is.
constexpr uint64_t kRestartOdds = 250;

class Monkey {
 public:
  Monkey(const MonkeyOptions& options, std::ostream& out)
      : options_(options), out_(out), rng_(options.seed) {
    if (options_.game.fps <= 0) options_.game.fps = 60;
  }

  MonkeyResult run() {
    game_ = std::make_unique<Game>(
        options_.game,
        [this](std::string_view kind, std::string_view text) { onTrace(kind, text); });
    game_->onEngineCreated = [this](Engine& e) { handOver(e); };
    rules_.emplace(game_->store());
    try {
      game_->launch();
      check();
      for (int i = 1; i <= options_.events && result_.ok; ++i) {
        event_ = i;
        act();
        check();
        if (result_.ok) runFrames(1 + static_cast<int>(below(kMaxFramesBetween)));
      }
    } catch (const ContentError&) {
      throw;
    } catch (const DataDirError&) {
      throw;
    } catch (const std::exception& e) {
      breakRule(fmt::format("the game threw: {}", e.what()));
    }
    result_.events = event_;
    if (result_.ok) {
      game_->shutdown();
      rules_->afterShutdown(game_->lastRun()->handles().liveCount());
      check();
    }
    result_.lostWrites = game_->lostWrites();
    game_.reset();
    result_.hash = fingerprint_.value();
    return result_;
  }

 private:
  // ---------------------------------------------------------------- randomness
  uint64_t below(uint64_t n) { return n == 0 ? 0 : rng_() % n; }
  float unit() { return static_cast<float>(rng_() >> 40) / static_cast<float>(1ull << 24); }
  float between(float lo, float hi) { return lo + (hi - lo) * unit(); }
  template <class T>
  T* pick(const std::vector<T*>& from) {
    return from.empty() ? nullptr : from[below(from.size())];
  }

  // ---------------------------------------------------------------- the trace
  void onTrace(std::string_view kind, std::string_view text) {
    ++result_.traceLines;
    fingerprint_.add(fmt::format("{}: {}", kind, text));
    if (kind == "pref" && rules_) rules_->onWrite(text);
    if (kind == "scene") ++result_.sceneLoads[std::string(text)];
    if (options_.trace) print(kind, text);
  }

  void print(std::string_view kind, std::string_view text) {
    std::string line(text);
    for (size_t at = 0; (at = line.find('\n', at)) != std::string::npos; at += 2)
      line.replace(at, 1, "\\n");
    out_ << fmt::format("[{:07.3f}] {}: {}\n",
                        static_cast<double>(result_.frames) / options_.game.fps, kind, line);
    out_.flush();  // a killed run still shows every write it made
  }

  // ---------------------------------------------------------------- rules
  void check() {
    std::string broken = rules_->takeBroken();
    if (!broken.empty()) breakRule(std::move(broken));
  }

  void breakRule(std::string what) {
    if (!result_.ok) return;
    result_.ok = false;
    result_.event = event_;
    result_.eventText = eventText_;
    result_.broken = std::move(what);
  }

  // ---------------------------------------------------------------- the game
  Engine& engine() { return game_->engine(); }

  // What the player keeps doing across a restart: the hands on the wheel, the way they
  // answer ads. A launch puts the run-wide driving state back first, so it is set again.
  void handOver(Engine& e) {
    held_.clear();
    VehicleController::setOverrideInput(driving_ ? &drive_ : nullptr);
    applyAdAction(e);
  }

  void applyAdAction(Engine& e) {
    const PlayerAction action = kAdActions[adAction_];
    if (auto* d = dynamic_cast<DisplayNetworkSim*>(services(e).displayAds.get()))
      d->setPlayerAction(action);
    if (auto* v = dynamic_cast<VideoNetworkSim*>(services(e).videoAds.get()))
      v->setPlayerAction(action);
  }

  void restart() {
    game_->shutdown();
    rules_->afterShutdown(game_->lastRun()->handles().liveCount());
    check();
    game_->launch();
    ++result_.restarts;
  }

  void runFrames(int n) {
    const float dt = 1.0f / static_cast<float>(options_.game.fps);
    for (int i = 0; i < n && result_.ok; ++i) {
      ++result_.frames;
      engine().frame(dt);
      rules_->afterFrame(engine());
      check();
      if (result_.ok && engine().device().quitRequested) {
        restart();  // the player starts the game again
        return;
      }
    }
  }

  // ---------------------------------------------------------------- what can be touched
  /// The widgets a finger can reach: active, enabled, kept by `keep`, and not under a panel
  /// that covers the screen drawn after them (a loading screen takes every touch).
  template <class W, class Keep>
  std::vector<W*> widgets(Keep keep) {
    std::vector<W*> out;
    engine().forEachActive([&](GameObject& o) {
      if (coversScreen(o)) out.clear();
      for (const auto& c : o.components())
        if (auto* w = dynamic_cast<W*>(c.get()); w && usable(*w) && keep(*w)) out.push_back(w);
      return true;
    });
    return out;
  }

  static bool coversScreen(const GameObject& o) {
    const Panel* p = o.get<Panel>();
    if (!p || !usable(*p) || p->color.a < kOpaque) return false;
    for (const GameObject* g = &o; g; g = g->parent())
      if (const Widget* w = g->get<Widget>(); w && (w->rect.size.x != 0 || w->rect.size.y != 0))
        return false;
    return true;
  }

  std::vector<Button*> tappable() {
    return widgets<Button>([](Button& b) { return b.interactable && !b.onClick.empty(); });
  }
  std::vector<Button*> holdable() {
    return widgets<Button>(
        [](Button& b) { return b.interactable && !b.onDown.empty() && !b.held(); });
  }
  std::vector<Slider*> slidable() {
    return widgets<Slider>([](Slider& s) { return s.interactable; });
  }

  /// Names the event on the trace (and in the fingerprint) before it happens.
  void announce(std::string text) {
    eventText_ = std::move(text);
    fingerprint_.add(eventText_);
    if (options_.trace) print("monkey", fmt::format("{} {}", event_, eventText_));
  }

  void tap(Button* b) {
    if (!b) return announce("tap nothing");
    announce("tap " + b->gameObject().path());
    b->click();
  }

  // ---------------------------------------------------------------- one event
  bool possible(Act a) {
    switch (a) {
      case Act::Tap:
        return !tappable().empty();
      case Act::TapNamed:
        for (Button* b : tappable())
          for (const char* name : kNamedButtons)
            if (b->gameObject().name == name) return true;
        return false;
      case Act::Press:
        return !holdable().empty();
      case Act::Release:
        return !held_.empty();
      case Act::Slide:
        return !slidable().empty();
      case Act::Drive:
      case Act::Brake:
      case Act::Pedals:
        return engine().findWithTag("Player") != nullptr;
      case Act::Ads:
      case Act::Wait:
        return true;
      case Act::Restart:
        return false;  // drawn apart, see kRestartOdds
    }
    return false;
  }

  Act choose() {
    if (below(kRestartOdds) == 0) return Act::Restart;
    std::vector<ActWeight> now;
    int total = 0;
    for (const ActWeight& a : kActs)
      if (possible(a.act)) now.push_back(a), total += a.weight;
    int roll = static_cast<int>(below(static_cast<uint64_t>(total)));
    for (const ActWeight& a : now) {
      if (roll < a.weight) return a.act;
      roll -= a.weight;
    }
    return Act::Wait;
  }

  Button* pickTap(const std::vector<Button*>& from) {
    Button* b = pick(from);
    if (b && b->gameObject().name == kQuitButton && below(kQuitOdds) != 0) b = pick(from);
    return b;
  }

  void act() {
    const Act chosen = choose();
    switch (chosen) {
      case Act::Tap:
        return tap(pickTap(tappable()));
      case Act::TapNamed: {
        const std::string name = kNamedButtons[below(std::size(kNamedButtons))];
        std::vector<Button*> all = tappable(), named;
        for (Button* b : all)
          if (b->gameObject().name == name) named.push_back(b);
        return tap(named.empty() ? pickTap(all) : pick(named));
      }
      case Act::Press: {
        Button* b = pick(holdable());
        if (!b) return announce("press nothing");
        announce("press " + b->gameObject().path());
        held_.push_back(*b);
        b->press();
        return;
      }
      case Act::Release: {
        if (held_.empty()) return announce("release nothing");
        const size_t i = below(held_.size());
        Ref<Button> ref = held_[i];
        held_.erase(held_.begin() + static_cast<long>(i));
        Button* b = ref.get();
        if (!b) return announce("release a button that is gone");
        announce("release " + b->gameObject().path());
        b->release();
        return;
      }
      case Act::Slide: {
        Slider* s = pick(slidable());
        if (!s) return announce("slide nothing");
        const float v = between(s->minValue, s->maxValue);
        announce(fmt::format("slide {} {:.3f}", s->gameObject().path(), v));
        s->slide(v);
        return;
      }
      case Act::Drive:
        drive_ = {between(-1, 1), between(-1, 1), 0};
        driving_ = true;
        announce(fmt::format("drive {:.2f} {:.2f}", drive_.throttle, drive_.steer));
        VehicleController::setOverrideInput(&drive_);
        return;
      case Act::Brake:
        drive_ = {0, drive_.steer, 1};
        driving_ = true;
        announce("brake");
        VehicleController::setOverrideInput(&drive_);
        return;
      case Act::Pedals:
        driving_ = false;
        announce("hands back on the on-screen pedals");
        VehicleController::setOverrideInput(nullptr);
        return;
      case Act::Ads:
        adAction_ = below(std::size(kAdActions));
        announce(fmt::format("ads {}", kAdActionNames[adAction_]));
        applyAdAction(engine());
        return;
      case Act::Wait: {
        const bool inLevel = engine().findWithTag("Player") != nullptr;
        const int seconds =
            1 + static_cast<int>(below(inLevel ? kMaxWaitSecondsInLevel : kMaxWaitSeconds));
        announce(fmt::format("wait {}", seconds));
        runFrames(seconds * options_.game.fps);
        return;
      }
      case Act::Restart:
        announce("restart");
        restart();
        return;
    }
  }

  MonkeyOptions options_;
  std::ostream& out_;
  std::mt19937_64 rng_;
  std::unique_ptr<Game> game_;
  std::optional<MonkeyRules> rules_;
  DriverInput drive_;
  bool driving_ = false;
  size_t adAction_ = 0;
  std::vector<Ref<Button>> held_;
  int event_ = 0;
  std::string eventText_ = "launch";
  Fingerprint fingerprint_;
  MonkeyResult result_;
};

}  // namespace

MonkeyResult runMonkey(const MonkeyOptions& options, std::ostream& out) {
  return Monkey(options, out).run();
}

std::string monkeySummary(const MonkeyOptions& options, const MonkeyResult& result) {
  std::string scenes;
  for (const auto& [name, count] : result.sceneLoads)
    scenes += fmt::format("{}{} {}", scenes.empty() ? "" : ", ", name, count);
  // A run a broken rule stopped says how far it got.
  const std::string events = result.events < options.events
                                 ? fmt::format("{} of {}", result.events, options.events)
                                 : fmt::format("{}", result.events);
  return fmt::format(
      "monkey: seed {}, {} events, {} frames, {} restarts, scenes {{{}}}, {} trace lines, "
      "hash {:016x}",
      options.seed, events, result.frames, result.restarts, scenes, result.traceLines, result.hash);
}

void addMonkeyOptions(CLI::App& command, MonkeyOptions& options) {
  command.add_option("--seed", options.seed, "Seed of the player's choices")->capture_default_str();
  command.add_option("--events", options.events, "Number of player events")
      ->check(CLI::NonNegativeNumber)
      ->capture_default_str();
  command.add_flag("--trace", options.trace, "Print every trace line and event");
}

int runMonkeyCommand(const MonkeyOptions& options, std::ostream& out, std::ostream& err) {
  return reportRunErrors(out, err, [&] {
    const MonkeyResult result = runMonkey(options, out);
    out << monkeySummary(options, result) << '\n';
    out.flush();
    if (!result.ok) {
      err << fmt::format("monkey: seed {}, event {} ({}): {}\n", options.seed, result.event,
                         result.eventText, result.broken);
      return 1;
    }
    if (result.lostWrites == 0) return 0;
    err << fmt::format("monkey: seed {}: {} write{} to the data folder {} lost\n", options.seed,
                       result.lostWrites, result.lostWrites == 1 ? "" : "s",
                       result.lostWrites == 1 ? "was" : "were");
    return kLostWriteStatus;
  });
}

}  // namespace curbside
