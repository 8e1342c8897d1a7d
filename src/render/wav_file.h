// Reads a sound file (RIFF WAV: 16-bit PCM or 32-bit float, any rate, mono or stereo) into
// mono samples at the mixer's rate, so a player's own file of another format still plays at
// the right speed and pitch.
#pragma once

#include <string>
#include <vector>

namespace curbside::render {

struct SoundData {
  std::vector<float> samples;  ///< mono, at the rate asked for, about −1..1
  bool loops = false;          ///< the file carries a forward loop (a `smpl` chunk)
};

/// The file at `path` at `rate` samples per second; false with `error` set (one line) when
/// it cannot be read or holds nothing playable. Non-finite samples read as silence.
bool readWav(const std::string& path, int rate, SoundData& out, std::string& error);

}  // namespace curbside::render
