/*
 * Keeps each source's playing flag and emits a "sound" event when playback starts or stops.
 */
#include "engine/ui/audio.h"

#include "engine/engine.h"

namespace curbside {

void AudioSource::play() {
  // A disabled source, or one on an inactive object, cannot play.
  if (!isActiveAndEnabled()) return;
  // A source already playing emits "play" again.
  playing_ = true;
  engine().emit("sound", "play " + gameObject().name);
}

void AudioSource::stop() {
  if (!playing_) return;
  playing_ = false;
  engine().emit("sound", "stop " + gameObject().name);
}

void AudioSource::onEnable() {
  if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void playSound(Engine& engine, std::string_view name) {
  // Inactive sources of that name are passed over; the first active one plays.
  for (AudioSource* s : engine.findObjectsOfType<AudioSource>())
    if (s->gameObject().name == name && s->isActiveAndEnabled()) return s->play();
}

}  // namespace curbside
