// The sound files: read whatever a player may drop in, every clip of the game present, and
// the audio sources turned into voices of those files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/physics/bullet_physics.h"
#include "engine/ui/audio.h"
#include "render/sound_output.h"
#include "scenes/content.h"
#include "vehicle/vehicle.h"

namespace curbside::render {
namespace {

namespace fs = std::filesystem;

// Checks sound on two sets of files: small WAVs written byte by byte into a temporary folder, and
// the game's own clips, whose folder this gives. The first set goes through readWav and SoundBank
// to test conversion, failure and caching. The second must be complete and audible, and it also
// feeds collectVoices, which turns the engine's audio sources into the voices a mixer would play.
std::string soundFolder() { return contentDir() + "/sounds"; }

// The defaults give 48 kHz mono in 16-bit integers. With floats set, samples are 32-bit floats;
// with loop set, a loop record is added.
struct WavSpec {
  int rate = 48000;
  int channels = 1;
  bool floats = false;
  bool loop = false;
};

// Low byte first, as WAV files need on any machine: 0x12345678 is appended as 78 56 34 12.
void put32(std::string& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b += char(v >> (8 * i) & 0xff);
}
void put16(std::string& b, uint16_t v) { b += char(v & 0xff), b += char(v >> 8); }

// A WAV of `frames` frames of a 0.5 constant (both channels alike).
void writeWav(const fs::path& path, const WavSpec& w, int frames) {
  const int width = w.floats ? 4 : 2;
  std::string fmt, data, body = "WAVE";
  // Format tag 3 is float and 1 is integer PCM.
  put16(fmt, w.floats ? 3 : 1), put16(fmt, uint16_t(w.channels)), put32(fmt, uint32_t(w.rate));
  // Bytes per second, then bytes per frame: 24000 Hz in 16-bit stereo gives 96000 and 4.
  put32(fmt, uint32_t(w.rate * w.channels * width)), put16(fmt, uint16_t(w.channels * width));
  put16(fmt, uint16_t(width * 8));
  for (int i = 0; i < frames * w.channels; ++i) {
    if (w.floats) {
      const float v = 0.5f;
      uint32_t word;
      // Copies the float's bits unchanged, so put32 can write them in the file's byte order.
      std::memcpy(&word, &v, 4);
      put32(data, word);
    } else {
      // Half of the 16-bit full scale of 32768, the same 0.5 as in the float branch.
      put16(data, 16384);
    }
  }
  body += "fmt ", put32(body, uint32_t(fmt.size())), body += fmt;
  if (w.loop) {
    // With the two counts that follow, this fills the 36-byte head of the chunk; the single loop
    // record adds 24 bytes, 60 in all.
    std::string smpl(28, '\0');
    put32(smpl, 1), put32(smpl, 0);                  // one loop, no extra data
    put32(smpl, 0), put32(smpl, 0), put32(smpl, 0);  // id, forward, start
    // The end is the last frame played, not one past it, hence the - 1. The closing zeros are the
    // fraction and the play count, where 0 means to loop without end.
    put32(smpl, uint32_t(frames - 1)), put32(smpl, 0), put32(smpl, 0);
    body += "smpl", put32(body, uint32_t(smpl.size())), body += smpl;
  }
  body += "data", put32(body, uint32_t(data.size())), body += data;
  // The size counts everything after itself, so the body has to be finished first. One mono 16-bit
  // frame gives 4 + 24 + 10 = 38. The stream is a temporary, closed at the end of the statement,
  // so the file is complete when the function returns.
  std::ofstream(path, std::ios::binary) << "RIFF" << [&] {
    std::string n;
    put32(n, uint32_t(body.size()));
    return n;
  }() << body;
}

class SoundFilesTest : public ::testing::Test {
 protected:
  // Named after the running test, so tests of this fixture running side by side do not share or
  // delete each other's files.
  fs::path dir =
      fs::temp_directory_path() / (std::string("curbside_sounds_") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(SoundFilesTest, OtherRatesAndStereoPlayAtTheMixersRateAsMono) {
  struct Case {
    WavSpec spec;
    int frames;
    // Each row lasts 0.1 s, which is 4800 samples at 48 kHz whatever the file's rate or number of
    // channels.
    size_t expected;
  };
  for (const Case& c :
       {Case{{48000, 1, false, false}, 4800, 4800}, Case{{24000, 2, false, false}, 2400, 4800},
        Case{{96000, 1, true, true}, 9600, 4800}, Case{{44100, 2, true, false}, 4410, 4800}}) {
    writeWav(dir / "s.wav", c.spec, c.frames);
    SoundData d;
    std::string error;
    ASSERT_TRUE(readWav((dir / "s.wav").string(), 48000, d, error)) << error;
    EXPECT_NEAR(double(d.samples.size()), double(c.expected), 1) << c.spec.rate;
    // Taken from the middle, away from any effect of resampling at the ends. Both channels hold
    // 0.5, so adding them without halving would give 1.
    EXPECT_NEAR(d.samples[d.samples.size() / 2], 0.5f, 1e-3f) << c.spec.rate;
    EXPECT_EQ(d.loops, c.spec.loop) << c.spec.rate;
  }
}

TEST_F(SoundFilesTest, AMissingOrBrokenFileIsSilenceAndAPlayersOwnFileIsPlayed) {
  std::ofstream(dir / "junk.wav") << "not a sound";
  std::ofstream(dir / "short.wav") << "RIFF\4\0\0\0WAVE";
  writeWav(dir / "coin.wav", {22050, 2, false, false}, 2205);
  SoundBank bank(dir.string(), 48000);
  for (const char* name : {"missing", "junk", "short", "../coin", ""})
    EXPECT_EQ(bank.find(name), nullptr) << name;
  const auto coin = bank.find("coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_NEAR(double(coin->samples.size()), 4800, 1);
  // With the file gone, only a sound the bank has kept can come back, and it must be the very same
  // object.
  fs::remove(dir / "coin.wav");
  EXPECT_EQ(bank.find("coin"), coin) << "read once";
}

TEST(SoundFilesGameTest, EveryClipTheGamePlaysHasAFileThatSounds) {
  SoundBank bank(soundFolder(), kSampleRate);
  for (const char* name : {"beep",         "go",          "coin",
                           "click",        "click_back",  "music0",
                           "music1",       "music2",      "music3",
                           "win",          "fail",        "crash",
                           "crash_light",  "crash_heavy", "engine",
                           "engine_coast", "tyre_squeal", "checkpoint",
                           "fuel_can",     "gun_pickup",  "gun_shot",
                           "boost",        "splash",      "respawn",
                           "refuel",       "purchase",    "not_enough_coins",
                           "out_of_time"}) {
    const auto s = bank.find(name);
    ASSERT_NE(s, nullptr) << name;
    double e = 0;
    for (float v : s->samples) e += double(v) * v;
    // A sum of squares, not an average: 4800 samples at a level of 0.02 give 1.92 and pass, while
    // at 0.01 they give 0.48 and fail.
    EXPECT_GT(e, 1) << name << " is silent";
  }
  // These names were all found in the loop above, which ends the test on a missing file, so find
  // can be dereferenced directly.
  for (const char* loop : {"engine", "engine_coast", "tyre_squeal", "music0"})
    EXPECT_TRUE(bank.find(loop)->loops) << loop;
  EXPECT_FALSE(bank.find("coin")->loops);
}

class SoundVoicesTest : public ::testing::Test {
 protected:
  std::unique_ptr<PrefBackend> store = makeMemoryPrefs();
  Engine engine{*store, makeBulletPhysics};
  SoundBank bank{soundFolder(), kSampleRate};
  // Kept across calls, because collectVoices must remember each voice's start number to raise it
  // when the sound is played again.
  std::map<uint64_t, uint32_t> starts;
  // Takes the names of the objects whose sources were played again, not the names of clips.
  std::vector<VoiceSpec> voices(const std::set<std::string>& restarted = {}) {
    return collectVoices(engine, bank, restarted, starts);
  }
};

TEST_F(SoundVoicesTest, VoicesFollowTheSourcesAndNeedAListener) {
  auto& coin = engine.createObject("Coin").add<AudioSource>();
  coin.clip = "coin";
  coin.volume = 0.5f;
  auto& off = engine.createObject("Off").add<AudioSource>();
  off.clip = "beep";
  auto& unknown = engine.createObject("Odd").add<AudioSource>();
  // No sound file goes by this name, so the source must yield no voice although it plays.
  unknown.clip = "whistle";
  coin.play();
  off.play();
  unknown.play();
  off.setEnabled(false);

  EXPECT_TRUE(voices().empty()) << "no listener, no sound";
  auto& ears = engine.createObject("Ears").add<AudioListener>();
  auto v = voices();
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].sound, bank.find("coin"));
  EXPECT_FLOAT_EQ(v[0].volume, 0.5f);
  const uint32_t first = v[0].start;
  // Only a changed start number tells a replay from a sound that simply goes on, as the source is
  // playing in both cases.
  EXPECT_GT(voices({"Coin"})[0].start, first) << "played again: restarts";
  coin.stop();
  EXPECT_TRUE(voices().empty());
  coin.play();
  // The coin is playing again by now, so the silence that follows comes from the listener alone.
  ears.setEnabled(false);
  EXPECT_TRUE(voices().empty());
}

TEST_F(SoundVoicesTest, TheEngineCrossFadesItsTwoLoopsByThrottleAtOneRate) {
  engine.createObject("Ears").add<AudioListener>();
  auto& source = engine.createObject("Engine").add<AudioSource>();
  source.clip = "engine";
  source.volume = 0.8f;
  source.play();
  auto v = voices();
  // One source gives two voices, the loop under throttle first and the coasting loop second.
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].sound, bank.find("engine"));
  EXPECT_EQ(v[1].sound, bank.find("engine_coast"));
  EXPECT_NEAR(v[0].volume, 0, 1e-6f) << "no car, no throttle: coasting";
  EXPECT_NEAR(v[1].volume, 0.8f, 1e-6f);
  // Rate and start must match so that the two loops stay in step while fading, but the keys must
  // differ so that they remain separate voices.
  EXPECT_EQ(v[0].rate, v[1].rate);
  EXPECT_EQ(v[0].start, v[1].start);
  EXPECT_NE(v[0].key, v[1].key);
  // About 0.9887, which is further from 1 than the tolerance, so a voice left at its plain rate
  // would fail.
  EXPECT_NEAR(v[0].rate, 42.0 / 42.48, 1e-3);
}

}  // namespace
}  // namespace curbside::render
