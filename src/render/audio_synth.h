// The game's sounds, synthesized in code (the game ships no sound files), and a mixer of the
// voices the audio sources ask for. Pure: no SDL; the audio device calls mix() on its thread.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string_view>
#include <vector>

namespace curbside::render {

enum class Clip {
  None,
  Beep,
  Go,
  Engine,
  Coin,
  Click,
  Music0,
  Music1,
  Music2,
  Music3,
  Win,
  Fail,
  Crash
};

/// The clip an AudioSource's clip name names; None for an unknown name.
Clip clipNamed(std::string_view name);
/// Seconds one pass of a clip lasts; 0 for the endless engine tone.
double clipSeconds(Clip clip);
/// A clip's sample `t` seconds into it, about −1..1 (the engine tone is made by the mixer).
float clipSample(Clip clip, double t);

/// One sound to play: a source's clip at its volume. A voice with a new `key`, or a new
/// `start` for its key, plays from the beginning.
struct VoiceSpec {
  uint64_t key = 0;
  Clip clip = Clip::None;
  float volume = 1;
  float pitch = 1;  ///< the engine tone's pitch, 1 at idle
  bool loop = false;
  uint32_t start = 0;
};

class Mixer {
 public:
  explicit Mixer(int sampleRate) : rate_(sampleRate) {}
  /// The voices to play from now on (main thread). Voices left out stop.
  void setVoices(std::vector<VoiceSpec> voices);
  /// Writes `frames` mono samples (the audio thread).
  void mix(float* out, int frames);

 private:
  struct Playing {
    uint32_t start = 0;
    double t = 0;       // seconds into the clip
    double phase = 0;   // the engine tone's oscillator, cycles
    float pitch = 1;    // the engine tone's pitch, glides towards the asked one
    bool done = false;  // a one-shot clip that has ended
  };
  float engineSample(Playing& p, float targetPitch);

  int rate_;
  std::mutex mutex_;
  std::vector<VoiceSpec> voices_;
  std::map<uint64_t, Playing> playing_;
};

}  // namespace curbside::render
