/*
 * Computes sound samples from formulas: clipSample() combines the waveform, noise and envelope
 * helpers for each clip, and the music clips share one generator driven by a track table. In the
 * mixer, setVoices() replaces the list of wanted voices, and mix() matches that list against the
 * playback state it keeps per key, then adds the voices into one mono buffer. Both take the same
 * mutex, since they run on different threads. The engine tone is made in the mixer because its
 * pitch and phase must carry over from sample to sample.
 */
#include "render/audio_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace curbside::render {

namespace {

constexpr double kTau = 2 * std::numbers::pi;
constexpr float kMasterGain = 0.6f;

double sine(double freq, double t) { return std::sin(kTau * freq * t); }
// Takes cycles, not seconds: -1 at 0, up to 1 at 0.5 and back to -1 at 1.
double triangle(double cycles) { return 4 * std::abs(cycles - std::floor(cycles + 0.5)) - 1; }
// `duty` is the share of each cycle spent high; 0.25 is high for the first quarter.
double square(double cycles, double duty = 0.5) {
  return cycles - std::floor(cycles) < duty ? 1.0 : -1.0;
}
double saw(double cycles) { return 2 * (cycles - std::floor(cycles)) - 1; }
// Repeatable white noise from a sample position.
double noise(double t) {
  uint32_t x = static_cast<uint32_t>(t * 48000.0) * 2654435761u;
  x ^= x >> 15, x *= 2246822519u, x ^= x >> 13;
  // The low 16 bits scaled to the range: 0 gives -1, 65535 gives 1.
  return (x & 0xffff) / 32767.5 - 1;
}
// A short attack, then an exponential fall.
double pluck(double t, double fall) { return std::min(1.0, t / 0.004) * std::exp(-t * fall); }
// The pitch `n` semitones above `base`; 12 of them double it, so 220 Hz becomes 440 Hz.
double semis(double base, int n) { return base * std::pow(2.0, n / 12.0); }

// Notes of equal length, one after another; the last one rings out.
double melody(const double* freqs, int count, double step, double t, double fall) {
  // With four notes and a step of 0.14, t = 1.0 would be note 7; it is held at note 3, whose own
  // time is then 1.0 - 0.42 = 0.58 s.
  const int i = std::min(count - 1, static_cast<int>(t / step));
  const double local = t - i * step;
  return square(freqs[i] * local, 0.35) * 0.5 * pluck(local, fall) +
         sine(freqs[i], local) * 0.5 * pluck(local, fall);
}

// `chords` holds semitones above the root, one entry for every four beats, so four chords fill the
// 16-beat loop.
struct Track {
  double bpm;
  double root;  // Hz
  int chords[4];
  bool minor;
};
constexpr Track kTracks[4] = {
    {112, 220.0, {0, 8, 3, 10}, true},   // A minor, driving
    {124, 261.63, {0, 7, 9, 5}, false},  // C major, bright
    {100, 164.81, {0, 5, 8, 7}, true},   // E minor, slow
    {132, 196.0, {0, 5, 7, 5}, false},   // G major, fast
};
constexpr int kBeatsPerLoop = 16;

double music(const Track& tr, double t) {
  const double beat = t * tr.bpm / 60;
  // In the first track beat 5 falls in chord 1, 8 semitones above 220 Hz, about 349 Hz.
  const double chordRoot = semis(tr.root, tr.chords[static_cast<int>(beat / 4) % 4]);
  // Bass: eighth notes, root then its octave.
  const double eighth = beat * 2, eighthLocal = (eighth - std::floor(eighth)) * 30 / tr.bpm;
  // The local times are seconds since the note began (an eighth lasts 30 / bpm). Each note
  // restarts its wave there, where the envelope is 0, so the jump in phase is not heard.
  const double bassFreq = chordRoot / 2 * (static_cast<int>(eighth) % 2 ? 2 : 1);
  const double bass = triangle(bassFreq * eighthLocal) * pluck(eighthLocal, 7);
  // Arpeggio: sixteenth notes up the chord.
  const int third = tr.minor ? 3 : 4;
  const int steps[4] = {0, third, 7, 12};
  const double six = beat * 4, sixLocal = (six - std::floor(six)) * 15 / tr.bpm;
  const double arpFreq = semis(chordRoot, steps[static_cast<int>(six) % 4]) * 2;
  const double arp = square(arpFreq * sixLocal, 0.25) * pluck(sixLocal, 12);
  // Hat on the off-beats.
  const double half = beat * 2;
  const double hat = static_cast<int>(half) % 2
                         ? noise(t) * pluck((half - std::floor(half)) * 30 / tr.bpm, 60)
                         : 0;
  // The weights add up to 0.69, which bounds the music before the mixer's gain.
  return bass * 0.45 + arp * 0.16 + hat * 0.08;
}

}  // namespace

// The match is exact, case included; mix() skips a voice whose clip is None.
Clip clipNamed(std::string_view name) {
  static const std::pair<std::string_view, Clip> kNames[] = {
      {"beep", Clip::Beep},     {"go", Clip::Go},         {"engine", Clip::Engine},
      {"coin", Clip::Coin},     {"click", Clip::Click},   {"music0", Clip::Music0},
      {"music1", Clip::Music1}, {"music2", Clip::Music2}, {"music3", Clip::Music3},
      {"win", Clip::Win},       {"fail", Clip::Fail},     {"crash", Clip::Crash}};
  for (const auto& [n, c] : kNames)
    if (n == name) return c;
  return Clip::None;
}

