// The scene's and the sky's programs for levels after dark: the scene lit by lamps and
// headlights as well, the sky with stars. Each is built the first time a level needs it, so
// the menus and day levels never compile them, and runs only where it is used: a software
// renderer would pay for the lights and stars on every pixel of every level otherwise.
#pragma once

#include <cstdint>

#include "render/gl_program.h"
#include "render/surface_kinds.h"

namespace curbside::render {

class NightPrograms {
 public:
  explicit NightPrograms(GlslDialect dialect) : dialect_(dialect) {}
  ~NightPrograms();
  NightPrograms(const NightPrograms&) = delete;
  NightPrograms& operator=(const NightPrograms&) = delete;

  /// The scene lit by the local lights, cheap (see kCheapShaders) or detailed, for one
  /// group of surfaces (see surface_kinds.h).
  uint32_t litScene(bool cheap, int group);
  uint32_t starrySky(bool cheap);

 private:
  GlslDialect dialect_;
  uint32_t scene_[2][kSurfaceGroups] = {}, sky_[2] = {};  // [cheap][group]
};

}  // namespace curbside::render
