/*
 * Picks the session's level and car roots that are switched off themselves and have no inactive
 * parent above them, so one under an inactive parent is left out.
 */
#include "render/level_in_sight.h"

#include "gameplay/session/level_session.h"

namespace curbside::render {

std::vector<GameObject*> levelOutOfPlay(const Engine& engine) {
  std::vector<GameObject*> out;
  const LevelSession* session = LevelSession::of(engine);
  if (!session) return out;
  for (GameObject* o : {session->NewLevel.get(), session->Newplayer.get()})
    if (o && !o->activeSelf() && (!o->parent() || o->parent()->activeInHierarchy()))
      out.push_back(o);
  return out;
}

}  // namespace curbside::render
