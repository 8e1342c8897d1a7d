// The world the window draws around a level or a parking mission: land to the horizon by theme,
// kerbs and pavements, scenery, and the look of the level's own roads, walls and water. All of it
// is derived from the scene's objects each frame (a new level is noticed by its layout) and none of
// it is a scene object or a physics body.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/mat4x4.hpp>
#include <optional>
#include <vector>

#include "render/meshes.h"
#include "render/world_layout.h"
#include "render/world_roads.h"
#include "render/world_scenery.h"

namespace curbside::render {

class WorldDrawer {
 public:
  /// How the world hands its shapes to the scene renderer.
  struct Sink {
    std::function<void(int mesh, const glm::mat4& model, Color color, int surface, bool casts)> add;
    /// Draws the model file `name` placed by `model`; false when there is no such model.
    std::function<bool(const char* name, const glm::mat4& model, bool casts)> addModel;
    /// Uploads `mesh` into mesh slot `slot` (a new slot when negative); returns the slot.
    std::function<int(const Mesh& mesh, int slot)> upload;
  };
  struct Reach {
    float land, props, shadows;  ///< metres from the eye
    float blocks;                ///< past this a building is drawn as a plain block
  };
  /// Where the camera is and which way it looks, for culling what lies out of its view.
  struct View {
    Vec3 eye;
    Vec3 forward;
    float halfAngle;  ///< radians, from the forward to the view's left or right edge
  };

  /// Reads the level (or the parking mission) from the scene; false when it has neither.
  bool update(const Engine& engine);
  /// The surface a level's own shape is drawn with, its colour adjusted; nothing for a shape
  /// the world leaves alone. Only after update() found a level.
  std::optional<int> surfaceFor(const GameObject& o, Color& color) const;
  /// The level's own ground plane, far below, which the world's land stands in for.
  bool replaces(const GameObject& o) const;
  /// Hands the land, road strips and scenery near `eye` to `sink`.
  void emit(const View& view, Reach reach, const Sink& sink);

 private:
  struct Tile {
    Vec2 centre;
    float radius;
    int slot;
  };
  void rebuild(const Sink& sink);

  std::optional<LevelWorld> level_;
  // The look the level was read for, and its seed: the same level while both hold (a level
  // built again may take the freed look's place, but then with its own seed).
  const LevelLook* look_ = nullptr;
  uint32_t lookSeed_ = 0;
  std::vector<const GameObject*> missionLayouts_;  // the parking mission's shown layouts
  uint64_t built_ = 0;  // the fingerprint of the level the tiles and props are for
  bool stale_ = true;
  std::vector<int> slots_;  // mesh slots for land tiles, reused from level to level
  std::vector<Tile> tiles_;
  std::vector<RoadStrip> strips_;
  std::vector<Prop> props_;
  std::vector<std::pair<float, int>> near_;  // props in view this frame: distance, index
};

}  // namespace curbside::render
