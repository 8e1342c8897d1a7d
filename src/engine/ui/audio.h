// Audio sources and the listener. The window plays the sound file named by `clip`
// (content/sounds/CLIP.wav); the runner traces every start and stop of playback.
#pragma once

#include <string>
#include <string_view>

#include "engine/component.h"

namespace curbside {

class AudioSource : public Component {
  CURBSIDE_COMPONENT(AudioSource)
 public:
  /// Names a sound file of content/sounds, e.g. "coin" or "music0"; "engine" is the car's
  /// two engine loops, pitched and cross-faded by the car.
  std::string clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = false;

  void play();
  void stop();
  bool isPlaying() const { return playing_; }
  void onEnable() override;
  void onDisable() override;
  void reflect(Reflector& r) override {
    r.field("volume", volume);
    r.field("clip", clip);
  }

 private:
  bool playing_ = false;
};

/// Plays the active audio source on the object named `name` (a level's event sounds: "CoinSound",
/// "CrashSound"...), from its start; nothing when there is none.
void playSound(Engine& engine, std::string_view name);

class AudioListener : public Component {
  CURBSIDE_COMPONENT(AudioListener)
};

}  // namespace curbside
