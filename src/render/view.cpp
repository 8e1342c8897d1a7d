/*
 * Chooses the camera to draw through, copies an eye from it, and builds the matrices that carry a
 * shape from its own space to clip space. Shake and a changed field of view go into the copied eye
 * alone. The results combine as projection * view * model, and nothing is kept between calls.
 */
#include "render/view.h"

#include <glm/gtc/matrix_transform.hpp>

namespace curbside::render {

Camera* activeCamera(const Engine& engine) {
  Camera* best = nullptr;
  for (Camera* c : engine.findObjectsOfType<Camera>()) {
    if (!c->enabled()) continue;
    if (!best || c->depth > best->depth || (c->depth == best->depth && c->isMain && !best->isMain))
      best = c;
  }
  return best;
}

EyeView eyeView(const Camera& camera, const CameraFeel* feel) {
  const GameObject& o = camera.gameObject();
  EyeView eye{o.position(), o.rotation(), camera.fieldOfView};
  if (!feel) return eye;
  const Vec2 shake = feel->shakeOffset();
  eye.position += eye.rotation * kRight * shake.x + eye.rotation * kUp * shake.y;
  eye.fovDeg = feel->fieldOfView(camera.fieldOfView);
  return eye;
}

glm::mat4 viewMatrix(Vec3 position, Quat rotation) {
  const Vec3 right = rotation * kRight, up = rotation * kUp, forward = rotation * kForward;
  glm::mat4 v(1.0f);
  // Rows: right, up, −forward (glm is column-major: m[column][row]).
  for (int i = 0; i < 3; ++i) {
    v[i][0] = right[i];
    v[i][1] = up[i];
    v[i][2] = -forward[i];
  }
  // The third term stays positive because its row is already negated: a point 5 ahead of the eye
  // gets view z −5.
  v[3][0] = -glm::dot(right, position);
  v[3][1] = -glm::dot(up, position);
  v[3][2] = glm::dot(forward, position);
  return v;
}

glm::mat4 projectionMatrix(float fovDeg, float aspect, float nearPlane, float farPlane) {
  return glm::perspective(glm::radians(fovDeg), aspect > 0 ? aspect : 1.0f, nearPlane, farPlane);
}

glm::mat4 modelMatrix(const GameObject& object, Vec3 size) {
  glm::mat4 m =
      glm::translate(glm::mat4(1.0f), object.position()) * glm::mat4_cast(object.rotation());
  // Scaling reaches a point before rotation and translation, so `size` stretches along the
  // object's own axes.
  return glm::scale(m, object.lossyScale() * size);
}

}  // namespace curbside::render
