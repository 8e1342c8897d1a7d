#include "finishing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace soundgen {

namespace {

constexpr double kFadeIn = 0.003, kFadeOut = 0.010;

void setPeak(Buffer& s, double peakDb) {
  double peak = 0;
  for (double v : s) peak = std::max(peak, std::abs(v));
  if (peak <= 0) return;
  const double gain = std::pow(10.0, peakDb / 20) / peak;
  for (double& v : s) v *= gain;
}

// TPDF dither: the rounding error becomes a faint steady hiss instead of distortion that
// follows the signal.
std::vector<int16_t> quantize(const Buffer& s, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> lsb(-0.5, 0.5);
  std::vector<int16_t> out(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const double v = std::round(s[i] * 32767 + lsb(rng) + lsb(rng));
    out[i] = static_cast<int16_t>(std::clamp(v, -32767.0, 32767.0));
  }
  return out;
}

}  // namespace

std::vector<int16_t> finishOneShot(Buffer s, double peakDb, uint32_t seed) {
  Biquad dcBlock(Biquad::Kind::HighPass, 20);
  for (double& v : s) v = dcBlock.process(v);
  // What the high-pass leaves of the mean goes too, weighted by a Hann window so that the
  // silent ends stay silent.
  const size_t n = s.size();
  double sum = 0, weight = 0;
  std::vector<double> w(n);
  for (size_t i = 0; i < n; ++i) {
    w[i] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) /
                                static_cast<double>(n - 1));
    sum += s[i], weight += w[i];
  }
  for (size_t i = 0; i < n; ++i) s[i] -= sum / weight * w[i];
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate, left = static_cast<double>(n - 1 - i) / kRate;
    if (t < kFadeIn) s[i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * t / kFadeIn);
    if (left < kFadeOut) s[i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * left / kFadeOut);
  }
  setPeak(s, peakDb);
  return quantize(s, seed);
}

std::vector<int16_t> finishLoop(Buffer s, double peakDb, uint32_t seed) {
  double mean = 0;
  for (double v : s) mean += v;
  mean /= static_cast<double>(s.size());
  for (double& v : s) v -= mean;
  setPeak(s, peakDb);
  return quantize(s, seed);
}

}  // namespace soundgen
