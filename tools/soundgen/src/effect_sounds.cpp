#include <algorithm>
#include <cmath>
#include <random>

#include "recipes.h"

namespace soundgen {

namespace {

// Noise of at least `seconds`, cut to that length.
Buffer noiseFor(double seconds, double low, double high, uint32_t seed) {
  size_t size = 1;
  while (size < frames(seconds)) size <<= 1;
  Buffer n = bandNoise(size, low, high, seed);
  n.resize(frames(seconds));
  fadeTail(n);
  return n;
}

// A low body thump: a sine falling in pitch, the weight of an impact.
Buffer thump(double from, double to, double seconds, double fall) {
  Buffer t = sweep(Wave::Sine, from, to, seconds);
  shape(t, [&](double s) { return pluck(s, 0.002, fall); });
  return t;
}

}  // namespace

Buffer coinSound() {
  // Two quick bright notes, B5 then E6, the second ringing: the classic "got it".
  Buffer out = silence(0.42);
  addInto(out, note(Wave::Square, 987.77, 0.08, 0.003, 12, 9000), 0, 0.35);
  addInto(out, bell(987.77, 0.08, 10), 0, 0.4);
  addInto(out, note(Wave::Square, 1318.5, 0.34, 0.003, 9, 9000), 0.07, 0.35);
  addInto(out, bell(1318.5, 0.34, 8), 0.07, 0.45);
  return out;
}

Buffer checkpointSound() {
  // A rising major arpeggio (C6 E6 G6 C7) of bells: progress, a step up.
  Buffer out = silence(0.75);
  const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};
  for (int i = 0; i < 4; ++i) {
    addInto(out, bell(notes[i], 0.75 - i * 0.06, i == 3 ? 4 : 9), i * 0.06, 0.5);
    addInto(out, note(Wave::Triangle, notes[i] / 2, 0.3, 0.004, 10, 8000), i * 0.06, 0.2);
  }
  return out;
}

Buffer fuelCanSound() {
  // A liquid "glug" of three rising bubbles, then a soft chime.
  Buffer out = silence(0.55);
  for (int i = 0; i < 3; ++i) {
    Buffer b = sweep(Wave::Sine, 260 + 90 * i, 620 + 140 * i, 0.07);
    shape(b, [](double t) { return pluck(t, 0.004, 30); });
    addInto(out, b, i * 0.075, 0.8);
  }
  addInto(out, bell(1760, 0.3, 9), 0.22, 0.35);
  addInto(out, bell(2217.5, 0.28, 9), 0.26, 0.25);
  return out;
}

Buffer gunPickupSound() {
  // A metallic "cha-chick" (two filtered clacks with a ring) and a rising confirm tone.
  Buffer out = silence(0.5);
  for (int i = 0; i < 2; ++i) {
    Buffer clack = noiseFor(0.06, 1800 + 1400 * i, 6500 + 1500 * i, 11 + i);
    shape(clack, [](double t) { return pluck(t, 0.001, 70); });
    addInto(out, clack, i * 0.11, 1.2);
    Buffer ring = bell(2600 + 900 * i, 0.12, 30);
    addInto(out, ring, i * 0.11, 0.25);
  }
  Buffer rise = sweep(Wave::Pulse25, 440, 880, 0.2, 7000);
  shape(rise, [](double t) { return gate(t, 0.01, 0.2, 0.08); });
  addInto(out, rise, 0.24, 0.18);
  return out;
}

Buffer gunShotSound() {
  // A punchy crack: a bright noise burst falling darker, a low thump, a short tail.
  const double len = 0.5;
  Buffer crack = noiseFor(len, 60, 10000, 21);
  Biquad lp(Biquad::Kind::LowPass, 9000);
  for (size_t i = 0; i < crack.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    lp.tune(600 + 8400 * std::exp(-t * 25));
    crack[i] = lp.process(crack[i]) * pluck(t, 0.0015, 22);
  }
  Buffer out = silence(len);
  addInto(out, crack, 0, 1.6);
  addInto(out, thump(170, 45, 0.3, 16), 0, 0.9);
  return out;
}

Buffer boostSound() {
  // A whoosh: noise through a band-pass sweeping up, and a rising tone under it.
  const double len = 0.95;
  Buffer air = noiseFor(len, 150, 9000, 31);
  Biquad bp1(Biquad::Kind::BandPass, 400, 2), bp2(Biquad::Kind::BandPass, 400, 2);
  Buffer out = silence(len);
  Oscillator tone(Wave::Saw, 4000);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate, u = t / len;
    const double centre = 300 * std::pow(12.0, std::sqrt(u));  // rushes up, then settles
    bp1.tune(centre), bp2.tune(centre);
    const double env = gate(t, 0.04, len, 0.45);
    out[i] =
        bp2.process(bp1.process(air[i])) * 6 * env + tone.next(180 * std::pow(3.0, u)) * 0.12 * env;
  }
  return out;
}

