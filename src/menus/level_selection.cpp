/*
 * Draws stored progress onto the level buttons, stores the level tapped and starts the gameplay
 * scene. start runs Unlock_Levels, which goes through the buttons and hands each one to showRecord
 * for its time and stars. selectlevel passes no level along, so SetCurrentLevel has to have stored
 * one before it.
 */
#include "menus/level_selection.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "gameplay/session/finish_result.h"
#include "storage/mode_progress.h"
#include "storage/pref_keys.h"

namespace curbside {

namespace {
void show(Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->setActive(on);
}
// Null outside the list, so tLevels_lock and glow may be shorter than Levels.
GameObject* at(std::vector<Ref<GameObject>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[i].get() : nullptr;
}
}  // namespace

void LevelSelection::start() { Unlock_Levels(); }

void LevelSelection::Unlock_Levels() {
  logInfo("456");
  for (int i = 0; i < static_cast<int>(Levels.size()); ++i) {
    GameObject* level = Levels[i].get();
    // An empty slot is passed over but keeps its index, so the levels after it keep their numbers.
    if (!level) continue;
    int unlocked = prefs().GetInt(keys::kUnlockLevel, 0);
    Button* button = level->get<Button>();
    ShineEffect* shine = level->get<ShineEffect>();
    GameObject* lock = at(tLevels_lock, i);
    // The stored value is the highest open index, not a count: 3 opens levels 0 to 3 and locks 4.
    // The default of 0 leaves the first level open.
    if (i > unlocked) {
      logInfo("123");
      if (button) button->interactable = false;
      if (lock) lock->setActive(true);
      if (shine) shine->setEnabled(false);
      // For good: a locked level never animates.
      if (TweenAnimation* tween = level->get<TweenAnimation>()) level->removeComponent(*tween);
    } else {
      logInfo("234");
      if (button) button->interactable = true;
      if (lock) lock->setActive(false);
      if (shine) shine->setEnabled(true);
      // The mark is only ever switched on here, never off.
      if (prefs().GetInt(keys::completedLevelKey(i)) == 1)
        if (GameObject* mark = level->child(1)) mark->setActive(true);
    }
    if (GameObject* labelObject = level->child(2))
      if (Text* label = labelObject->get<Text>()) label->text = fmt::format("LEVEL {}", i + 1);
    // Times and stars are stored by the number on the label, locks and completion by the index:
    // the first level is number 1 and index 0.
    showRecord(*level, i + 1);
  }
}

void LevelSelection::showRecord(GameObject& level, int number) {
  const float best = prefs().GetFloat(keys::bestTimeKey(number), 0);
  if (GameObject* time = level.findChild("BestTime"))
    if (Text* t = time->get<Text>()) t->text = best > 0 ? raceTimeText(best) : "";
  GameObject* row = level.findChild("Stars");
  if (!row) return;
  const int stars = prefs().GetInt(keys::starsKey(number));
  const Color earned{1, 0.85f, 0.2f, 1}, missed{1, 1, 1, 0.2f};
  // With 2 stars, children 0 and 1 are coloured as earned and child 2 is faint. Children without
  // an Image still take up a position.
  for (size_t k = 0; k < row->childCount(); ++k)
    if (Image* star = row->child(k)->get<Image>())
      star->color = static_cast<int>(k) < stars ? earned : missed;
}

void LevelSelection::SetCurrentLevel(int levelNo) {
  prefs().SetInt(keys::kCurrentLevel, levelNo);
  // A mission left without its panels (the game quit in it) leaves no mode to a level.
  modes::leaveMissions(prefs());
  // Every highlight goes off first, so that the one from an earlier tap does not stay lit.
  for (auto& g : glow) show(g, false);
  // Each level button passes its own index; anything else has no highlight to show.
  if (GameObject* g = at(glow, levelNo)) g->setActive(true);
  // Comes after the level has been stored, so going on from here has a level to load.
  show(seletbutton, true);
}

void LevelSelection::selectlevel() {
  startRoutine(loadingRoutine());
  show(loadingBar, true);
}

Routine LevelSelection::loadingRoutine() {
  // selectlevel starts this routine before it shows loadingBar; the wait lets the overlay switch
  // on before any loading begins.
  co_await nextFrame();
  LoadingBar();
  gameLoad_ = engine().loadSceneAsync("GamePlay");
  gameLoad_->allowSceneActivation = false;
  logInfo(fmt::format("Pro :{}", gameLoad_->progress()));
  while (!gameLoad_->isDone()) {
    if (gameLoad_->progress() >= 0.9f) {
      logInfo(fmt::format("{}", gameLoad_->progress()));
      // The bar, not the loader, decides: let the scene in only once it is drawn full.
      Image* fill = loadingImg.get();
      if (fill && fill->fillAmount > 0.999f) {
        logInfo(fmt::format("{}", fill->fillAmount));
        gameLoad_->allowSceneActivation = true;
      }
    }
    // Gives the frame back between two polls; without it the loop would spin inside a single
    // frame.
    co_await nextFrame();
  }
}

void LevelSelection::LoadingBar() { engine().loadScene("GamePlay"); }

// Picks the scene by its position in the list, so reordering that list changes where this leads.
void LevelSelection::loadlvl() { engine().loadScene(2); }

void LevelSelection::reflect(Reflector& r) {
  r.field("Levels", Levels);
  r.field("tLevels_lock", tLevels_lock);
  r.field("glow", glow);
  r.field("seletbutton", seletbutton);
  r.field("loadingBar", loadingBar);
  r.field("loadingImg", loadingImg);
  r.op("Unlock_Levels", this, &LevelSelection::Unlock_Levels);
  r.op("SetCurrentLevel", this, &LevelSelection::SetCurrentLevel);
  r.op("selectlevel", this, &LevelSelection::selectlevel);
  r.op("LoadingBar", this, &LevelSelection::LoadingBar);
  r.op("loadlvl", this, &LevelSelection::loadlvl);
}

}  // namespace curbside
