// Helpers for the editor-set references the level components hold. A missing optional
// object only skips the step that needs it, so every helper accepts an empty reference.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "engine/ui/audio.h"
#include "engine/ui/widgets.h"

namespace curbside {

inline void setActive(const Ref<GameObject>& o, bool active) {
  if (GameObject* p = o.get()) p->setActive(active);
}
inline void show(const Ref<GameObject>& o) { setActive(o, true); }
inline void hide(const Ref<GameObject>& o) { setActive(o, false); }

inline void setText(const Ref<Text>& t, std::string s) {
  if (Text* p = t.get()) p->text = std::move(s);
}
inline std::string textOf(const Ref<Text>& t) {
  Text* p = t.get();
  return p ? p->text : std::string();
}

/// Sets the volume of the audio source on `o` (the music object), if it has one.
inline void setAudioVolume(const Ref<GameObject>& o, float volume) {
  if (GameObject* p = o.get())
    if (auto* a = p->get<AudioSource>()) a->volume = volume;
}

/// The topmost ancestor of `o` (a car's root from any of its parts).
inline GameObject& rootOf(GameObject& o) {
  GameObject* r = &o;
  while (r->parent()) r = r->parent();
  return *r;
}

/// Turns a stored index into a position of a list of `count` entries. An index outside
/// the list (a hand-edited store) falls back to the nearest entry with a warning rather
/// than reading past the list; −1 when the list is empty.
int listIndex(int stored, size_t count, std::string_view list, std::string_view key);

}  // namespace curbside