Buffer crashSound(int force) {
  const double len = 0.4 + 0.4 * force, fall = 18 - 5 * force;
  Buffer out = silence(len);
  // The body: a thump, deeper for a harder hit.
  addInto(out, thump(130 - 25 * force, 45 - 8 * force, 0.35 + 0.2 * force, 12 - 3 * force), 0, 1.0);
  // The crunch: noise darkening as it dies.
  Buffer crunch = noiseFor(len, 80, 4500 + 2000 * force, 41 + force);
  Biquad lp(Biquad::Kind::LowPass, 6000);
  for (size_t i = 0; i < crunch.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    lp.tune(700 + (3000 + 1500 * force) * std::exp(-t * 9));
    crunch[i] = lp.process(crunch[i]) * pluck(t, 0.002, fall);
  }
  addInto(out, crunch, 0, 1.5 + 0.3 * force);
  // Sheet metal ringing: a few inharmonic partials.
  const double metal[] = {523, 811, 1187, 1693};
  for (int k = 0; k < 4; ++k) {
    Buffer ring = bell(metal[k] * (1 - 0.06 * force), len, 14 - 2 * force + 3 * k);
    addInto(out, ring, 0.004 * k, 0.09);
  }
  // Debris: small knocks scattered after a harder hit.
  std::mt19937 rng(51 + force);
  std::uniform_real_distribution<double> when(0.06, len * 0.7), pitch(300, 900);
  for (int k = 0; k < 3 * force; ++k) {
    Buffer knock = noiseFor(0.05, 300, 3500, 60 + k);
    shape(knock, [](double t) { return pluck(t, 0.001, 90); });
    const double at = when(rng);
    addInto(out, knock, at, 0.5 * std::exp(-at * 3));
    addInto(out, thump(pitch(rng), 90, 0.06, 60), at, 0.25);
  }
  return out;
}

Buffer splashSound() {
  // A plunge (a dull thump and a wash of water) and droplets falling back.
  const double len = 1.1;
  Buffer out = silence(len);
  addInto(out, thump(110, 50, 0.3, 12), 0, 0.7);
  Buffer wash = noiseFor(len, 200, 7000, 71);
  Biquad lp(Biquad::Kind::LowPass, 5000);
  for (size_t i = 0; i < wash.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    lp.tune(900 + 4000 * std::exp(-t * 4));
    wash[i] = lp.process(wash[i]) * pluck(t, 0.012, 4.5);
  }
  addInto(out, wash, 0, 1.4);
  std::mt19937 rng(72);
  std::uniform_real_distribution<double> when(0.08, len * 0.8), pitch(700, 1500);
  for (int k = 0; k < 14; ++k) {
    const double at = when(rng), f = pitch(rng);
    Buffer drop = sweep(Wave::Sine, f, f * 1.8, 0.035);
    shape(drop, [](double t) { return pluck(t, 0.003, 70); });
    addInto(out, drop, at, 0.22 * std::exp(-at * 1.5));
  }
  return out;
}

Buffer respawnSound() {
  // A rising shimmer: a warbling sweep and sparkles climbing with it.
  const double len = 0.8;
  Buffer out = silence(len);
  Oscillator a(Wave::Triangle, 9000), b(Wave::Sine);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate, u = t / len;
    const double f = 330 * std::pow(4.0, u) * (1 + 0.012 * std::sin(2 * 3.14159265 * 9 * t));
    out[i] = (a.next(f) * 0.5 + b.next(f * 2) * 0.25) * gate(t, 0.03, len, 0.3);
  }
  for (int k = 0; k < 6; ++k)
    addInto(out, bell(1318.5 * std::pow(1.189, k), 0.2, 14), 0.1 * k, 0.18);
  return out;
}

Buffer refuelSound() {
  // Fuel pouring (a band of noise rising in pitch as the tank fills, pulsing like a pump)
  // and a chime when full.
  const double len = 1.0;
  Buffer pour = noiseFor(len, 150, 4000, 81);
  Biquad bp(Biquad::Kind::BandPass, 300, 2.5);
  Buffer out = silence(len);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate, u = t / len;
    bp.tune(280 * std::pow(4.0, u));
    const double pulse = 0.65 + 0.35 * std::sin(2 * 3.14159265 * 11 * t);
    out[i] = bp.process(pour[i]) * 4.5 * pulse * gate(t, 0.03, 0.75, 0.12);
  }
  addInto(out, bell(1568, 0.28, 10), 0.7, 0.4);
  addInto(out, bell(2093, 0.26, 10), 0.74, 0.3);
  return out;
}

}  // namespace soundgen
