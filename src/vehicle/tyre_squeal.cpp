/*
 * Each physics step turns the car's sideways speed into a strength from 0 to 1, then starts or
 * stops the sound by it.
 */
#include "vehicle/tyre_squeal.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/ui/audio.h"
#include "vehicle/vehicle.h"

namespace curbside {

namespace {
constexpr float kStopAfter = 0.2f;  // seconds of grip before the squeal stops
}

void TyreSqueal::fixedUpdate() {
  const VehicleController* car = nullptr;
  for (GameObject* p = &gameObject(); p && !car; p = p->parent()) car = p->get<VehicleController>();
  const Rigidbody* body = car ? car->getComponent<Rigidbody>() : nullptr;
  float slide = 0;
  if (body) slide = std::abs(glm::dot(body->velocity(), car->gameObject().right()));
  const float span = std::max(fullSlide - startSlide, 0.01f);
  // With the default limits, a slide of 5.25 m/s gives 2.75 / 5.5 = 0.5.
  strength_ = std::clamp((slide - startSlide) / span, 0.0f, 1.0f);

  AudioSource* source = getComponent<AudioSource>();
  if (!source) return;
  // Any slide resets the count, so only unbroken grip reaches kStopAfter.
  quietFor_ = strength_ > 0 ? 0 : quietFor_ + engine().time().fixedDeltaTime;
  if (strength_ > 0 && !source->isPlaying()) source->play();
  if (quietFor_ >= kStopAfter && source->isPlaying()) source->stop();
}

}  // namespace curbside