double clipSeconds(Clip clip) {
  switch (clip) {
    case Clip::Beep:
      return 0.2;
    case Clip::Go:
      return 0.6;
    case Clip::Coin:
      return 0.3;
    case Clip::Click:
      return 0.05;
    case Clip::Win:
      return 1.2;
    case Clip::Fail:
      return 1.1;
    case Clip::Crash:
      return 0.7;
    case Clip::Music0:
    case Clip::Music1:
    case Clip::Music2:
    case Clip::Music3: {
      // Relies on Music0 to Music3 standing next to each other in the enum, in the order of
      // kTracks; clipSample() does the same.
      const Track& tr = kTracks[static_cast<int>(clip) - static_cast<int>(Clip::Music0)];
      // The first track loops after 16 * 60 / 112, about 8.57 s.
      return kBeatsPerLoop * 60 / tr.bpm;
    }
    default:
      return 0;
  }
}

float clipSample(Clip clip, double t) {
  if (t < 0) return 0;
  double s = 0;
  switch (clip) {
    case Clip::Beep:
      s = sine(880, t) * pluck(t, 18);
      break;
    case Clip::Go:
      s = (sine(1320, t) * 0.7 + sine(660, t) * 0.3) * pluck(t, 6);
      break;
    case Clip::Coin: {
      const double f = t < 0.07 ? 987.8 : 1318.5;
      // The second note gets a fresh envelope: at t = 0.1 it is 0.03 s old.
      s = square(f * t, 0.5) * 0.5 * pluck(t < 0.07 ? t : t - 0.07, 10);
      break;
    }
    case Clip::Click:
      s = (sine(2200, t) * 0.6 + noise(t) * 0.4) * pluck(t, 90);
      break;
    case Clip::Win: {
      static const double notes[] = {523.25, 659.25, 783.99, 1046.5};
      s = melody(notes, 4, 0.14, t, 3);
      break;
    }
    case Clip::Fail: {
      static const double notes[] = {392.0, 349.23, 311.13, 261.63};
      s = melody(notes, 4, 0.22, t, 3) * (1 + 0.1 * sine(6, t));
      break;
    }
    case Clip::Crash:
      s = (noise(t) * 0.8 + sine(55, t) * 0.6) * pluck(t, 6);
      break;
    case Clip::Music0:
    case Clip::Music1:
    case Clip::Music2:
    case Clip::Music3:
      s = music(kTracks[static_cast<int>(clip) - static_cast<int>(Clip::Music0)], t);
      break;
    default:
      break;
  }
  return static_cast<float>(s);
}

// Touches only the wanted list; mix() alone changes playing_, so a new list takes effect at its
// next call.
void Mixer::setVoices(std::vector<VoiceSpec> voices) {
  std::lock_guard lock(mutex_);
  voices_ = std::move(voices);
}

float Mixer::engineSample(Playing& p, float targetPitch) {
  p.pitch += (targetPitch - p.pitch) * 0.0005f;  // glides over a few hundredths of a second
  // Adds up phase instead of computing it from the time, so a pitch change bends the tone without
  // a jump. Pitch 1 runs at 42 cycles a second, pitch 2 at 84.
  p.phase += 42.0 * p.pitch / rate_;
  p.phase -= std::floor(p.phase);
  return static_cast<float>(saw(p.phase) * 0.45 + square(p.phase * 0.5) * 0.25 +
                            saw(p.phase * 2.01) * 0.15 + noise(p.t) * 0.05);
}

void Mixer::mix(float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  std::lock_guard lock(mutex_);
  // Voices no longer asked for stop; a returning one starts over.
  for (auto it = playing_.begin(); it != playing_.end();) {
    const bool wanted = std::any_of(voices_.begin(), voices_.end(),
                                    [&](const VoiceSpec& v) { return v.key == it->first; });
    it = wanted ? std::next(it) : playing_.erase(it);
  }
  const double dt = 1.0 / rate_;
  for (const VoiceSpec& v : voices_) {
    // A muted voice is skipped before its clock moves, so it resumes where it stopped once its
    // volume rises.
    if (v.clip == Clip::None || v.volume <= 0) continue;
    auto [it, fresh] = playing_.try_emplace(v.key);
    Playing& p = it->second;
    // A new voice takes the asked pitch at once instead of gliding up to it.
    if (fresh) p.pitch = v.pitch;
    // Resetting the state also clears `done`, so a finished one-shot plays again when its `start`
    // changes.
    if (!fresh && p.start != v.start) p = Playing{};
    p.start = v.start;
    if (p.done) continue;
    const double length = clipSeconds(v.clip);
    const float gain = std::min(v.volume, 1.0f) * kMasterGain;
    for (int i = 0; i < frames; ++i) {
      if (length > 0 && p.t >= length) {
        if (!v.loop) {
          // The entry stays while the voice is still listed; erasing it here would make the next
          // call start the sound over.
          p.done = true;
          break;
        }
        // Subtracting the length, not zeroing the clock, keeps the part of a sample that ran past
        // the end, so loops do not drift.
        p.t -= length;
      }
      const float s = v.clip == Clip::Engine ? engineSample(p, v.pitch) : clipSample(v.clip, p.t);
      out[i] += s * gain;
      p.t += dt;
    }
  }
  // Two full voices peaking together sum to 1.2 and come out at about 0.83.
  for (int i = 0; i < frames; ++i) out[i] = std::tanh(out[i]);  // soft limit, never clips
}

}  // namespace curbside::render
