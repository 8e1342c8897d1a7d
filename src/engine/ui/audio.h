// Audio sources and the listener. The window synthesizes the sound named by `clip`;
// the runner traces every start and stop of playback.
#pragma once

#include <string>

#include "engine/component.h"

namespace curbside {

class AudioSource : public Component {
  CURBSIDE_COMPONENT(AudioSource)
 public:
  /// Names a sound the front end synthesizes: "beep", "go", "engine", "coin", "click",
  /// "music0".."music3", "win", "fail", "crash".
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

class AudioListener : public Component {
  CURBSIDE_COMPONENT(AudioListener)
};

}  // namespace curbside
