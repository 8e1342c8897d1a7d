/*
 * Tests the measuring rules, the oscillator's band limit and the WAV reader and writer on signals
 * made in code. A clean tone must pass, and variants of it or of a loop, each spoilt in one way,
 * must report exactly one rule. Expected results are whole lists, so a fault that also trips a
 * second rule fails the test.
 */
#include "measure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <numbers>
#include <string>

#include "synth.h"
#include "wav_file.h"

namespace soundgen {
namespace {

constexpr double kTau = 2 * std::numbers::pi;

// Half a second of a 440 Hz sine, faded in and out over 5 ms: a clean one-shot.
std::vector<float> cleanTone(double amplitude = 0.5) {
  std::vector<float> x(24000);
  for (size_t i = 0; i < x.size(); ++i) {
    // Time since the start and time left to the end; the smaller one drives the fade, so the first
    // and last samples are both zero.
    const double t = static_cast<double>(i) / 48000, left = (x.size() - 1 - i) / 48000.0;
    const double fade =
        0.5 - 0.5 * std::cos(std::numbers::pi * std::min({1.0, t / 0.005, left / 0.005}));
    x[i] = static_cast<float>(amplitude * std::sin(kTau * 440 * t) * fade);
  }
  return x;
}

WavData wavOf(std::vector<float> x, bool loop = false, int rate = 48000) {
  WavData w;
  w.rate = rate, w.channels = 1, w.bits = 32, w.floating = true, w.loop = loop;
  w.samples = std::move(x);
  return w;
}

std::vector<std::string> brokenBy(const WavData& w) { return brokenRules(w, measure(w)); }

TEST(MeasureTest, EachFaultBreaksItsOwnRuleAndNoOther) {
  struct Case {
    // Serves as both the label and the expected result, so it must match the text brokenRules
    // returns.
    const char* fault;
    std::function<WavData()> make;
  };
  const Case cases[] = {
      {"energy above 16 kHz",
       [] {  // a naive square: odd harmonics up to the Nyquist frequency, and folded back
         auto x = cleanTone();
         // Starts 10 ms in, past the 5 ms fades, so the ends stay quiet and only the spectrum is
         // spoilt.
         for (size_t i = 480; i + 480 < x.size(); ++i) x[i] = std::copysign(0.4f, x[i]);
         return wavOf(x);
       }},
      {"DC offset",
       [] {
         auto x = cleanTone();
         for (size_t i = 240; i + 240 < x.size(); ++i)
           x[i] += 0.01f;  // the fades keep the ends quiet
         return wavOf(x);
       }},
      {"peak above -1 dBFS", [] { return wavOf(cleanTone(0.95)); }},
      {"no fade at an end",
       [] {  // the tone cut off at a crest: a click
         auto x = cleanTone();
         // Sample 12000 falls on a whole number of cycles (110), and a cycle is about 109 samples.
         // The last sample kept is 26 further on, almost a quarter cycle, where the sine is near
         // its peak of 0.5.
         x.resize(x.size() / 2 + 27);
         return wavOf(x);
       }},
      {"step at the loop seam",
       [] {  // a loop whose last cycle is cut short half-way
         // The extra 55 samples are about half a cycle. With the phase offset of 1 the loop ends
         // near -0.41 and restarts at 0.42; with no offset both ends would lie near zero and the
         // step would vanish.
         std::vector<float> x(48000 + 55);
         for (size_t i = 0; i < x.size(); ++i)
           x[i] = static_cast<float>(0.5 * std::sin(kTau * 440 * i / 48000.0 + 1));
         return wavOf(x, true);
       }},
      {"NaN or infinity",
       [] {
         auto x = cleanTone();
         x[1000] = std::numeric_limits<float>::quiet_NaN();
         return wavOf(x);
       }},
      {"not 48 kHz", [] { return wavOf(cleanTone(), false, 44100); }},
  };
  // The unspoilt tone must pass first, or the cases below would not show that their own change
  // caused the report.
  EXPECT_TRUE(brokenBy(wavOf(cleanTone())).empty());
  for (const Case& c : cases)
    EXPECT_EQ(brokenBy(c.make()), std::vector<std::string>{c.fault}) << c.fault;
}

TEST(MeasureTest, ASeamlessLoopPassesThoughItsEndsAreLoud) {
  std::vector<float> x(48000);  // 440 whole cycles in one second
  // The offset puts the first sample at 0.42, yet the wave continues smoothly from the last sample
  // into it.
  for (size_t i = 0; i < x.size(); ++i)
    x[i] = static_cast<float>(0.5 * std::sin(kTau * 440 * i / 48000.0 + 1));
  EXPECT_TRUE(brokenBy(wavOf(x, true)).empty());
}

TEST(MeasureTest, TheAdditiveOscillatorStaysBandLimitedThroughAWideSweep) {
  // A saw gliding from 60 Hz to 9 kHz: its partials come and go at the ceiling, and none may
  // reach 16 kHz or fold back.
  for (Wave wave : {Wave::Saw, Wave::Square, Wave::Pulse25}) {
    Buffer s = sweep(wave, 60, 9000, 1.0);
    std::vector<float> x(s.begin(), s.end());
    // Ramps of 10 ms at both ends, so that an abrupt start or stop does not add high frequencies
    // of its own to the measurement.
    for (size_t i = 0; i < 480; ++i) {
      const float fade = static_cast<float>(i) / 480;
      x[i] *= fade, x[x.size() - 1 - i] *= fade;
    }
    for (float& v : x) v *= 0.4f;
    const Measurement m = measure(wavOf(x));
    // The wave is printed as its number (Saw is 3), as a scoped enum does not convert by itself.
    EXPECT_GE(m.hfMarginDb, kMinHfMarginDb) << static_cast<int>(wave);
  }
}

TEST(WavFileTest, SixteenBitFilesKeepTheirSamplesAndTheirLoopMark) {
  const auto dir = std::filesystem::temp_directory_path() / "soundgen_wav_test";
  std::filesystem::create_directories(dir);
  // Covers zero, the smallest steps of either sign, and values near full scale, where a lost sign
  // or swapped byte would show.
  const std::vector<int16_t> pcm = {0, 1, -1, 32767, -32767, 1234, -4321};
  for (bool loop : {false, true}) {
    const std::string path = (dir / (loop ? "loop.wav" : "once.wav")).string();
    writeWav(path, pcm, 48000, loop);
    const WavData w = readWav(path);
    EXPECT_EQ(w.rate, 48000);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.loop, loop);
    ASSERT_EQ(w.samples.size(), pcm.size());
    for (size_t i = 0; i < pcm.size(); ++i) EXPECT_FLOAT_EQ(w.samples[i], pcm[i] / 32768.0f);
  }
  std::filesystem::remove_all(dir);
}

TEST(WavFileTest, ABrokenFileIsRefusedWithAReason) {
  const auto path = (std::filesystem::temp_directory_path() / "soundgen_not_a_wav.wav").string();
  { std::ofstream(path) << "RIFF\x10\0\0\0WAVEdata\xff\xff\xff\x7f"; }
  EXPECT_THROW(readWav(path), std::runtime_error);
  // Nothing creates this path, so the failure comes from opening the file, not from its contents.
  EXPECT_THROW(readWav(path + ".missing"), std::runtime_error);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace soundgen
