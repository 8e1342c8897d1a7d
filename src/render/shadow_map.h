// The sun's shadow map: a depth texture compared in the lookup (hardware 2×2 filtering).
#pragma once

#include <cstdint>

namespace curbside::render {

class ShadowMap {
 public:
  explicit ShadowMap(int size);
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  /// Binds the map as the target of a depth pass and clears it.
  void beginPass() const;
  /// Binds the map for reading at texture unit `unit`.
  void bindTexture(int unit) const;
  int size() const { return size_; }

 private:
  int size_;
  uint32_t texture_ = 0, framebuffer_ = 0;
};

}  // namespace curbside::render
