// The level's lamp posts (see street_lamps.h) drawn from their model: near the camera only,
// their lamps glowing after dark with a halo and lighting what is around them.
#include <glm/gtc/matrix_transform.hpp>

#include "render/scene_renderer.h"

namespace curbside::render {

namespace {

// Halos: across, how strong at their middle, how far from the camera drawn.
constexpr float kHaloSize = 1.8f, kHaloAlpha = 0.35f, kHaloReach = 150;
// Posts are drawn this far behind the camera, for the shadows they throw ahead.
constexpr float kPostsBehind = 35;

}  // namespace

void SceneRenderer::addLampPosts(const AddShape& add, Vec3 eye) {
  const GpuModel* post = lampPosts_ && !lampPosts_->empty() ? model("lamp_post") : nullptr;
  if (!post) return;
  for (const LampPost& lamp : *lampPosts_) {
    // Only the posts the camera can make out: a software renderer pays for every vertex.
    const Vec3 offset = lamp.base - eye;
    if (glm::length(offset) > postReach_ || glm::dot(offset, lookingAlong_) < -kPostsBehind)
      continue;
    const Quat turn = eulerDeg(0, lamp.heading, 0);
    const glm::mat4 base = glm::translate(glm::mat4(1.0f), lamp.base) * glm::mat4_cast(turn);
    for (const GpuModel::Part& p : post->parts) {
      const glm::mat4 m = base * p.pivot;
      if (p.material == "lamp" && lightsOn_) {
        add(p.mesh, m, p.glow, kGlowing);
        localLights_.addPoint(streetLampLight(Vec3(m[3]), turn * kForward));
        // A soft halo round the lamp (a see-through glow fades to its outline), near
        // enough to be seen through the fog; high quality only.
        if (knobsFor(quality_).detailedShading && glm::length(Vec3(m[3]) - eye) < kHaloReach)
          add(haloMesh_, glm::scale(glm::translate(glm::mat4(1.0f), Vec3(m[3])), Vec3{kHaloSize}),
              {p.glow.r, p.glow.g, p.glow.b, kHaloAlpha}, kGlowing);
      } else {
        add(p.mesh, m, p.color, kPlain);
      }
    }
  }
}

}  // namespace curbside::render
