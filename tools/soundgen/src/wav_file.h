// Mono WAV files: 16-bit PCM or 32-bit float in, 16-bit PCM out, with an optional `smpl`
// chunk marking the whole file as a loop (a standard chunk that players skip if unaware).
#pragma once

#include <string>
#include <vector>

namespace soundgen {

struct WavData {
  int rate = 0;
  int channels = 0;
  int bits = 0;
  bool floating = false;
  bool loop = false;           // a `smpl` chunk with one forward loop was found
  std::vector<float> samples;  // the first channel, full scale ±1
};

/// Writes `samples` as 16-bit PCM. Throws on I/O failure, leaving any old file as it was.
void writeWav(const std::string& path, const std::vector<int16_t>& samples, int rate, bool loop);

/// Reads a PCM or float WAV file. Throws std::runtime_error naming what is wrong.
WavData readWav(const std::string& path);

}  // namespace soundgen
