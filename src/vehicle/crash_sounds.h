// The car's crash sounds: on a contact, the change of the car's velocity across that physics
// step is the impact; a light knock, a solid crash or a heavy one plays by its strength, as
// loud within its band as the impact is hard.
#pragma once

#include "engine/component.h"
#include "engine/ui/audio.h"

namespace curbside {

class CrashSounds : public Component {
  CURBSIDE_COMPONENT(CrashSounds)
 public:
  /// The light, solid and heavy crash sources (child objects of the car).
  Ref<AudioSource> light, solid, heavy;

  /// The impact (m/s of velocity change) of the last contact.
  float lastImpact() const { return lastImpact_; }
  void fixedUpdate() override;
  void onCollisionEnter(GameObject& other) override;
  void reflect(Reflector& r) override {
    r.field("light", light);
    r.field("solid", solid);
    r.field("heavy", heavy);
  }

 private:
  Vec3 before_{0, 0, 0};
  float lastImpact_ = 0;
};

}  // namespace curbside
