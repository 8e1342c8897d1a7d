#include <algorithm>
#include <cmath>

#include "recipes.h"

namespace soundgen {

namespace {

// A short soft tick: a sine dropping in pitch, with a breath of filtered noise.
Buffer tick(double freq, double seconds, uint32_t seed) {
  Buffer out = sweep(Wave::Sine, freq, freq * 0.6, seconds);
  Buffer air = bandNoise(4096, 1500, 6000, seed);
  air.resize(out.size());
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    out[i] = (out[i] * pluck(t, 0.002, 70) + air[i] * 0.6 * pluck(t, 0.002, 160));
  }
  fadeTail(out);
  return out;
}

// Notes of one length, one after another, the last ringing out: a tune for the level's end.
Buffer tune(const double* freqs, int count, double step, double seconds, Wave wave) {
  Buffer out = silence(seconds);
  for (int i = 0; i < count; ++i) {
    const bool last = i == count - 1;
    const double len = last ? seconds - i * step : step * 1.4;
    addInto(out, note(wave, freqs[i], len, 0.005, last ? 3.5 : 7, 7000), i * step, 0.32);
    addInto(out, note(Wave::Sine, freqs[i], len, 0.005, last ? 3 : 6), i * step, 0.3);
  }
  return out;
}

}  // namespace

Buffer clickSound() { return tick(1800, 0.045, 91); }

Buffer backClickSound() {
  // Lower and doubled, so "back" and "close" sound apart from "choose".
  Buffer out = silence(0.09);
  addInto(out, tick(1300, 0.04, 92), 0, 1);
  addInto(out, tick(1000, 0.045, 93), 0.045, 0.8);
  return out;
}

Buffer purchaseSound() {
  // A till's "ka-ching": a short rattle, then two bright bells a fourth apart.
  Buffer out = silence(0.75);
  Buffer rattle = bandNoise(8192, 2000, 7000, 94);
  rattle.resize(frames(0.07));
  fadeTail(rattle);
  shape(rattle, [](double t) { return pluck(t, 0.002, 55); });
  addInto(out, rattle, 0, 0.8);
  addInto(out, bell(1975.5, 0.65, 6), 0.06, 0.55);
  addInto(out, bell(2637.0, 0.6, 5), 0.12, 0.5);
  addInto(out, note(Wave::Triangle, 987.77, 0.5, 0.004, 6, 8000), 0.06, 0.2);
  return out;
}

Buffer notEnoughCoinsSound() {
  // Two soft low notes falling a semitone: "no", gently, not a harsh buzzer.
  Buffer out = silence(0.55);
  addInto(out, note(Wave::Square, 233.08, 0.16, 0.006, 10, 3500), 0, 0.35);
  addInto(out, note(Wave::Square, 220.0, 0.38, 0.006, 11, 3500), 0.17, 0.35);
  addInto(out, note(Wave::Sine, 116.54, 0.16, 0.006, 10), 0, 0.3);
  addInto(out, note(Wave::Sine, 110.0, 0.38, 0.006, 11), 0.17, 0.3);
  return out;
}

Buffer beepSound() {
  Buffer out = note(Wave::Sine, 880, 0.3, 0.004, 16);
  addInto(out, note(Wave::Triangle, 1760, 0.3, 0.004, 22, 9000), 0, 0.15);
  return out;
}

Buffer goSound() {
  // An octave higher than the beeps and longer: the start.
  Buffer out = note(Wave::Sine, 1760, 0.8, 0.004, 6);
  addInto(out, note(Wave::Triangle, 880, 0.8, 0.004, 6, 9000), 0, 0.45);
  addInto(out, note(Wave::Sine, 1318.5, 0.8, 0.004, 7), 0, 0.3);
  return out;
}

Buffer winSound() {
  // A bright rising fanfare ending on the octave, with a chord under the last note.
  static const double notes[] = {523.25, 659.25, 783.99, 1046.5};
  Buffer out = tune(notes, 4, 0.13, 1.9, Wave::Pulse25);
  for (double f : {523.25, 659.25, 783.99})
    addInto(out, note(Wave::Triangle, f, 1.5, 0.01, 3, 7000), 0.39, 0.18);
  addInto(out, bell(2093, 1.2, 3.5), 0.39, 0.15);
  return out;
}

Buffer failSound() {
  // A falling tune with a slow wobble: the level is lost, kindly.
  static const double notes[] = {392.0, 349.23, 311.13, 261.63};
  Buffer out = tune(notes, 4, 0.22, 1.8, Wave::Triangle);
  shape(out, [](double t) {
    const double depth = 0.12 * std::clamp((t - 0.66) / 0.1, 0.0, 1.0);  // eases in, no step
    return 1 + depth * std::sin(2 * 3.14159265 * 5.5 * t);
  });
  return out;
}

Buffer outOfTimeSound() {
  // A clock's last ticks, then two low falling tones.
  Buffer out = silence(1.4);
  for (int i = 0; i < 3; ++i) addInto(out, tick(i % 2 ? 1500 : 2000, 0.04, 95 + i), i * 0.14, 0.7);
  addInto(out, note(Wave::Square, 440, 0.3, 0.006, 6, 4000), 0.45, 0.3);
  addInto(out, note(Wave::Square, 329.63, 0.6, 0.006, 4, 4000), 0.7, 0.3);
  addInto(out, note(Wave::Sine, 220, 0.3, 0.006, 6), 0.45, 0.3);
  addInto(out, note(Wave::Sine, 164.81, 0.4, 0.006, 4), 0.7, 0.3);
  return out;
}

}  // namespace soundgen
