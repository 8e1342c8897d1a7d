#include "vehicle/crash_sounds.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/ui/audio.h"
#include "storage/pref_keys.h"

namespace curbside {

namespace {

// Impacts in m/s of velocity change: under the first nothing sounds; each band has its file.
constexpr float kLightFrom = 2, kSolidFrom = 6, kHeavyFrom = 12, kLoudest = 20;
constexpr float kQuietest = 0.5f;  // the share of full volume at the bottom of a band

}  // namespace

void CrashSounds::fixedUpdate() {
  if (const Rigidbody* body = getComponent<Rigidbody>()) before_ = body->velocity();
}

void CrashSounds::onCollisionEnter(GameObject& other) {
  (void)other;
  const Rigidbody* body = getComponent<Rigidbody>();
  if (!body) return;
  lastImpact_ = glm::length(before_ - body->velocity());
  if (lastImpact_ < kLightFrom) return;
  const bool isHeavy = lastImpact_ >= kHeavyFrom, isSolid = !isHeavy && lastImpact_ >= kSolidFrom;
  const float from = isHeavy ? kHeavyFrom : isSolid ? kSolidFrom : kLightFrom;
  const float to = isHeavy ? kLoudest : isSolid ? kHeavyFrom : kSolidFrom;
  AudioSource* source = (isHeavy ? heavy : isSolid ? solid : light).get();
  if (!source) return;
  const float within = std::clamp((lastImpact_ - from) / (to - from), 0.0f, 1.0f);
  // The player's effects volume, scaled by the impact within the band.
  source->volume =
      engine().prefs().GetFloat(keys::kSfx, 1) * (kQuietest + (1 - kQuietest) * within);
  source->play();
}

}  // namespace curbside
