/*
 * Builds each night program on first request and keeps its id for later calls, 0 marking one not
 * built yet; every call, the destructor included, needs the GL context to be current.
 */
#include "render/night_programs.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

#include "render/scene_shaders.h"

namespace curbside::render {

NightPrograms::~NightPrograms() {
  // Programs that were never requested are still 0, which glDeleteProgram ignores.
  for (const auto& groups : scene_)
    for (uint32_t p : groups) glDeleteProgram(p);
  for (uint32_t p : sky_) glDeleteProgram(p);
}

uint32_t NightPrograms::litScene(bool cheap, int group) {
  uint32_t& p = scene_[cheap ? 1 : 0][group];
  if (!p) {
    const std::string defines =
        std::string(cheap ? kCheapShaders : "") + kLocalLightShaders + surfaceGroupDefine(group);
    p = buildProgram(dialect_, kSceneVertexShader, kSceneFragmentShader, defines.c_str());
  }
  return p;
}

uint32_t NightPrograms::starrySky(bool cheap) {
  uint32_t& p = sky_[cheap ? 1 : 0];
  if (!p) {
    const std::string defines = std::string(cheap ? kCheapShaders : "") + kStarryShaders;
    p = buildProgram(dialect_, kSkyVertexShader, kSkyFragmentShader, defines.c_str());
  }
  return p;
}

}  // namespace curbside::render
