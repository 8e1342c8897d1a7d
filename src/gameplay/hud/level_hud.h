// LevelHud: the widgets of a level's screen (the driving HUD, the coin and clock texts on
// every panel, the fuel gauge, the in-level panels) and the updates of their texts. It
// holds no game state: the level session hands it the numbers to show.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/widgets.h"
#include "gameplay/hud/count_up.h"
#include "gameplay/session/finish_result.h"

namespace curbside {

struct LevelHud {
  Ref<GameObject> pausePanel, settingPanel, loadingPanel;
  Ref<GameObject> gamePlayUI;
  Ref<GameObject> controllerbtnsObj;
  Ref<GameObject> fadeoutObject;
  std::vector<Ref<GameObject>> counterTexts;
  Ref<Text> coinsText, levelNo;
  Ref<Text> minutestxt, secondstext;
  Ref<Text> racetext, rewardtext, totalrewardtext;
  Ref<Text> Lvlfailracetext, lvlfailrewardtext, lvlfailtotalrewardtext;
  Ref<Text> lvelcompleteupdatecoins, lvelfailupdatecoins, levelPausecoins;
  Ref<Slider> volumeSlider, sfxSlider;
  Ref<Slider> fuelSlider;
  Ref<GameObject> lowFueltext;
  std::vector<Ref<Image>> controllerbtns;
  Ref<GameObject> LevelComplete;
  /// On the complete panel: a finish's stars, its time, the level's best, the coins taken.
  std::vector<Ref<Image>> starImages;
  Ref<Text> timeUsedText, bestTimeText, coinsCollectedText;
  Ref<CountUp> timeUsedCount, coinsCollectedCount;  ///< their tallies, when the panel has them
  Ref<GameObject> levelFailPanel, RespawnPanel;
  Ref<Text> failReasonText;  ///< on the failed panel: why the attempt failed
  Ref<GameObject> outofTime;
  Ref<GameObject> WinParticle;
  Ref<GameObject> checkPointText, CheckPointUI, fuelPointUI;
  Ref<GameObject> shootingInstruction, shootingBtn;

  /// The balance and this attempt's coins on every panel, with the clock as it stands.
  void showCoins(int balance, int attempt);
  /// The balance on the complete and fail panels only.
  void showBalance(int balance);
  /// The clock as it stands, onto the complete and fail panels.
  void stopClock();
  /// A finish on the complete panel: its stars in full and the rest faded, its figures.
  void showFinish(const FinishResult& result, int coinsCollected);
  /// The low-fuel warning from the gauge: shown when the tank runs low, gone again once it
  /// is as good as empty.
  void showFuelWarning();
  /// The gauge spans the driving car's tank, so a full tank reads as a full bar.
  void spanFuelGauge(float max, float amount);

 private:
  std::string clockText() const;
};

}  // namespace curbside
