#include "render/sound_output.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/audio.h"
#include "vehicle/tyre_squeal.h"
#include "vehicle/vehicle.h"

namespace curbside::render {

namespace {

constexpr uint32_t kCloseFadeMs = 60;      // the mixer's fade and one device buffer, with room
constexpr float kCarEngineVolume = 0.35f;  // a car without an engine source of its own
// The engine loops are written at a firing frequency of 42.480 Hz; the game's idle is 42 Hz.
constexpr float kIdleRate = 42.0f / 42.480f;

// Each source has a few voice slots: its clip, and the engine's second loop.
uint64_t keyOf(const Entity& e, uint64_t part = 0) {
  return ((uint64_t(e.slotIndex()) << 32 | e.slotGeneration()) << 2) | part;
}

// Idle 1, rising with the share of top speed reached.
float enginePitch(const VehicleController& car) {
  const float top = car.tuning.topSpeed > 0 ? car.tuning.topSpeed : 40;
  return 1 + 2.2f * std::clamp(car.speed() / top, 0.0f, 1.0f);
}

const VehicleController* carOf(const Engine& engine, const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (auto* v = p->get<VehicleController>()) return v;
  return engine.findObjectOfType<VehicleController>();
}

// The on-throttle and coasting loops, read at one rate from one start so that their
// harmonics stay in phase, cross-faded with equal power by the throttle.
void addEngine(std::vector<VoiceSpec>& voices, SoundBank& bank, const Entity& owner, float volume,
               float pitch, const VehicleController* car, uint32_t start) {
  float rate = pitch * kIdleRate, throttle = 0;
  if (car) {
    rate *= enginePitch(*car);
    throttle = std::clamp(std::abs(car->lastInput().throttle), 0.0f, 1.0f);
  }
  const float angle = throttle * std::numbers::pi_v<float> / 2;
  voices.push_back(
      {keyOf(owner, 0), bank.find("engine"), volume * std::sin(angle), rate, true, start});
  voices.push_back(
      {keyOf(owner, 1), bank.find("engine_coast"), volume * std::cos(angle), rate, true, start});
}

}  // namespace

std::vector<VoiceSpec> collectVoices(const Engine& engine, SoundBank& bank,
                                     const std::set<std::string>& restarted,
                                     std::map<uint64_t, uint32_t>& starts) {
  std::vector<VoiceSpec> voices;
  bool listening = false;
  for (AudioListener* l : engine.findObjectsOfType<AudioListener>()) listening |= l->enabled();
  if (!listening) return voices;

  bool engineSource = false;
  for (AudioSource* s : engine.findObjectsOfType<AudioSource>()) {
    if (!s->enabled() || !s->isPlaying() || s->clip.empty()) continue;
    const uint64_t key = keyOf(*s);
    if (restarted.count(s->gameObject().name)) ++starts[key];
    if (s->clip == "engine") {
      engineSource = true;
      addEngine(voices, bank, *s, s->volume, s->pitch, carOf(engine, s->gameObject()), starts[key]);
      continue;
    }
    auto sound = bank.find(s->clip);
    if (!sound) continue;
    float volume = s->volume, rate = s->pitch;
    // A squeal is as loud as the slide is hard, and a little higher.
    if (const TyreSqueal* squeal = s->getComponent<TyreSqueal>()) {
      volume *= squeal->strength();
      rate *= 0.9f + 0.2f * squeal->strength();
    }
    voices.push_back({key, std::move(sound), volume, rate, s->loop, starts[key]});
  }
  // The vehicle package sounds its running engines itself, while the game is not paused.
  if (!engineSource && engine.timeScale() > 0)
    for (VehicleController* car : engine.findObjectsOfType<VehicleController>())
      if (car->enabled() && car->engineRunning())
        addEngine(voices, bank, *car, kCarEngineVolume, 1, car, 0);
  return voices;
}

SoundFeed::SoundFeed(std::string folder) : bank_(std::move(folder), kSampleRate) {}

void SoundFeed::onSoundTrace(std::string_view text) {
  constexpr std::string_view kPlay = "play ";
  if (text.substr(0, kPlay.size()) == kPlay) restarted_.emplace(text.substr(kPlay.size()));
}

void SoundFeed::update(const Engine& engine) {
  mixer_.setVoices(collectVoices(engine, bank_, restarted_, starts_));
  restarted_.clear();
}

void SoundFeed::reset() {
  restarted_.clear();
  starts_.clear();
  mixer_.setVoices({});
}

SoundOutput::SoundOutput(std::string folder) : feed_(std::move(folder)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{}, got{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &SoundOutput::callback;
  want.userdata = this;
  // No changes allowed: SDL converts to the device's format, so the mixer's rate holds.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

SoundOutput::~SoundOutput() {
  if (device_ != 0) {
    // Let what sounds fade out before the device closes, so quitting does not click.
    feed_.reset();
    SDL_Delay(kCloseFadeMs);
    SDL_CloseAudioDevice(device_);
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundOutput::callback(void* self, uint8_t* stream, int bytes) {
  auto* out = static_cast<SoundOutput*>(self);
  out->feed_.mixer().mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

}  // namespace curbside::render
