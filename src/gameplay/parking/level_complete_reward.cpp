#include "gameplay/parking/level_complete_reward.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "base/log.h"
#include "engine/engine.h"
#include "engine/ui/refs.h"
#include "gameplay/parking/player_controller.h"
#include "storage/pref_keys.h"
#include "storage/stored_numbers.h"

namespace curbside {

namespace {
constexpr double kBeforeCount = 2;
constexpr double kOneFrame = 1e-7;  // any wait this short resumes on the next frame
constexpr int kTraining = 1, kCareer = 2, kTimeTrial = 3;
}  // namespace

void LevelCompleteReward::onEnable() {
  random_.seed(static_cast<unsigned>(randomSeed));
  trainingCoins = payAt(trainingModeCoins, "trainingModeCoins", keys::kCurrentLevelTrainingMode);
  CarrierCoins = payAt(CarrierModeCoins, "CarrierModeCoins", keys::kCurrentLevelCarrierMode);
  timeTrailCoins = payAt(TimeTrailModeCoins, "TimeTrailModeCoins", keys::kCurrentLevelTimeTrail);
  previousCoins = engine().prefs().GetInt(keys::kTotalCash);
  setText(previousCoinsText, std::to_string(previousCoins));
  startRoutine(countUp());
}

int LevelCompleteReward::payAt(const std::vector<int>& list, const char* listName,
                               const char* key) const {
  const int level = engine().prefs().GetInt(key);
  if (level >= 0 && level < static_cast<int>(list.size())) return list[level];
  logWarning(fmt::format("LevelCompleteReward: {} has no pay for \"{}\" {}; counting 0", listName,
                         key, level));
  return 0;
}

// The engine's 32-bit draw scaled to 1..4 by multiplying, not std::uniform_int_distribution:
// each standard library maps the draw its own way, and a seed must count the same everywhere.
int LevelCompleteReward::step() {
  return 1 + static_cast<int>((std::uint64_t{random_()} * 4) >> 32);
}

bool LevelCompleteReward::stepWithin(int target) {
  // Counted wide: a balance near the int maximum must end its count, not wrap.
  const std::int64_t next = std::int64_t{counter} + step();
  counter = static_cast<int>(std::min<std::int64_t>(next, std::numeric_limits<int>::max()));
  return next <= target;
}

Routine LevelCompleteReward::countUp() {
  co_await waitSeconds(kBeforeCount);
  int pay = 0;
  double pause = 1;
  switch (engine().prefs().GetInt(keys::kMode)) {
    case kTraining:
      pay = trainingCoins;
      pause = 2;
      break;
    case kCareer:
      pay = CarrierCoins;
      break;
    case kTimeTrial:
      pay = timeTrailCoins;
      break;
    default:
      stopAllRoutines();
      co_return;  // no mode: only the old balance is shown
  }
  tottalCoins = saturatingAdd(previousCoins, pay);
  AudioSource* coin = coinAudioSource.get();
  if (coin) {
    coin->setEnabled(true);
    coin->play();
  }

  for (counter = 0; counter <= pay;) {
    setText(earndCoins, std::to_string(counter));
    co_await waitSeconds(kOneFrame);
    if (!stepWithin(pay)) break;
  }
  setText(earndCoins, std::to_string(pay));

  for (counter = previousCoins; counter <= tottalCoins;) {
    setText(totalCoinsText, std::to_string(counter));
    co_await waitSeconds(kOneFrame);
    if (!stepWithin(tottalCoins)) break;
  }
  setText(totalCoinsText, std::to_string(tottalCoins));
  if ((coin = coinAudioSource.get())) coin->stop();

  co_await waitSeconds(pause);
  PlayerController* mission = engine().findObjectOfType<PlayerController>();
  if (!mission) {
    // Without the mission to complete, the balance stays as it was.
    logWarning("LevelCompleteReward: no PlayerController in the scene to complete the level");
    co_return;
  }
  mission->WaitForLevelComplete();
  // The pay goes onto the balance stored now, so coins earned while the panel counted (a
  // coin taken, a rewarded ad) are kept; the total shown is the one counted.
  Prefs& p = engine().prefs();
  p.SetInt(keys::kTotalCash, saturatingAdd(p.GetInt(keys::kTotalCash), pay));
  stopAllRoutines();
}

void LevelCompleteReward::reflect(Reflector& r) {
  r.field("trainingModeCoins", trainingModeCoins);
  r.field("CarrierModeCoins", CarrierModeCoins);
  r.field("TimeTrailModeCoins", TimeTrailModeCoins);
  r.field("earndCoins", earndCoins);
  r.field("totalCoinsText", totalCoinsText);
  r.field("previousCoinsText", previousCoinsText);
  r.field("coinAudioSource", coinAudioSource);
  r.field("randomSeed", randomSeed);
  r.field("trainingCoins", trainingCoins);
  r.field("CarrierCoins", CarrierCoins);
  r.field("timeTrailCoins", timeTrailCoins);
  r.field("previousCoins", previousCoins);
  r.field("tottalCoins", tottalCoins);
  r.field("counter", counter);
}

}  // namespace curbside
