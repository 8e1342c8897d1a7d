// The figures that tell whether a sound file is clean, and the rules they must meet:
// 48 kHz mono, no NaN or infinity, centred on zero, peaks at or below −1 dBFS, nothing above
// 16 kHz within 60 dB of the spectrum's peak, one-shots that start and end in silence, and
// loops whose last sample meets the first without a step.
#pragma once

#include <string>
#include <vector>

#include "wav_file.h"

namespace soundgen {

struct Measurement {
  double seconds = 0;
  double peakDb = 0;
  double rmsDb = 0;  ///< over the whole file: how loud it sounds beside the others
  double dcOffset = 0;
  int nonFinite = 0;
  /// How far (dB) the strongest bin at or above 16 kHz lies under the strongest bin of all,
  /// over every frame of a short-time spectrum.
  double hfMarginDb = 0;
  /// One-shots: the loudest sample in the first and last 0.25 ms.
  double startPeak = 0, endPeak = 0;
  /// Loops: the step from the last sample to the first, and the largest step inside.
  double seamStep = 0, maxStep = 0;
};

Measurement measure(const WavData& wav);
/// The rules `m` breaks, as short phrases; empty when the file is clean.
std::vector<std::string> brokenRules(const WavData& wav, const Measurement& m);

constexpr double kMaxDcOffset = 0.005;
constexpr double kMaxPeakDb = -1;
constexpr double kMinHfMarginDb = 60;
constexpr double kHfFromHz = 16000;
constexpr double kMaxEdgePeak = 0.02;  // −34 dBFS: a fade, not a click

}  // namespace soundgen
