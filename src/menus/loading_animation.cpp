#include "menus/loading_animation.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/ui/widgets.h"

namespace curbside {

void LoadingAnimation::onEnable() {
  // A bar shown from a paused level must still fill.
  engine().setTimeScale(1);
  // Calls outlive a hidden object; one ticker per bar, however often it is shown.
  cancelInvoke("LoadNextScene");
  invokeRepeating("LoadNextScene", 0.001f, 0.001f);
}

void LoadingAnimation::LoadNextScene() {
  Image* bar = loadingBar.get();
  if (!bar || bar->fillAmount > 1.0f) return;
  bar->fillAmount = std::clamp(bar->fillAmount + 0.001f, 0.0f, 1.0f);
}

void LoadingAnimation::ShowText() {
  ++num;
  if (num > 100) return;
  if (Text* t = loadingText.get()) t->text = std::to_string(num) + "%";
}

void LoadingAnimation::reflect(Reflector& r) {
  r.field("loadingBar", loadingBar);
  r.field("loadingText", loadingText);
  r.field("num", num);
  r.op("LoadNextScene", this, &LoadingAnimation::LoadNextScene);
  r.op("ShowText", this, &LoadingAnimation::ShowText);
}

}  // namespace curbside
