/*
 * Checks the sound catalogue as a whole: names are unique and include the clips listed here, and
 * each sound, rendered and measured, breaks no rule.
 */
#include "catalogue.h"

#include <gtest/gtest.h>

#include <set>

#include "measure.h"

namespace soundgen {
namespace {

// The names the game's audio sources already use; each must have its file.
TEST(CatalogueTest, CoversTheClipNamesTheGameUses) {
  std::set<std::string> names;
  // insert reports false for a name already present, so a duplicate fails here.
  for (const SoundSpec& s : catalogue()) EXPECT_TRUE(names.insert(s.name).second) << s.name;
  for (const char* clip : {"beep", "go", "engine", "coin", "click", "music0", "music1", "music2",
                           "music3", "win", "fail", "crash"})
    EXPECT_TRUE(names.count(clip)) << clip;
}

TEST(CatalogueTest, EverySoundAsWrittenKeepsEveryRule) {
  uint32_t seed = 1;
  for (const SoundSpec& s : catalogue()) {
    const auto pcm = render(s, seed++);
    WavData w;
    w.rate = kRate, w.channels = 1, w.bits = 16, w.loop = s.loop;
    // Same scale as readWav uses, so the rules see what a reader of the written file would.
    for (int16_t v : pcm) w.samples.push_back(v / 32768.0f);
    EXPECT_EQ(brokenRules(w, measure(w)), std::vector<std::string>{}) << s.name;
  }
}

}  // namespace
}  // namespace soundgen
