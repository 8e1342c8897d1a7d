// The mixer's output for a whole level, rendered offline: level 1 driven by the autopilot in
// the runner's headless game, its audio sources turned into voices every frame as in play,
// mixed at 48 kHz with no device. The figures the README's table gives for the window are
// held here: centred, within full scale, finite, a clean engine tone, no click at a start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <sstream>

#include "app/runner.h"
#include "engine/ui/audio.h"
#include "render/sound_output.h"
#include "scenes/content.h"

namespace curbside::render {
namespace {

// What one offline render gathers: the whole mix, the engine loops alone, and where in the
// mix each sound started.
struct Capture {
  SoundBank bank{contentDir() + "/sounds", kSampleRate};
  Mixer all{kSampleRate}, engineOnly{kSampleRate};
  std::set<std::string> restarted;
  std::map<uint64_t, uint32_t> starts;
  std::set<uint64_t> sounding;
  std::vector<float> mix, engine;
  std::vector<size_t> startAt;
};
Capture* gCapture = nullptr;

// Mixes one frame's worth of samples after the frame, as the audio device would meanwhile.
class OfflineMix : public Component {
  CURBSIDE_COMPONENT(OfflineMix)
 public:
  void lateUpdate() override {
    Capture& c = *gCapture;
    std::vector<VoiceSpec> voices = collectVoices(engine(), c.bank, c.restarted, c.starts);
    c.restarted.clear();
    std::vector<VoiceSpec> engineVoices;
    const auto loud = c.bank.find("engine"), coast = c.bank.find("engine_coast");
    std::set<uint64_t> now;
    bool started = false;
    for (const VoiceSpec& v : voices) {
      if (v.sound == loud || v.sound == coast) engineVoices.push_back(v);
      const uint64_t id = v.key * 1000003u + v.start;
      now.insert(id);
      started |= !c.sounding.count(id);
    }
    c.sounding = now;
    if (started) c.startAt.push_back(c.mix.size());
    c.all.setVoices(std::move(voices));
    c.engineOnly.setVoices(std::move(engineVoices));
    const int frames = static_cast<int>(std::lround(kSampleRate / 60.0));
    for (auto [mixer, out] : {std::pair{&c.all, &c.mix}, std::pair{&c.engineOnly, &c.engine}}) {
      out->resize(out->size() + size_t(frames));
      mixer->mix(out->data() + out->size() - size_t(frames), frames);
    }
  }
};

void renderLevelOne(Capture& capture) {
  static const bool hooked = [] {
    registerLaunchHook([](RunnerContext&, Engine& engine) {
      if (!gCapture) return;
      GameObject& o = engine.createObject("OfflineMix");
      o.add<OfflineMix>();
      engine.keepAcrossLoads(o);
      auto previous = engine.trace;
      engine.trace = [previous](std::string_view kind, std::string_view text) {
        if (previous) previous(kind, text);
        constexpr std::string_view kPlay = "play ";
        if (gCapture && kind == "sound" && text.substr(0, kPlay.size()) == kPlay)
          gCapture->restarted.emplace(text.substr(kPlay.size()));
      };
    });
    return true;
  }();
  (void)hooked;
  gCapture = &capture;
  std::ostringstream trace;
  Runner runner(GameOptions{}, trace);
  const int status =
      runner.run(parseScript("set CurrentLevel 0\n"
                             "launch GamePlay\n"
                             "autopilot on\n"
                             "until \"event: LevelComplete1\" 90\n"
                             "wait 3\n"));
  gCapture = nullptr;
  ASSERT_EQ(status, 0) << trace.str();
  ASSERT_NE(trace.str().find("event: LevelComplete1"), std::string::npos);
}

void fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const auto w = std::polar(1.0, -2 * std::numbers::pi / double(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> wk = 1;
      for (size_t k = 0; k < len / 2; ++k, wk *= w) {
        const auto u = a[i + k], v = a[i + k + len / 2] * wk;
        a[i + k] = u + v, a[i + k + len / 2] = u - v;
      }
    }
  }
}

// The strongest bin at or above 16 kHz against the strongest of all, in dB, over 4096-point
// Blackman-Harris frames with a hop of 2048 (as the sound files are measured).
double highBandMarginDb(const std::vector<float>& s) {
  constexpr size_t kN = 4096;
  const size_t cut = size_t(std::ceil(16000.0 * kN / kSampleRate));
  double peak = 0, high = 0;
  for (size_t at = 0; at + kN <= s.size(); at += kN / 2) {
    std::vector<std::complex<double>> frame(kN);
    for (size_t i = 0; i < kN; ++i) {
      const double x = 2 * std::numbers::pi * double(i) / (kN - 1);
      const double w =
          0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
      frame[i] = s[at + i] * w;
    }
    fft(frame);
    for (size_t k = 1; k <= kN / 2; ++k) {
      const double m = std::abs(frame[k]);
      peak = std::max(peak, m);
      if (k >= cut) high = std::max(high, m);
    }
  }
  return 20 * std::log10(peak / std::max(high, 1e-300));
}

float largestStep(const std::vector<float>& s, size_t from, size_t to) {
  float step = 0;
  for (size_t i = std::max<size_t>(from, 1); i < std::min(to, s.size()); ++i)
    step = std::max(step, std::abs(s[i] - s[i - 1]));
  return step;
}

// The step a start may add: a sound file's first 0.25 ms stay within 0.02 of zero, and the
// mixer fades each voice in over 5 ms, so a start adds at most a small step to the mix's own.
constexpr float kStartStepBound = 0.02f;

TEST(SoundRenderTest, ALevelsMixIsCentredBoundedFiniteCleanAndStartsWithoutClicks) {
  Capture c;
  renderLevelOne(c);
  ASSERT_GT(c.mix.size(), size_t(kSampleRate) * 10) << "the level lasted";

  double sum = 0, energy = 0;
  for (float s : c.mix) {
    ASSERT_TRUE(std::isfinite(s));
    ASSERT_LE(std::abs(s), 1.0f);
    sum += s, energy += double(s) * s;
  }
  EXPECT_LT(std::abs(sum / double(c.mix.size())), 0.005) << "DC offset";
  EXPECT_GT(energy / double(c.mix.size()), 1e-4) << "the level was heard";

  double engineEnergy = 0;
  for (float s : c.engine) engineEnergy += double(s) * s;
  ASSERT_GT(engineEnergy / double(c.engine.size()), 1e-4) << "the engine was heard";
  EXPECT_GE(highBandMarginDb(c.engine), 60) << "the engine tone's energy above 16 kHz";

  // The engine and the music, three beeps, go, three coins and the finish.
  EXPECT_GE(c.startAt.size(), 9u);
  // The first 0.25 ms of each start: after that a sound's own content takes over.
  constexpr size_t kMs = kSampleRate / 1000, kOnset = kMs / 4;
  for (size_t at : c.startAt) {
    const float before = largestStep(c.mix, at >= 10 * kMs ? at - 10 * kMs : 0, at);
    EXPECT_LE(largestStep(c.mix, at, at + kOnset), before + kStartStepBound)
        << "at " << double(at) / kSampleRate << " s";
  }
}

}  // namespace
}  // namespace curbside::render
