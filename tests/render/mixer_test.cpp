// The mixer on small made-up sounds: what plays when, and that nothing it does clicks,
// clips, drifts off zero or lets a NaN through.
#include "render/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace curbside::render {
namespace {

constexpr int kRate = 48000;

std::shared_ptr<const SoundData> sound(int frames, float (*f)(int)) {
  auto s = std::make_shared<SoundData>();
  for (int i = 0; i < frames; ++i) s->samples.push_back(f(i));
  return s;
}
float full(int) { return 1.0f; }
float sine440(int i) { return std::sin(2 * std::numbers::pi_v<float> * 440 * float(i) / kRate); }

std::vector<float> render(Mixer& m, int frames) {
  std::vector<float> out(frames);
  m.mix(out.data(), frames);
  return out;
}
double energy(const std::vector<float>& b) {
  double e = 0;
  for (float s : b) e += double(s) * s;
  return e / double(b.size());
}
float largestStep(const std::vector<float>& b, float before = 0) {
  float step = 0;
  for (float s : b) step = std::max(step, std::abs(s - before)), before = s;
  return step;
}

TEST(MixerTest, OneShotsEndLoopsGoOnAndARestartPlaysAgain) {
  Mixer m(kRate);
  const auto beep = sound(4800, sine440), tone = sound(4800, sine440);
  m.setVoices({{1, beep, 1, 1, false, 0}, {2, tone, 0, 1, true, 0}});
  EXPECT_GT(energy(render(m, 2400)), 1e-3);
  render(m, 4800);                           // past the beep's end
  EXPECT_LT(energy(render(m, 4800)), 1e-6);  // the muted loop adds nothing either
  m.setVoices({{1, beep, 1, 1, false, 1}});  // played again
  EXPECT_GT(energy(render(m, 2400)), 1e-3);

  m.setVoices({{2, tone, 1, 1, true, 0}});
  render(m, 4800 * 3);
  EXPECT_GT(energy(render(m, 4800)), 1e-3) << "a loop goes round";
  m.setVoices({});
  render(m, 480);
  EXPECT_LT(energy(render(m, 4800)), 1e-6);
  EXPECT_EQ(m.voiceCount(), 0u);
}

TEST(MixerTest, SeveralVoicesSoundAtOnce) {
  Mixer m(kRate);
  const auto tone = sound(4800, sine440);
  m.setVoices({{1, tone, 0.2f, 1, true, 0}});
  render(m, 4800);
  const double one = energy(render(m, 4800));
  m.setVoices({{1, tone, 0.2f, 1, true, 0}, {2, tone, 0.2f, 1, true, 0}});
  render(m, 4800);
  EXPECT_GT(energy(render(m, 4800)), 1.5 * one);
  EXPECT_EQ(m.voiceCount(), 2u);
}

// A full-scale step sound is the worst case: only the fades stand between it and a click.
TEST(MixerTest, StartsStopsAndRestartsFadeInsteadOfStepping) {
  // A few ms of fade at full scale, with room for the DC blocker's own slope on a constant;
  // a cut would step by the whole sound.
  const float bound = 0.005f;
  Mixer m(kRate);
  const auto step = sound(kRate, full);
  m.setVoices({{1, step, 1, 1, true, 0}});
  auto out = render(m, 960);
  EXPECT_LE(largestStep(out), bound) << "start";
  float last = out.back();
  m.setVoices({{1, step, 1, 1, true, 1}});  // started over while it sounds
  out = render(m, 960);
  EXPECT_LE(largestStep(out, last), bound) << "restart";
  last = out.back();
  m.setVoices({{1, step, 0.1f, 1, true, 1}});  // turned down
  out = render(m, 960);
  EXPECT_LE(largestStep(out, last), bound) << "volume change";
  last = out.back();
  m.setVoices({});
  out = render(m, 960);
  EXPECT_LE(largestStep(out, last), bound) << "stop";
}

TEST(MixerTest, ManyLoudVoicesNeverLeaveTheCeilingAndTheMixStaysCentred) {
  Mixer m(kRate);
  std::vector<VoiceSpec> voices;
  const auto tone = sound(kRate, sine440);
  const auto offset = sound(kRate, [](int i) { return 0.3f + 0.5f * sine440(i); });
  for (uint64_t k = 0; k < 24; ++k) voices.push_back({k, k % 2 ? tone : offset, 1, 1, true, 0});
  m.setVoices(voices);
  const auto out = render(m, 2 * kRate);
  for (float s : out) ASSERT_LE(std::abs(s), Mixer::kCeiling);
  const std::vector<float> late(out.begin() + kRate, out.end());
  double mean = 0;
  for (float s : late) mean += s;
  EXPECT_LT(std::abs(mean / double(late.size())), 0.005) << "the DC blocker";
  EXPECT_GT(energy(late), 0.1) << "limited, not silenced";
}

TEST(MixerTest, NonFiniteVolumesRatesAndSamplesNeverReachTheOutput) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  Mixer m(kRate);
  auto bad = std::make_shared<SoundData>();
  bad->samples = {0.5f, nan, inf, -inf, 0.5f};
  const auto tone = sound(4800, sine440);
  m.setVoices({{1, tone, nan, 1, true, 0},
               {2, tone, inf, nan, true, 0},
               {3, tone, 1, inf, true, 0},
               {4, bad, 1, 1, true, 0}});
  const auto out = render(m, 9600);
  for (float s : out) ASSERT_TRUE(std::isfinite(s));
  // A healthy voice after all that still plays: the filters' state is not poisoned.
  m.setVoices({{5, tone, 1, 1, true, 0}});
  render(m, 4800);
  EXPECT_GT(energy(render(m, 4800)), 1e-3);
}

TEST(MixerTest, ARateChangeGlides) {
  Mixer m(kRate);
  const auto ramp = sound(kRate, [](int i) { return float(i) / kRate; });  // reads its position
  m.setVoices({{1, ramp, 1, 1, false, 0}});
  render(m, 4800);
  m.setVoices({{1, ramp, 1, 3, false, 0}});
  const auto out = render(m, 4800);
  // The speed at which the position moves rises step by step, never jumping to 3.
  float prev = out[1] - out[0];
  for (size_t i = 2; i < 200; ++i) {
    const float speed = out[i] - out[i - 1];
    ASSERT_LT(speed, prev * 1.05f + 1e-6f) << i;
    prev = speed;
  }
  EXPECT_GT(out[4799] - out[4798], 2.5f * (out[1] - out[0]));
}

}  // namespace
}  // namespace curbside::render
