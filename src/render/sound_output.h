// Sound through the SDL audio device: each frame the playing audio sources become mixer
// voices (clip, volume, loop), heard only while an enabled audio listener is active. An
// "engine" clip, and a running car without one, take their pitch from the car's speed.
// Without an audio device the game stays silent and plays on.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "render/audio_synth.h"

namespace curbside::render {

/// The voices the engine's audio sources ask for this frame. `restarted` names objects whose
/// source was played again since the last call (their voice starts over); `starts` keeps the
/// restart count per source between calls.
std::vector<VoiceSpec> collectVoices(const Engine& engine, const std::set<std::string>& restarted,
                                     std::map<uint64_t, uint32_t>& starts);

class SoundOutput {
 public:
  SoundOutput();
  ~SoundOutput();
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;

  bool hasDevice() const { return device_ != 0; }
  /// A trace line of kind "sound" ("play NAME" restarts that object's clip).
  void onSoundTrace(std::string_view text);
  /// Hands this frame's voices to the mixer.
  void update(const Engine& engine);
  /// A new engine: forget the old one's sources.
  void reset();

 private:
  static void callback(void* self, uint8_t* stream, int bytes);

  std::unique_ptr<Mixer> mixer_;
  uint32_t device_ = 0;
  std::set<std::string> restarted_;
  std::map<uint64_t, uint32_t> starts_;
};

}  // namespace curbside::render
