// The game's numbers: prices, amounts, durations and rewards. content/settings.json sets
// them ("numbers"), the content loader checks each one's range; the values here are the
// game's own, used for a number the file leaves out.
#pragma once

#include <vector>

namespace curbside {

struct GameNumbers {
  int refuelPrice = 5000;        ///< coins for a refill on the refuel panel
  float refuelFill = 60;         ///< the tank after any refill: coins, an ad or a fuel can
  int respawnPrice = 5000;       ///< coins to drive on after a crash
  int extraTimePrice = 5000;     ///< coins for extra time on the level clock
  float extraTimeSeconds = 120;  ///< what extra time adds, bought or from an ad
  int levelAdCoins = 1000;       ///< a rewarded ad on a level's complete or fail panel
  int menuAdCoins = 1000;        ///< a rewarded ad in the main menu
  int garageAdCoins = 500;       ///< a rewarded ad in the garage
  int coinValue = 500;           ///< one coin picked up on the track
  int lastLevel = 39;            ///< index of the last level: "next" after it leads home
  // What each parking level of each play mode pays; the first training level is practice.
  std::vector<int> trainingPay{0, 20, 30, 40, 60};
  std::vector<int> careerPay{50, 80};
  std::vector<int> timeTrialPay{70};
};

}  // namespace curbside
