/*
 * Eases heading and height separately, then rebuilds the camera's position from the two.
 */
#include "cameras/follow_behind.h"

#include "engine/object.h"

namespace curbside {

void followBehind(GameObject& camera, const GameObject& subject, const FollowSettings& s,
                  float dt) {
  Vec3 subjectPos = subject.position();
  float wantedHeading = subject.eulerAngles().y;
  float wantedHeight = subjectPos.y + s.height;

  // The lerp clamps rotationDamping * dt to 0..1, so 0 keeps the present heading and 1 or more
  // snaps.
  float heading = lerpAngleDeg(camera.eulerAngles().y, wantedHeading, s.rotationDamping * dt);
  float cameraHeight = lerpClamped(camera.position().y, wantedHeight, s.heightDamping * dt);

  Vec3 pos = subjectPos - (eulerDeg(0, heading, 0) * kForward) * s.distance;
  // Replaces the subject's own height, which pos carried over from subjectPos.
  pos.y = cameraHeight;
  camera.setPosition(pos);
  camera.lookAt(subjectPos);
}

}  // namespace curbside
