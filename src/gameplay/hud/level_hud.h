// LevelHud: the widgets of a level's screen (the driving HUD, the coin and clock texts on
// every panel, the fuel gauge, the in-level panels) and the updates of their texts. It
// holds no game state: the level session hands it the numbers to show.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/widgets.h"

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
  Ref<GameObject> levelFailPanel, RespawnPanel;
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
  /// The low-fuel warning from the gauge: shown when the tank runs low, gone again once it
  /// is as good as empty.
  void showFuelWarning();
  /// The gauge spans the driving car's tank, so a full tank reads as a full bar.
  void spanFuelGauge(float max, float amount);

 private:
  std::string clockText() const;
};

}  // namespace curbside
