#include "render/mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace curbside::render {

namespace {

constexpr float kMaxRate = 4;  // beyond it a voice's content would fold back
constexpr float kMinRate = 0.125f;
constexpr float kReleaseSeconds = 0.15f;  // the limiter letting go after a peak
constexpr float kDcCutoffHz = 10;

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

float targetGain(const VoiceSpec& s) { return std::clamp(finiteOr(s.volume, 0), 0.0f, 1.0f); }
float targetRate(const VoiceSpec& s) { return std::clamp(finiteOr(s.rate, 1), kMinRate, kMaxRate); }

}  // namespace

Mixer::Mixer(int sampleRate)
    : fadeStep_(1.0f / (kFadeSeconds * float(sampleRate))),
      glideCoef_(1 - std::exp(-1.0f / (kGlideSeconds * float(sampleRate)))),
      releaseCoef_(1 - std::exp(-1.0f / (kReleaseSeconds * float(sampleRate)))),
      dcCoef_(1 - 2 * std::numbers::pi_v<float> * kDcCutoffHz / float(sampleRate)) {}

void Mixer::setVoices(std::vector<VoiceSpec> voices) {
  std::lock_guard lock(mutex_);
  asked_ = std::move(voices);
  changed_ = true;
}

size_t Mixer::voiceCount() {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

// Matches the asked voices to the sounding ones: a new key or start begins a voice, while
// the one it replaces, and any not asked for, fade out instead of stopping dead.
void Mixer::follow() {
  if (!changed_) return;
  changed_ = false;
  for (Voice& v : voices_) {
    if (v.releasing) continue;
    const auto asked = std::find_if(asked_.begin(), asked_.end(), [&](const VoiceSpec& s) {
      return s.key == v.spec.key && s.start == v.spec.start && s.sound == v.spec.sound;
    });
    if (asked == asked_.end())
      v.releasing = true;
    else
      v.spec = *asked;
  }
  for (const VoiceSpec& s : asked_) {
    if (!s.sound || s.sound->samples.empty()) continue;
    const bool sounding = std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) {
      return !v.releasing && v.spec.key == s.key;
    });
    if (!sounding) voices_.push_back({s, 0, 0, targetRate(s)});
  }
}

float Mixer::next(Voice& v) {
  const std::vector<float>& s = v.spec.sound->samples;
  const long n = long(s.size());
  const float target = v.releasing || v.ended ? 0.0f : targetGain(v.spec);
  v.gain =
      v.gain < target ? std::min(target, v.gain + fadeStep_) : std::max(target, v.gain - fadeStep_);
  v.rate += (targetRate(v.spec) - v.rate) * glideCoef_;
  if (v.ended) return 0;
  // Catmull-Rom between samples; a loop reads across its seam, a one-shot into silence.
  const long i = long(v.pos);
  const float t = float(v.pos - double(i));
  auto at = [&](long k) {
    if (v.spec.loop) return s[size_t(((k % n) + n) % n)];
    return k >= 0 && k < n ? s[size_t(k)] : 0.0f;
  };
  const float a = at(i - 1), b = at(i), c = at(i + 1), d = at(i + 2);
  const float x =
      b + 0.5f * t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a)));
  v.pos += v.rate;
  if (v.pos >= double(n)) {
    if (v.spec.loop)
      v.pos -= double(n);
    else
      v.ended = true;
  }
  return x * v.gain;
}

void Mixer::mix(float* out, int frames) {
  std::lock_guard lock(mutex_);
  follow();
  for (int i = 0; i < frames; ++i) {
    float sum = 0;
    for (Voice& v : voices_) sum += next(v);
    sum *= kMasterGain;
    if (!std::isfinite(sum)) sum = 0;
    // DC blocker: a one-pole high-pass far under anything the game plays.
    const float centred = sum - dcIn_ + dcCoef_ * dcOut_;
    dcIn_ = sum;
    dcOut_ = std::isfinite(centred) ? centred : 0.0f;
    // Limiter: the gain drops at once to keep a peak under the ceiling, and recovers slowly.
    const float peak = std::abs(dcOut_) * limit_;
    if (peak > kCeiling)
      limit_ = kCeiling / std::abs(dcOut_);
    else
      limit_ += (1 - limit_) * releaseCoef_;
    out[i] = std::clamp(dcOut_ * limit_, -kCeiling, kCeiling);
  }
  // An ended one-shot stays while it is asked for, so that it does not play again.
  std::erase_if(voices_, [](const Voice& v) { return v.releasing && (v.ended || v.gain <= 0); });
}

}  // namespace curbside::render
