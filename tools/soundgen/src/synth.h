// The building blocks of every sound: band-limited oscillators (additive, so no partial ever
// lies above a chosen ceiling), band-limited noise made in the frequency domain, smooth
// envelopes and simple filters. Everything is rendered offline at 48 kHz in doubles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kRate = 48000;
using Buffer = std::vector<double>;

/// Samples in `seconds` of sound.
size_t frames(double seconds);
Buffer silence(double seconds);
/// Falls to silence over the last 4 ms, so a sound cut off while still ringing does not click.
void fadeTail(Buffer& b);
/// Adds `src` × `gain` into `dst` starting `at` seconds in; wraps around when `wrap` (loops).
void addInto(Buffer& dst, const Buffer& src, double at, double gain = 1, bool wrap = false);

enum class Wave { Sine, Triangle, Square, Saw, Pulse25 };

/// An additive oscillator: the wave's harmonics up to `ceilingHz`, the top quarter of that
/// range faded out so a gliding pitch never makes a partial pop in or out.
class Oscillator {
 public:
  explicit Oscillator(Wave wave, double ceilingHz = 12000, double phase = 0)
      : wave_(wave), ceiling_(ceilingHz), phase_(phase) {}
  /// The next sample at `freq` Hz, about ±1.
  double next(double freq);

 private:
  Wave wave_;
  double ceiling_;
  double phase_;  // cycles
};

/// A tone `seconds` long at a frequency gliding from `from` to `to` Hz (exponentially).
Buffer sweep(Wave wave, double from, double to, double seconds, double ceilingHz = 12000);

/// White noise limited to [lowHz, highHz] with soft edges, `size` samples (a power of two),
/// RMS about 0.3. It repeats seamlessly after `size` samples, so it also serves loops.
Buffer bandNoise(size_t size, double lowHz, double highHz, uint32_t seed);

/// Envelopes of time t in seconds, 0..1. A raised-cosine rise over `attack`, then an
/// exponential fall at `fall` per second.
double pluck(double t, double attack, double fall);
/// Rises over `attack`, holds, and falls to 0 over `release` ending at `end`.
double gate(double t, double attack, double end, double release);

/// A two-pole filter (the usual audio biquad) whose cutoff may move every sample.
class Biquad {
 public:
  enum class Kind { LowPass, HighPass, BandPass };
  Biquad(Kind kind, double hz, double q = 0.707) : kind_(kind), q_(q) { tune(hz); }
  void tune(double hz);
  double process(double x);

 private:
  Kind kind_;
  double q_;
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// One note: the wave at `freq` under a pluck envelope, `seconds` long.
Buffer note(Wave wave, double freq, double seconds, double attack, double fall,
            double ceilingHz = 12000);
/// A bell-like note: a few partials, the higher ones dying sooner; bright but soft.
Buffer bell(double freq, double seconds, double fall);
/// Multiplies `sound` by `envelope(t)` sample by sample.
template <class F>
void shape(Buffer& sound, F envelope) {
  for (size_t i = 0; i < sound.size(); ++i) sound[i] *= envelope(static_cast<double>(i) / kRate);
}

/// `base` Hz moved by `semitones`.
double semis(double base, double semitones);

}  // namespace soundgen
