/*
 * The delayed call queued by start ends here, in a switch by list position.
 */
#include "menus/load_menu.h"

#include "engine/engine.h"

namespace curbside {

void LoadMenu::LoadingMenu() { engine().loadScene(1); }

}  // namespace curbside
