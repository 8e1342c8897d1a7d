#include <cmath>

#include "recipes.h"

namespace soundgen {

namespace {

struct Track {
  double bpm;
  double root;  // Hz
  int chords[4];
  bool minor;
};
// The four tracks the game has always had: the same keys, tempos and chords.
constexpr Track kTracks[4] = {
    {112, 220.0, {0, 8, 3, 10}, true},   // A minor, driving
    {124, 261.63, {0, 7, 9, 5}, false},  // C major, bright
    {100, 164.81, {0, 5, 8, 7}, true},   // E minor, slow
    {132, 196.0, {0, 5, 7, 5}, false},   // G major, fast
};
constexpr int kBeats = 16;

}  // namespace

Buffer musicLoop(int track) {
  const Track& tr = kTracks[track];
  const double beat = 60 / tr.bpm;
  // Notes are written around the loop, so a tail ringing past the end lands at its start
  // and the seam cannot be heard.
  Buffer out = silence(kBeats * beat);
  Buffer hat = bandNoise(8192, 5000, 11000, 200 + track);
  hat.resize(frames(0.06));
  fadeTail(hat);
  shape(hat, [](double t) { return pluck(t, 0.001, 70); });
  const int third = tr.minor ? 3 : 4;
  const int arp[4] = {0, third, 7, 12};
  for (int bar = 0; bar < kBeats / 4; ++bar) {
    const double chord = semis(tr.root, tr.chords[bar]), barAt = bar * 4 * beat;
    // A soft pad holding the chord through the bar.
    for (int step : {0, third, 7}) {
      Buffer pad = silence(4 * beat + 0.2);
      Oscillator osc(Wave::Saw, 2500);
      for (size_t i = 0; i < pad.size(); ++i)
        pad[i] = osc.next(semis(chord, step)) *
                 gate(static_cast<double>(i) / kRate, 0.15, 4 * beat + 0.2, 0.4);
      addInto(out, pad, barAt, 0.05, true);
    }
    for (int e = 0; e < 8; ++e) {  // bass in eighths, root then its octave
      const double f = chord / 2 * (e % 2 ? 2 : 1);
      addInto(out, note(Wave::Triangle, f, 0.5, 0.004, 7, 6000), barAt + e * beat / 2, 0.45, true);
    }
    for (int s = 0; s < 16; ++s) {  // arpeggio in sixteenths up the chord
      const double f = semis(chord, arp[s % 4]) * 2;
      addInto(out, note(Wave::Pulse25, f, 0.3, 0.003, 12, 8000), barAt + s * beat / 4, 0.13, true);
    }
    for (int b = 0; b < 4; ++b) {
      const double at = barAt + b * beat;
      if (b % 2 == 0) {  // a soft kick on beats one and three
        Buffer kick = sweep(Wave::Sine, 120, 45, 0.25);
        shape(kick, [](double t) { return pluck(t, 0.002, 14); });
        addInto(out, kick, at, 0.5, true);
      }
      addInto(out, hat, at + beat / 2, 0.25, true);  // the hat on the off-beats
    }
  }
  return out;
}

}  // namespace soundgen
