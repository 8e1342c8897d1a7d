// The mixer: plays the voices the audio sources ask for, several at once, from their sound
// files. Pure: no SDL; the audio device, or a test rendering offline, calls mix().
//
// Clean output whatever the voices do: every start, stop and loop seam is faded over a few
// ms, a pitch change glides, the mix passes a DC blocker and a limiter, and no NaN or
// infinity reaches the output.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "render/wav_file.h"

namespace curbside::render {

/// One sound to play. A voice with a new `key`, or a new `start` for its key, plays from the
/// beginning; a voice left out of the next setVoices() fades out.
struct VoiceSpec {
  uint64_t key = 0;
  std::shared_ptr<const SoundData> sound;
  float volume = 1;  ///< 0..1; a non-finite volume is silence
  float rate = 1;    ///< playback speed, 1 as written; changes glide
  bool loop = false;
  uint32_t start = 0;
};

class Mixer {
 public:
  static constexpr float kFadeSeconds = 0.005f;  // each start, stop and volume change
  static constexpr float kGlideSeconds = 0.04f;  // a rate change
  static constexpr float kCeiling = 0.89f;       // the limiter's, about −1 dBFS
  static constexpr float kMasterGain = 0.7f;

  explicit Mixer(int sampleRate);
  /// The voices to play from now on (main thread).
  void setVoices(std::vector<VoiceSpec> voices);
  /// Writes `frames` mono samples, each within [−kCeiling, kCeiling] (the audio thread).
  void mix(float* out, int frames);
  /// Voices sounding now, fading ones included.
  size_t voiceCount();

 private:
  struct Voice {
    VoiceSpec spec;
    double pos = 0;  // frames into the sound
    float gain = 0;  // follows the asked volume over kFadeSeconds
    float rate = 1;  // follows the asked rate over kGlideSeconds
    bool releasing = false;
    bool ended = false;  // a one-shot played to its end
  };
  void follow();
  float next(Voice& v);

  float fadeStep_, glideCoef_, releaseCoef_, dcCoef_;
  std::mutex mutex_;
  std::vector<VoiceSpec> asked_;
  bool changed_ = false;
  std::vector<Voice> voices_;
  float dcIn_ = 0, dcOut_ = 0, limit_ = 1;
};

}  // namespace curbside::render
