// Colours more than one scene builder paints with, so a road or a panel looks the same in
// every scene.
#pragma once

#include "engine/ui/render_model.h"

namespace curbside::scene_colors {

constexpr Color kRoad{0.32f, 0.33f, 0.36f, 1};
constexpr Color kWater{0.15f, 0.4f, 0.8f, 0.8f};
constexpr Color kArrow{0.1f, 0.9f, 0.9f, 0.8f};
constexpr Color kTraffic{0.75f, 0.75f, 0.8f, 1};
constexpr Color kPedestrian{0.9f, 0.55f, 0.4f, 1};
constexpr Color kBackdrop{0.05f, 0.07f, 0.12f, 0.92f};  ///< behind a panel's contents

}  // namespace curbside::scene_colors
