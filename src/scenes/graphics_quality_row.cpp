/*
 * Maps the stored quality number to a HIGH or LOW label; each click writes the opposite value,
 * then rebuilds the label from the store.
 */
#include "scenes/graphics_quality_row.h"

#include "scenes/menu_widgets.h"
#include "storage/pref_keys.h"

namespace curbside::menu {

namespace {
// With nothing stored the default 1 reads as high, and so does every other nonzero value.
bool high(const Prefs& prefs) { return prefs.GetInt(keys::kGraphicsQuality, 1) != 0; }
}  // namespace

std::string graphicsQualityLabel(const Prefs& prefs) {
  return high(prefs) ? "GRAPHICS: HIGH" : "GRAPHICS: LOW";
}

Button& graphicsQualityButton(Engine& e, GameObject* parent, std::string name, ScreenRect r) {
  Button& b = button(e, parent, std::move(name), r, graphicsQualityLabel(e.prefs()), {});
  b.onClick.push_back([&e, self = Ref<Button>(b)] {
    Prefs& prefs = e.prefs();
    prefs.SetInt(keys::kGraphicsQuality, high(prefs) ? 0 : 1);
    if (Button* button = self.get()) button->label = graphicsQualityLabel(prefs);
  });
  return b;
}

}  // namespace curbside::menu
