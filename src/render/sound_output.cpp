#include "render/sound_output.h"

#include <SDL.h>

#include <algorithm>

#include "engine/ui/audio.h"
#include "vehicle/vehicle.h"

namespace curbside::render {

namespace {

constexpr int kSampleRate = 48000;
constexpr float kCarEngineVolume = 0.35f;  // a car without an engine source of its own

uint64_t keyOf(const Entity& e) { return (uint64_t(e.slotIndex()) << 32) | e.slotGeneration(); }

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

}  // namespace

std::vector<VoiceSpec> collectVoices(const Engine& engine, const std::set<std::string>& restarted,
                                     std::map<uint64_t, uint32_t>& starts) {
  std::vector<VoiceSpec> voices;
  bool listening = false;
  for (AudioListener* l : engine.findObjectsOfType<AudioListener>()) listening |= l->enabled();
  if (!listening) return voices;

  bool engineSource = false;
  for (AudioSource* s : engine.findObjectsOfType<AudioSource>()) {
    if (!s->enabled() || !s->isPlaying()) continue;
    const Clip clip = clipNamed(s->clip);
    if (clip == Clip::None) continue;
    const uint64_t key = keyOf(*s);
    if (restarted.count(s->gameObject().name)) ++starts[key];
    VoiceSpec v{key, clip, s->volume, s->pitch, s->loop, starts[key]};
    if (clip == Clip::Engine) {
      engineSource = true;
      v.loop = true;
      if (const VehicleController* car = carOf(engine, s->gameObject()))
        v.pitch *= enginePitch(*car);
    }
    voices.push_back(v);
  }
  // The vehicle package sounds its running engines itself, while the game is not paused.
  if (!engineSource && engine.timeScale() > 0)
    for (VehicleController* car : engine.findObjectsOfType<VehicleController>())
      if (car->enabled() && car->engineRunning())
        voices.push_back({keyOf(*car), Clip::Engine, kCarEngineVolume, enginePitch(*car), true, 0});
  return voices;
}

SoundOutput::SoundOutput() : mixer_(std::make_unique<Mixer>(kSampleRate)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{}, got{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &SoundOutput::callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

SoundOutput::~SoundOutput() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundOutput::callback(void* self, uint8_t* stream, int bytes) {
  auto* out = static_cast<SoundOutput*>(self);
  out->mixer_->mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

void SoundOutput::onSoundTrace(std::string_view text) {
  constexpr std::string_view kPlay = "play ";
  if (text.substr(0, kPlay.size()) == kPlay) restarted_.emplace(text.substr(kPlay.size()));
}

void SoundOutput::update(const Engine& engine) {
  mixer_->setVoices(collectVoices(engine, restarted_, starts_));
  restarted_.clear();
}

void SoundOutput::reset() {
  restarted_.clear();
  starts_.clear();
  mixer_->setVoices({});
}

}  // namespace curbside::render
