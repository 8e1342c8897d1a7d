// Pictures of the garage's cars for their cards: each car's model drawn once, in its own
// colour, on a clear background into a texture, the first time the garage shows that car.
// A picture named after a car ("car_hatch", the card's picture in content/cars.json) is
// found here; any other picture is not.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace curbside::render {

class SceneRenderer;

class CardPictures {
 public:
  /// The texture's size in pixels: about twice what a card shows, so it is drawn smooth.
  static constexpr int kWidth = 512, kHeight = 340;

  CardPictures() = default;
  ~CardPictures();
  CardPictures(const CardPictures&) = delete;
  CardPictures& operator=(const CardPictures&) = delete;

  /// Draws the pictures of the garage's cars that are not drawn yet (the garage shown in
  /// `engine`, if any). Needs a current GL context; leaves the window's framebuffer bound.
  void update(const Engine& engine, SceneRenderer& scene);
  /// The GL texture of the picture `name`, or 0 where there is none.
  uint32_t texture(const std::string& name) const;
  /// The picture's RGBA pixels, bottom row first (kWidth × kHeight); empty where there is none.
  std::vector<uint8_t> pixels(const std::string& name) const;

 private:
  std::map<std::string, uint32_t> textures_;
  uint32_t framebuffer_ = 0, depth_ = 0;
};

}  // namespace curbside::render
