// What of a level the window keeps in sight while the level is out of play: a paused or
// ended level turns its level and car off (LevelSession::setLevelAndCarActive), yet the
// player should still see them, dimmed, behind the pause, settings and end panels.
#pragma once

#include <vector>

#include "engine/engine.h"

namespace curbside::render {

/// The level's and the car's roots while the session holds them out of play; empty otherwise.
std::vector<GameObject*> levelOutOfPlay(const Engine& engine);

/// Visits `root` and, depth first, its children that are active themselves, as if `root`
/// were active; stop by returning false.
template <class F>
bool visitAsActive(GameObject& root, F&& fn) {
  if (!fn(root)) return false;
  for (const auto& child : root.children())
    if (child->activeSelf() && !visitAsActive(*child, fn)) return false;
  return true;
}

}  // namespace curbside::render
