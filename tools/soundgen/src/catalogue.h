// Every sound file the game ships: its name (the clip name, and the file's stem), what it is
// for, whether it loops, and the peak level it is written at, which sets the sounds'
// loudness against each other before any volume setting.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "synth.h"

namespace soundgen {

struct SoundSpec {
  std::string name;
  std::string purpose;
  bool loop = false;
  double peakDb = -3;
  std::function<Buffer()> make;
};

const std::vector<SoundSpec>& catalogue();
/// The sound as it is written: rendered, finished (one-shot or loop) and dithered to 16 bits.
std::vector<int16_t> render(const SoundSpec& sound, uint32_t seed);

}  // namespace soundgen
