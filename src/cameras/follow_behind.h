// The follow step the orbit cameras share: ease the camera's heading toward the subject's,
// its height toward the subject's height plus an offset, and sit behind the subject.
#pragma once

namespace curbside {

class GameObject;

struct FollowSettings {
  float distance = 10;        ///< horizontal distance behind the subject
  float height = 5;           ///< height above the subject aimed at
  float rotationDamping = 0;  ///< heading easing rate, per second
  float heightDamping = 0;    ///< height easing rate, per second
};

/// Places `camera` behind `subject` and looks at it; `dt` is the frame's game seconds.
void followBehind(GameObject& camera, const GameObject& subject, const FollowSettings& s, float dt);

}  // namespace curbside
