// The last steps every sound goes through before it is written: centred on zero, faded at
// its ends (one-shots) or kept seamless (loops), brought to its peak level, and dithered
// to 16 bits.
#pragma once

#include <cstdint>
#include <vector>

#include "synth.h"

namespace soundgen {

/// A one-shot: a 20 Hz high-pass and a mean removal that leaves the ends untouched, a 3 ms
/// fade in and a 10 ms fade out, then the peak set to `peakDb` dBFS.
std::vector<int16_t> finishOneShot(Buffer sound, double peakDb, uint32_t seed);
/// A loop (already seamless): its mean removed, the peak set to `peakDb` dBFS.
std::vector<int16_t> finishLoop(Buffer sound, double peakDb, uint32_t seed);

}  // namespace soundgen
