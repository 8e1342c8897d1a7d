/*
 * Turns decoded samples into figures, then judges them against fixed limits. measure gathers level
 * and offset in one pass, takes the treble margin from overlapping FFT frames, and reads the edges
 * and the steps between samples. It fills the edge and seam figures for both kinds of file;
 * brokenRules uses the pair that fits the loop flag.
 */
#include "measure.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "fft.h"

namespace soundgen {

namespace {

constexpr size_t kFft = 4096, kHop = 2048;

// The strongest bin overall and at or above 16 kHz, over every frame. A Blackman-Harris
// window keeps the leakage of a loud low tone (about −92 dB) from posing as treble. A loop
// is read as it is heard, around its seam: a click there shows as treble too.
double hfMargin(const std::vector<float>& x, int rate, bool loop) {
  std::vector<double> window(kFft);
  for (size_t i = 0; i < kFft; ++i) {
    const double a = 2 * std::numbers::pi * static_cast<double>(i) / (kFft - 1);
    window[i] =
        0.35875 - 0.48829 * std::cos(a) + 0.14128 * std::cos(2 * a) - 0.01168 * std::cos(3 * a);
  }
  // At 48 kHz this is 1365.33 rounded up to bin 1366, about 16008 Hz, so no bin below the limit
  // counts as treble.
  const size_t firstHf = static_cast<size_t>(std::ceil(kHfFromHz * kFft / rate));
  double peak = 0, hf = 0;
  std::vector<std::complex<double>> bins(kFft);
  // A one-shot stops once a frame has reached its last sample: 5000 samples give starts 0 and
  // 2048. A loop goes on to its end, so its last frames wrap across the seam.
  const size_t end = loop ? x.size() : x.size() - std::min(x.size(), kFft / 2);
  for (size_t start = 0; start == 0 || start < end; start += kHop) {
    for (size_t i = 0; i < kFft; ++i) {
      const size_t at = loop ? (start + i) % x.size() : start + i;
      // Past the end, and for NaN or infinity, zero goes in; one bad value would otherwise spread
      // to every bin.
      bins[i] = at < x.size() && std::isfinite(x[at]) ? x[at] * window[i] : 0.0;
    }
    fft(bins, false);
    // Bin 0 is the mean, which dcOffset covers; bins above the half mirror those below for real
    // input.
    for (size_t k = 1; k <= kFft / 2; ++k) {
      const double p = std::norm(bins[k]);
      peak = std::max(peak, p);
      if (k >= firstHf) hf = std::max(hf, p);
    }
  }
  // Silence gives a margin of 0, which misses the 60 dB minimum; 200 stands for no treble at all.
  if (peak <= 0) return 0;
  return hf > 0 ? 10 * std::log10(peak / hf) : 200;
}

}  // namespace

Measurement measure(const WavData& wav) {
  const auto& x = wav.samples;
  Measurement m;
  m.seconds = wav.rate > 0 ? static_cast<double>(x.size()) / wav.rate : 0;
  double sum = 0, squares = 0, peak = 0;
  for (float v : x) {
    if (!std::isfinite(v)) {
      ++m.nonFinite;
      continue;
    }
    sum += v;
    squares += static_cast<double>(v) * v;
    peak = std::max(peak, static_cast<double>(std::abs(v)));
  }
  m.dcOffset = x.empty() ? 0 : sum / static_cast<double>(x.size());
  m.peakDb = peak > 0 ? 20 * std::log10(peak) : -200;
  m.rmsDb = squares > 0 ? 10 * std::log10(squares / static_cast<double>(x.size())) : -200;
  m.hfMarginDb = x.empty() ? 0 : hfMargin(x, wav.rate > 0 ? wav.rate : 48000, wav.loop);
  // 0.25 ms, 12 samples at 48 kHz, and at least one at very low rates.
  const size_t edge = static_cast<size_t>(std::max(1, wav.rate / 4000));
  for (size_t i = 0; i < std::min(edge, x.size()); ++i) {
    m.startPeak = std::max(m.startPeak, static_cast<double>(std::abs(x[i])));
    m.endPeak = std::max(m.endPeak, static_cast<double>(std::abs(x[x.size() - 1 - i])));
  }
  for (size_t i = 1; i < x.size(); ++i)
    m.maxStep = std::max(m.maxStep, static_cast<double>(std::abs(x[i] - x[i - 1])));
  if (x.size() > 1) m.seamStep = std::abs(x.front() - x.back());
  return m;
}

std::vector<std::string> brokenRules(const WavData& wav, const Measurement& m) {
  std::vector<std::string> broken;
  if (wav.rate != 48000) broken.push_back("not 48 kHz");
  if (wav.channels != 1) broken.push_back("not mono");
  if (wav.samples.empty()) broken.push_back("no samples");
  if (m.nonFinite) broken.push_back("NaN or infinity");
  if (std::abs(m.dcOffset) >= kMaxDcOffset) broken.push_back("DC offset");
  if (m.peakDb > kMaxPeakDb) broken.push_back("peak above -1 dBFS");
  if (m.hfMarginDb < kMinHfMarginDb) broken.push_back("energy above 16 kHz");
  if (!wav.loop && (m.startPeak > kMaxEdgePeak || m.endPeak > kMaxEdgePeak))
    broken.push_back("no fade at an end");
  // The seam may be as steep as the steepest step inside: 0.03 against 0.05 passes.
  if (wav.loop && m.seamStep > m.maxStep) broken.push_back("step at the loop seam");
  return broken;
}

}  // namespace soundgen
