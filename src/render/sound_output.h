// Sound through the SDL audio device: each frame the playing audio sources become mixer
// voices (their clip's file, volume, loop), heard only while an enabled audio listener is
// active. An "engine" clip, and a running car without one, become the two engine loops,
// pitched by the car's speed and cross-faded by its throttle.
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
#include "render/mixer.h"
#include "render/sound_bank.h"

namespace curbside::render {

inline constexpr int kSampleRate = 48000;

/// The voices the engine's audio sources ask for this frame, their sounds from `bank`.
/// `restarted` names objects whose source was played again since the last call (their
/// voice starts over); `starts` keeps the restart count per source between calls.
std::vector<VoiceSpec> collectVoices(const Engine& engine, SoundBank& bank,
                                     const std::set<std::string>& restarted,
                                     std::map<uint64_t, uint32_t>& starts);

/// What the window and an offline render share: the sources' trace lines and voices in,
/// mixed samples out.
class SoundFeed {
 public:
  /// `folder` holds the sound files, NAME.wav for clip NAME.
  explicit SoundFeed(std::string folder);
  /// A trace line of kind "sound" ("play NAME" restarts that object's clip).
  void onSoundTrace(std::string_view text);
  /// Hands this frame's voices to the mixer.
  void update(const Engine& engine);
  /// A new engine: forget the old one's sources.
  void reset();
  Mixer& mixer() { return mixer_; }

 private:
  SoundBank bank_;
  Mixer mixer_{kSampleRate};
  std::set<std::string> restarted_;
  std::map<uint64_t, uint32_t> starts_;
};

class SoundOutput {
 public:
  explicit SoundOutput(std::string folder);
  ~SoundOutput();
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;

  bool hasDevice() const { return device_ != 0; }
  void onSoundTrace(std::string_view text) { feed_.onSoundTrace(text); }
  void update(const Engine& engine) { feed_.update(engine); }
  void reset() { feed_.reset(); }

 private:
  static void callback(void* self, uint8_t* stream, int bytes);

  SoundFeed feed_;
  uint32_t device_ = 0;
};

}  // namespace curbside::render
