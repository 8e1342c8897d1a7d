/*
 * Counts the level's time down each frame and hands control to the session when it runs out.
 * onEnable loads the limit for the current level; update then runs until the car finishes or the
 * session pauses the game. At zero, outOfTime pauses through the session, which also stops update
 * from counting. Extra time, for coins or a video, is added to both time and bought, then counting
 * resumes.
 */
#include "gameplay/session/timer1.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/audio.h"
#include "engine/ui/refs.h"
#include "gameplay/session/ad_calls.h"
#include "gameplay/session/level_fail.h"
#include "gameplay/session/level_session.h"
#include "storage/pref_keys.h"

namespace curbside {

namespace {
// The warning shows from 10 seconds, exclusive, down to 2, inclusive: at 9.9 it is on, at 1.9 it
// is off again.
constexpr float kWarnBelow = 10, kWarnFrom = 2;
}  // namespace

void Timer1::onEnable() {
  isGameStarted = true;
  playerController = engine().findObjectOfType<LevelFail>();
  int level = engine().prefs().GetInt(keys::kCurrentLevel);
  int i = listIndex(level, trainigMode_Time.size(), "trainigMode_Time", keys::kCurrentLevel);
  // A level without an entry in the list gets a limit of 0, so its time is up on the first update
  // that counts.
  time = limit = i >= 0 ? trainigMode_Time[i] : 0;
  bought = 0;
  gameController = LevelSession::of(engine());
  isOutOftime = false;
}

void Timer1::update() {
  // A respawn replaces the car; follow the new one so its finish still stops the clock.
  if (!playerController) playerController = engine().findObjectOfType<LevelFail>();
  LevelFail* car = playerController.get();
  // A missing car does not stop the clock; only a car that has finished does.
  if (!isGameStarted || engine().timeScale() != 1.0f || (car && car->isComplete)) return;

  time -= engine().time().deltaTime;
  elapsed += engine().time().deltaTime;
  if (time > 0) {
    // Both parts round down: 75.5 seconds shows 01 and 15, and 0.4 shows 00 and 00 though time is
    // left. At or below 0 the texts keep their last value.
    setText(minutes, fmt::format("{:02d}", static_cast<int>(std::floor(time / 60))));
    setText(seconds, fmt::format("{:02d}", static_cast<int>(std::floor(std::fmod(time, 60.0f)))));
    isOutOftime = false;
  }
  setActive(outofTimeText, time >= kWarnFrom && time < kWarnBelow);
  // The flag opens the panel once per expiry; it is cleared above as soon as time is positive
  // again.
  if (time <= 0 && !isOutOftime) {
    outOfTime();
    hide(outofTimeText);
    isOutOftime = true;
  }
}

// With a limit of 60, 30 bought and 20 left, 70 seconds were used. The result never goes below 0.
float Timer1::timeUsed() const { return std::max(limit + bought - time, 0.0f); }

void Timer1::outOfTime() {
  if (LevelSession* session = gameController.get()) {
    session->shown().outOfTimeShown(true);
    session->setPause(LevelSession::Pause::OutOfTime);
  }
}

void Timer1::GetExtraTime_OnCoins() {
  LevelSession* session = LevelSession::of(engine());
  if (!session) return;
  session->setPause(LevelSession::Pause::Running);
  if (!session->spend(session->numbers.extraTimePrice)) {
    playSound(engine(), "NotEnoughCoinsSound");
    show(NotEnoughCoins);
  } else {
    playSound(engine(), "PurchaseSound");
    time += session->numbers.extraTimeSeconds;
    // bought must grow by the same amount as time, or timeUsed would jump: 60 used at zero stays
    // 60 after 30 are added to both.
    bought += session->numbers.extraTimeSeconds;
    hide(outofTimeText);
    hide(getextraobject);
  }
  hide(outofTimeText);
}

void Timer1::GetExtraTime_OnVideo_Call() {
  // Only the request is stored here, before the ad is asked for; the seconds are added in
  // GetExtraTime_OnVideo.
  engine().prefs().SetInt(keys::kTime, 1);
  withAds([](AllAdsSettings& ads) { ads.ShowVideoNetThanDisplayRewardedVideo(); });
}

void Timer1::GetExtraTime_OnVideo() {
  LevelSession* session = gameController.get();
  if (!session) return;
  time += session->numbers.extraTimeSeconds;
  bought += session->numbers.extraTimeSeconds;
  hide(outofTimeText);
  session->setPause(LevelSession::Pause::Running);
  // The time is back above 0: close the out-of-time panel too, or its ring would still
  // end the level the player just bought time for.
  session->shown().outOfTimeShown(false);
}

void Timer1::reflect(Reflector& r) {
  r.field("minutes", minutes);
  r.field("seconds", seconds);
  r.field("trainigMode_Time", trainigMode_Time);
  r.field("outofTimeText", outofTimeText);
  r.field("NotEnoughCoins", NotEnoughCoins);
  r.field("getextraobject", getextraobject);
  r.field("time", time);
  r.field("limit", limit);
  r.field("bought", bought);
  r.field("elapsed", elapsed);
  r.field("isGameStarted", isGameStarted);
  r.field("isOutOftime", isOutOftime);
  r.field("playerController", playerController);
  r.field("gameController", gameController);
  r.op("outOfTime", this, &Timer1::outOfTime);
  r.op("GetExtraTime_OnCoins", this, &Timer1::GetExtraTime_OnCoins);
  r.op("GetExtraTime_OnVideo_Call", this, &Timer1::GetExtraTime_OnVideo_Call);
  r.op("GetExtraTime_OnVideo", this, &Timer1::GetExtraTime_OnVideo);
}

}  // namespace curbside
