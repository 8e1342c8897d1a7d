// The play modes' stored progress: which modes are open, the mission chosen, the missions
// finished and open in each mode, and the best times of time trial.
//   mode 1 training   open at once
//   mode 2 career     opens once the first five driving levels are finished
//   mode 3 time trial opens once the career's first mission is finished
// Choosing a mission writes "Mode", the mode's layout key ("M1LevelNbr".."M3LevelNbr") and
// its level key ("CurrentLevel_TrainingMode", ...), all the mission's index.
#pragma once

#include <optional>
#include <string>

#include "storage/prefs.h"

namespace curbside::modes {

inline constexpr int kTraining = 1, kCareer = 2, kTimeTrial = 3;
/// Driving levels to finish (indices 0 to this minus 1) before the career opens.
inline constexpr int kLevelsBeforeCareer = 5;

bool isMode(int mode);
/// "M1LevelNbr", "M2LevelNbr", "M3LevelNbr".
const char* layoutKey(int mode);
/// "CurrentLevel_TrainingMode", "CurrentLevel_CarrierMode", "CurrentLevel_TimeTrail".
const char* levelKey(int mode);
/// "M<mode>Unlock": the highest open mission of the mode (0 when missing).
std::string unlockKey(int mode);
/// "M<mode>Done<index>": 1 once that mission has been finished.
std::string doneKey(int mode, int index);
/// "M<mode>Best<index>": the fastest finish of a time-trial mission, in seconds.
std::string bestKey(int mode, int index);

/// Writes the open-mode keys ("CarriermMode", "TimeTraimMode") = 1 for the modes the
/// player has earned and that are not open yet; only ever opens. True when one opened.
bool openEarnedModes(Prefs& p);
bool isModeOpen(const Prefs& p, int mode);
/// What opens a locked mode, for its button.
const char* howToOpen(int mode);

bool isMissionOpen(const Prefs& p, int mode, int index);
bool isMissionDone(const Prefs& p, int mode, int index);
std::optional<float> bestTime(const Prefs& p, int mode, int index);

/// The player picked mission `index` of `mode`: the keys the mission scene reads.
void chooseMission(Prefs& p, int mode, int index);
/// The mission being played: the stored mode's level key; 0 with no mode.
int currentMission(const Prefs& p);
/// Mission `index` of `mode` (one of `count`) was finished in `seconds`: marks it done,
/// opens the next one, keeps a better time in time trial and opens the modes now earned.
void recordMissionDone(Prefs& p, int mode, int index, int count, float seconds);
/// Leaving the mission scene: "Mode" back to 0, so the driving levels see no mode.
void leaveMissions(Prefs& p);

}  // namespace curbside::modes
