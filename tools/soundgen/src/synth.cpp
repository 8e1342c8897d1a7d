/*
 * Turns tone, noise and envelope settings into buffers of samples. The tone makers share one path:
 * a silent buffer of the wanted length, a fresh oscillator asked for one sample per step, then a
 * short fade at the end. An oscillator carries its phase, and a filter its last two inputs and
 * outputs, from call to call, so each must be fed in order and serve a single stream. Noise is
 * instead laid out as a spectrum and transformed in one go.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>

#include "fft.h"

namespace soundgen {

namespace {
constexpr double kPi = std::numbers::pi;

// Amplitude of harmonic n of each wave (the Fourier series, fundamental about 1).
double harmonic(Wave wave, int n) {
  switch (wave) {
    case Wave::Sine:
      return n == 1 ? 1 : 0;
    case Wave::Triangle:
      // Odd harmonics only, with alternating sign: n / 2 is 0, 1, 2 for n = 1, 3, 5, giving about
      // 0.81, -0.09 and 0.03.
      return n % 2 ? ((n / 2) % 2 ? -1.0 : 1.0) * 8 / (kPi * kPi * n * n) : 0;
    case Wave::Square:
      return n % 2 ? 4 / (kPi * n) : 0;
    case Wave::Saw:
      return (n % 2 ? 2.0 : -2.0) / (kPi * n);
    case Wave::Pulse25:
      return 4 / (kPi * n) * std::sin(kPi * n * 0.25);
  }
  return 0;
}
}  // namespace

size_t frames(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }
Buffer silence(double seconds) { return Buffer(frames(seconds), 0.0); }

void fadeTail(Buffer& b) {
  // At most 192 samples, fewer in a shorter buffer. The gain is 0 at the last sample (i = 0) and
  // grows going backwards.
  const size_t n = std::min(b.size(), frames(0.004));
  for (size_t i = 0; i < n; ++i)
    b[b.size() - 1 - i] *=
        0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(n));
}

void addInto(Buffer& dst, const Buffer& src, double at, double gain, bool wrap) {
  const size_t start = frames(at);
  for (size_t i = 0; i < src.size(); ++i) {
    size_t j = start + i;
    // In a one-second loop, a sound placed at 0.9 s starts at index 43200 and its sample 4800
    // lands on index 0. Needs a non-empty dst. Without wrap, the part past the end is dropped.
    if (wrap) j %= dst.size();
    if (j >= dst.size()) break;
    dst[j] += src[i] * gain;
  }
}

double Oscillator::next(double freq) {
  const double theta = 2 * kPi * phase_;
  // The phase accumulates, so a change of freq bends the wave without a jump; it moves on even
  // when the sample returned is silent.
  phase_ += freq / kRate;
  phase_ -= std::floor(phase_);
  // Keeps the loop below finite: at zero or less, n * freq would never reach the ceiling.
  if (freq <= 0) return 0;
  // sin(nθ) by the recurrence sin(nθ) = 2cosθ·sin((n−1)θ) − sin((n−2)θ).
  const double c2 = 2 * std::cos(theta), fadeFrom = ceiling_ * 0.75;
  double prev = 0, cur = std::sin(theta), sum = 0;
  for (int n = 1; n * freq < ceiling_; ++n) {
    const double f = n * freq;
    const double taper =
        f < fadeFrom ? 1 : 0.5 + 0.5 * std::cos(kPi * (f - fadeFrom) / (ceiling_ - fadeFrom));
    sum += harmonic(wave_, n) * taper * cur;
    const double nextSin = c2 * cur - prev;
    prev = cur, cur = nextSin;
    if (wave_ == Wave::Sine) break;
  }
  return sum;
}

Buffer sweep(Wave wave, double from, double to, double seconds, double ceilingHz) {
  Buffer out = silence(seconds);
  Oscillator osc(wave, ceilingHz);
  for (size_t i = 0; i < out.size(); ++i) {
    const double u = static_cast<double>(i) / static_cast<double>(out.size());
    out[i] = osc.next(from * std::pow(to / from, u));
  }
  fadeTail(out);
  return out;
}

Buffer bandNoise(size_t size, double lowHz, double highHz, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> phase(0, 2 * kPi);
  std::normal_distribution<double> mag(1, 0.25);
  std::vector<std::complex<double>> spec(size);
  const double binHz = static_cast<double>(kRate) / static_cast<double>(size);
  // At least one bin wide, so the divisions by it never meet zero. For 1500 to 6000 Hz it is 675,
  // and the noise spans 825 to 6675 Hz.
  const double edge = std::max(binHz, (highHz - lowHz) * 0.15);
  for (size_t k = 1; k < size / 2; ++k) {
    const double f = k * binHz;
    double w = 0;
    if (f >= lowHz - edge && f <= highHz + edge) {
      w = 1;
      if (f < lowHz) w = 0.5 + 0.5 * std::cos(kPi * (lowHz - f) / edge);
      if (f > highHz) w = 0.5 + 0.5 * std::cos(kPi * (f - highHz) / edge);
    }
    spec[k] = std::polar(w * mag(rng), phase(rng));
    // The mirrored conjugate makes the transformed signal real. Bins 0 and size / 2 stay zero, so
    // there is no constant offset.
    spec[size - k] = std::conj(spec[k]);
  }
  fft(spec, true);
  Buffer out(size);
  double power = 0;
  for (size_t i = 0; i < size; ++i) power += spec[i].real() * spec[i].real();
  // Scaling by the measured power makes the level independent of bandwidth; an empty band gives
  // silence, not a division by zero.
  const double scale = power > 0 ? 0.3 / std::sqrt(power / static_cast<double>(size)) : 0;
  for (size_t i = 0; i < size; ++i) out[i] = spec[i].real() * scale;
  return out;
}

double pluck(double t, double attack, double fall) {
  if (t < 0) return 0;
  if (t < attack) return 0.5 - 0.5 * std::cos(kPi * t / attack);
  return std::exp(-(t - attack) * fall);
}

double gate(double t, double attack, double end, double release) {
  if (t < 0 || t >= end) return 0;
  double g = t < attack ? 0.5 - 0.5 * std::cos(kPi * t / attack) : 1;
  // Multiplied into the rise, so a sound too short for both ramps stays smooth where they overlap.
  // A zero release never gets here.
  if (t > end - release) g *= 0.5 + 0.5 * std::cos(kPi * (t - (end - release)) / release);
  return g;
}

void Biquad::tune(double hz) {
  // The clamp holds the cutoff between 10 and 21600 Hz, below half the sample rate, where sin(w)
  // stays positive. The stored samples are untouched, so retuning mid-stream does not restart the
  // filter.
  const double w = 2 * kPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
  const double alpha = std::sin(w) / (2 * q_), c = std::cos(w), a0 = 1 + alpha;
  switch (kind_) {
    case Kind::LowPass:
      b0_ = (1 - c) / 2, b1_ = 1 - c, b2_ = (1 - c) / 2;
      break;
    case Kind::HighPass:
      b0_ = (1 + c) / 2, b1_ = -(1 + c), b2_ = (1 + c) / 2;
      break;
    case Kind::BandPass:
      b0_ = alpha, b1_ = 0, b2_ = -alpha;
      break;
  }
  b0_ /= a0, b1_ /= a0, b2_ /= a0;
  a1_ = -2 * c / a0, a2_ = (1 - alpha) / a0;
}

double Biquad::process(double x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
  return y;
}

Buffer note(Wave wave, double freq, double seconds, double attack, double fall, double ceilingHz) {
  Buffer out = silence(seconds);
  Oscillator osc(wave, ceilingHz);
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = osc.next(freq) * pluck(static_cast<double>(i) / kRate, attack, fall);
  fadeTail(out);
  return out;
}

Buffer bell(double freq, double seconds, double fall) {
  static constexpr double kPartials[][3] = {
      {1, 1, 1}, {2, 0.45, 1.6}, {3.01, 0.2, 2.4}, {4.17, 0.1, 3.5}};  // ratio, level, decay
  Buffer out = silence(seconds);
  for (const auto& [ratio, level, decay] : kPartials) {
    // Skips partials close to the oscillator's default 12000 Hz ceiling: at 3000 Hz the 4.17
    // partial would be 12510 Hz and is left out.
    if (freq * ratio > 11000) continue;
    Oscillator osc(Wave::Sine);
    for (size_t i = 0; i < out.size(); ++i)
      out[i] += osc.next(freq * ratio) * level *
                pluck(static_cast<double>(i) / kRate, 0.003, fall * decay);
  }
  fadeTail(out);
  return out;
}

double semis(double base, double semitones) { return base * std::pow(2.0, semitones / 12.0); }

}  // namespace soundgen
