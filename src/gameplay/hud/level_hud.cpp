/*
 * Turns numbers handed in by the caller into texts, colours and visibility on the level's widgets.
 * The clock is not handed in: it is read back from the minutes and seconds texts, so those must be
 * current before showCoins or stopClock copies them to the other panels. The fuel warning likewise
 * reads the gauge's slider, not the car.
 */
#include "gameplay/hud/level_hud.h"

#include "engine/ui/refs.h"

namespace curbside {

namespace {
constexpr float kLowFuel = 15;
constexpr float kEmptyFuel = 2;
}  // namespace

std::string LevelHud::clockText() const { return textOf(minutestxt) + ":" + textOf(secondstext); }

void LevelHud::showCoins(int balance, int attempt) {
  const std::string total = std::to_string(balance);
  const std::string level = std::to_string(attempt);
  setText(coinsText, total);
  setText(totalrewardtext, "x " + total);
  setText(rewardtext, "x " + level);
  setText(racetext, clockText());
  setText(Lvlfailracetext, clockText());
  setText(lvlfailtotalrewardtext, "x " + total);
  setText(lvlfailrewardtext, "x " + level);
  setText(lvelfailupdatecoins, total);
  setText(lvelcompleteupdatecoins, total);
  setText(levelPausecoins, total);
}

void LevelHud::showBalance(int balance) {
  const std::string total = std::to_string(balance);
  setText(lvlfailtotalrewardtext, "x " + total);
  setText(totalrewardtext, "x " + total);
  setText(lvelfailupdatecoins, total);
  setText(lvelcompleteupdatecoins, total);
}

void LevelHud::stopClock() {
  setText(racetext, clockText());
  setText(Lvlfailracetext, clockText());
}

void LevelHud::showFinish(const FinishResult& result, int coinsCollected) {
  const Color earned{1, 0.85f, 0.2f, 1}, missed{1, 1, 1, 0.2f};
  // With 2 stars, images 0 and 1 turn gold and the others go faint; a null entry is skipped but
  // still uses up its index.
  for (size_t i = 0; i < starImages.size(); ++i)
    if (Image* star = starImages[i].get())
      star->color = static_cast<int>(i) < result.stars ? earned : missed;
  setText(timeUsedText, raceTimeText(result.timeUsed));
  setText(bestTimeText, raceTimeText(result.bestTime) + (result.newBest ? "  NEW BEST!" : ""));
  setText(coinsCollectedText, std::to_string(coinsCollected));
  if (CountUp* count = timeUsedCount.get()) count->run(result.timeUsed, raceTimeText);
  if (CountUp* count = coinsCollectedCount.get())
    count->run(static_cast<float>(coinsCollected),
               [](float n) { return std::to_string(static_cast<int>(n)); });
}

void LevelHud::showFuelWarning() {
  Slider* slider = fuelSlider.get();
  if (!slider) return;
  if (slider->value() < kLowFuel) show(lowFueltext);
  // This test has to come second, since below 2 the line above has just shown the warning. At 10
  // the warning ends up shown, at 1 hidden, and at 15 or more it is left as it was.
  if (slider->value() < kEmptyFuel) hide(lowFueltext);
}

void LevelHud::spanFuelGauge(float max, float amount) {
  if (Slider* gauge = fuelSlider.get()) {
    gauge->maxValue = max;
    gauge->setValue(amount);
  }
}

}  // namespace curbside
