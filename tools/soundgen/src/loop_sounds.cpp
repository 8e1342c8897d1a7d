#include <cmath>
#include <numbers>

#include "recipes.h"

namespace soundgen {

namespace {

constexpr double kTau = 2 * std::numbers::pi;
constexpr double kLoopSeconds = static_cast<double>(kLoopFrames) / kRate;

// A frequency near `hz` that fits a whole number of cycles in the loop, so the loop's end
// meets its start exactly.
double fitted(double hz) { return std::round(hz * kLoopSeconds) / kLoopSeconds; }

// Everything in the engine stays under this, so the mixer may raise its pitch 3.3 times
// (idle to the red line) and still keep it under 16 kHz.
constexpr double kEngineCeiling = 4500;

}  // namespace

double engineBaseHz() { return fitted(42.5); }

Buffer engineLoop(bool throttle) {
  // Built on the crankshaft's half order, so firing pulses (every second harmonic) and the
  // uneven burble between them (the odd ones) all repeat with the loop.
  const double half = engineBaseHz() / 2;
  Buffer out(kLoopFrames, 0.0);
  for (int m = 1; m * half < kEngineCeiling; ++m) {
    const double f = m * half;
    const bool firing = m % 2 == 0;
    // The exhaust's body: a resonance about 160 Hz, and a brighter intake one on throttle.
    const double body = 1 / (1 + std::pow((f - 160) / 140, 2));
    const double intake = throttle ? 0.5 / (1 + std::pow((f - 900) / 500, 2)) : 0;
    const double tilt = std::pow(f / 40, throttle ? -0.9 : -1.4);
    double level = (body + intake + tilt) * (firing ? 1 : (throttle ? 0.22 : 0.4));
    const double top = f / kEngineCeiling;
    if (top > 0.7) level *= 0.5 + 0.5 * std::cos(std::numbers::pi * (top - 0.7) / 0.3);
    const double phase = std::fmod(m * 2.3999632, kTau);  // golden-angle phases: no spike
    for (size_t i = 0; i < kLoopFrames; ++i)
      out[i] += level * std::sin(kTau * f * static_cast<double>(i) / kRate + phase);
  }
  // Combustion roar: noise pulsing with the firing, slowly wandering in strength.
  Buffer roar = bandNoise(kLoopFrames, 100, throttle ? 2500 : 1200, throttle ? 101 : 102);
  const double fire = engineBaseHz(), drift1 = fitted(1.5), drift2 = fitted(3.7);
  double peak = 0;
  for (double v : out) peak = std::max(peak, std::abs(v));
  for (size_t i = 0; i < kLoopFrames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double pulse = std::pow(0.5 + 0.5 * std::cos(kTau * fire * t), 3);
    const double drift =
        1 + 0.08 * std::sin(kTau * drift1 * t) + 0.05 * std::sin(kTau * drift2 * t + 1);
    out[i] = out[i] / peak * drift + roar[i] * pulse * (throttle ? 0.4 : 0.2);
  }
  return out;
}

Buffer tyreSquealLoop() {
  // A wavering high tone over a band of hiss: rubber slipping on tarmac.
  Buffer out(kLoopFrames, 0.0);
  Buffer hiss = bandNoise(kLoopFrames, 1000, 3200, 111);
  const double f0 = fitted(1250), wobble = fitted(7.3), slow = fitted(2.2);
  // The tone's phase, integrated by hand: its wobble has whole cycles in the loop, so the
  // phase returns to a whole number of cycles at the seam.
  for (size_t i = 0; i < kLoopFrames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double dev = 0.025 * f0 / (kTau * wobble) * (1 - std::cos(kTau * wobble * t));
    const double phase = kTau * (f0 * t + dev);
    const double tone = std::sin(phase) + 0.35 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase);
    const double breath = 0.8 + 0.2 * std::sin(kTau * slow * t);
    out[i] = tone * 0.6 * breath + hiss[i] * 0.45 * (1.1 - 0.3 * std::sin(kTau * slow * t + 2));
  }
  return out;
}

}  // namespace soundgen
