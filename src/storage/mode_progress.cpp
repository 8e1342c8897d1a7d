/*
 * Keeps no state of its own: each answer about modes and missions is worked out from entries in
 * Prefs. Queries and writers build their keys with the same helpers, so both sides agree on
 * spelling. chooseMission stores the mode that currentMission later uses to pick a level key,
 * until leaveMissions clears it. recordMissionDone finishes by calling openEarnedModes, so
 * completing a mission can open a mode.
 */
#include "storage/mode_progress.h"

#include <algorithm>

#include "storage/pref_keys.h"

namespace curbside::modes {

namespace {
const char* openKey(int mode) {
  return mode == kCareer      ? keys::kCarriermMode
         : mode == kTimeTrial ? keys::kTimeTraimMode
                              : nullptr;
}
std::string indexed(int mode, const char* what, int index) {
  return "M" + std::to_string(mode) + what + std::to_string(index);
}
}  // namespace

bool isMode(int mode) { return mode >= kTraining && mode <= kTimeTrial; }

const char* layoutKey(int mode) {
  static const char* const k[] = {keys::kM1LevelNbr, keys::kM2LevelNbr, keys::kM3LevelNbr};
  // Modes run from 1 to 3 without gaps, so mode 3 reads k[2]; the check keeps other values outside
  // the array.
  return isMode(mode) ? k[mode - 1] : nullptr;
}

const char* levelKey(int mode) {
  static const char* const k[] = {keys::kCurrentLevelTrainingMode, keys::kCurrentLevelCarrierMode,
                                  keys::kCurrentLevelTimeTrail};
  return isMode(mode) ? k[mode - 1] : nullptr;
}

std::string unlockKey(int mode) { return "M" + std::to_string(mode) + "Unlock"; }
std::string doneKey(int mode, int index) { return indexed(mode, "Done", index); }
std::string bestKey(int mode, int index) { return indexed(mode, "Best", index); }

bool isModeOpen(const Prefs& p, int mode) {
  if (mode == kTraining) return true;
  const char* key = openKey(mode);
  // Unknown modes have a null key, which must not reach GetInt as a string_view.
  return key && p.GetInt(key) == 1;
}

bool openEarnedModes(Prefs& p) {
  bool opened = false;
  auto open = [&](int mode) {
    if (isModeOpen(p, mode)) return;
    p.SetInt(openKey(mode), 1);
    opened = true;
  };
  bool levelsDone = true;
  for (int i = 0; i < kLevelsBeforeCareer; ++i)
    levelsDone = levelsDone && p.GetInt(keys::completedLevelKey(i)) == 1;
  if (levelsDone) open(kCareer);
  if (isMissionDone(p, kCareer, 0)) open(kTimeTrial);
  return opened;
}

const char* howToOpen(int mode) {
  return mode == kCareer ? "FINISH LEVELS 1-5" : mode == kTimeTrial ? "FINISH CAREER 1" : "";
}

bool isMissionOpen(const Prefs& p, int mode, int index) {
  // A missing unlock entry reads as 0, so mission 0 is open from the start.
  return isMode(mode) && index >= 0 && index <= p.GetInt(unlockKey(mode));
}

bool isMissionDone(const Prefs& p, int mode, int index) {
  return isMode(mode) && p.GetInt(doneKey(mode, index)) == 1;
}

std::optional<float> bestTime(const Prefs& p, int mode, int index) {
  // The default of -1 fails the test below, so a missing time and a stored zero both give no best.
  const float t = p.GetFloat(bestKey(mode, index), -1);
  return t > 0 ? std::optional<float>(t) : std::nullopt;
}

void chooseMission(Prefs& p, int mode, int index) {
  if (!isMode(mode)) return;
  p.SetInt(keys::kMode, mode);
  p.SetInt(layoutKey(mode), index);
  p.SetInt(levelKey(mode), index);
}

int currentMission(const Prefs& p) {
  const int mode = p.GetInt(keys::kMode);
  return isMode(mode) ? p.GetInt(levelKey(mode)) : 0;
}

void recordMissionDone(Prefs& p, int mode, int index, int count, float seconds) {
  if (!isMode(mode) || index < 0 || index >= count) return;
  if (!isMissionDone(p, mode, index)) p.SetInt(doneKey(mode, index), 1);
  // Stops at the last mission: with count 5, index 1 gives 2 and index 4 stays 4. Replaying an
  // early mission never lowers the stored unlock.
  const int next = std::min(index + 1, count - 1);
  if (p.GetInt(unlockKey(mode)) < next) p.SetInt(unlockKey(mode), next);
  if (mode == kTimeTrial && seconds > 0) {
    const std::optional<float> best = bestTime(p, mode, index);
    if (!best || seconds < *best) p.SetFloat(bestKey(mode, index), seconds);
  }
  // Must follow the done flag above, which openEarnedModes reads for career mission 0.
  openEarnedModes(p);
}

void leaveMissions(Prefs& p) {
  if (p.GetInt(keys::kMode) != 0) p.SetInt(keys::kMode, 0);
}

}  // namespace curbside::modes
