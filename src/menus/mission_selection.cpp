/*
 * Holds two pieces of state, the mode shown and the mission chosen, and redraws the whole grid
 * from them and the saved progress instead of patching single slots. ShowMode() sets the mode and
 * drops the choice, SetCurrentMission() sets the choice and records it, and PlayMission() needs
 * one before it starts the load. The load runs as a routine over several frames and is held back
 * until the loading picture is full.
 */
#include "menus/mission_selection.h"

#include <fmt/format.h>

#include "base/log.h"
#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "storage/mode_progress.h"

namespace curbside {

namespace {
constexpr const char* kModeTitles[] = {"TRAINING", "CAREER", "TIME TRIAL"};

void setActive(GameObject* o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

void MissionSelection::onEnable() { drawGrid(); }

void MissionSelection::ShowMode(int m) {
  // A refused mode leaves the grid, the mode and the choice as they were.
  if (!modes::isMode(m) || !modes::isModeOpen(prefs(), m)) {
    logWarning(fmt::format("mission screen: mode {} is not open", m));
    return;
  }
  mode = m;
  chosen = -1;
  drawGrid();
}

int MissionSelection::count() const {
  // Modes count from 1 and the list from 0, so mode 2 reads missionCounts[1]. A list too short for
  // the mode gives 0, which hides all slots.
  return modes::isMode(mode) && mode - 1 < static_cast<int>(missionCounts.size())
             ? missionCounts[mode - 1]
             : 0;
}

void MissionSelection::drawGrid() {
  if (Text* t = title.get()) t->text = modes::isMode(mode) ? kModeTitles[mode - 1] : "";
  const Prefs& p = prefs();
  for (int i = 0; i < static_cast<int>(Missions.size()); ++i) {
    GameObject* slot = Missions[i].get();
    if (!slot) continue;
    const bool shown = i < count();
    slot->setActive(shown);
    if (!shown) continue;
    const bool open = modes::isMissionOpen(p, mode, i);
    if (Button* b = slot->get<Button>()) b->interactable = open;
    setActive(slot->child(1), open && modes::isMissionDone(p, mode, i));
    if (GameObject* label = slot->child(2))
      if (Text* t = label->get<Text>()) t->text = fmt::format("MISSION {}", i + 1);
    setActive(slot->child(3), !open);
    setActive(slot->child(4), i == chosen);
    if (GameObject* best = slot->child(5)) {
      // Outside time trial the value stays empty, which hides child 5.
      const auto t = mode == modes::kTimeTrial ? modes::bestTime(p, mode, i) : std::nullopt;
      best->setActive(t.has_value());
      if (Text* text = best->get<Text>()) text->text = t ? fmt::format("BEST {:.1f} s", *t) : "";
    }
  }
  setActive(playButton.get(), chosen >= 0);
}

void MissionSelection::SetCurrentMission(int index) {
  if (index < 0 || index >= count() || !modes::isMissionOpen(prefs(), mode, index)) return;
  chosen = index;
  modes::chooseMission(prefs(), mode, index);
  drawGrid();
}

void MissionSelection::PlayMission() {
  // load_ is not cleared again in this class, so presses after the load has begun do nothing.
  if (chosen < 0 || load_) return;
  startRoutine(loadingRoutine());
  setActive(loadingBar.get(), true);
}

Routine MissionSelection::loadingRoutine() {
  co_await nextFrame();
  load_ = engine().loadSceneAsync(missionScene);
  // Keeps the new scene from replacing this one as soon as it is ready; the loop below lifts the
  // hold.
  load_->allowSceneActivation = false;
  while (!load_->isDone()) {
    // The bar decides, as on the level screen: the scene comes in once it is drawn full.
    Image* fill = loadingImg.get();
    if (load_->progress() >= 0.9f && fill && fill->fillAmount > 0.999f)
      load_->allowSceneActivation = true;
    co_await nextFrame();
  }
}

void MissionSelection::reflect(Reflector& r) {
  r.field("Missions", Missions);
  r.field("missionCounts", missionCounts);
  r.field("title", title);
  r.field("playButton", playButton);
  r.field("loadingBar", loadingBar);
  r.field("loadingImg", loadingImg);
  r.field("missionScene", missionScene);
  r.field("mode", mode);
  r.field("chosen", chosen);
  r.op("ShowMode", this, &MissionSelection::ShowMode);
  r.op("SetCurrentMission", this, &MissionSelection::SetCurrentMission);
  r.op("PlayMission", this, &MissionSelection::PlayMission);
}

}  // namespace curbside
