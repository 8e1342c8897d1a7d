// The one look of every screen: the colours the painter and the overlays draw with.
#pragma once

#include "engine/ui/render_model.h"

namespace curbside::render::theme {

constexpr Color kButton{0.13f, 0.45f, 0.86f, 0.95f};      ///< a button's face
constexpr Color kButtonLow{0.1f, 0.36f, 0.74f, 0.95f};    ///< the foot of its gradient
constexpr Color kButtonOff{0.34f, 0.37f, 0.42f, 0.8f};    ///< not interactable
constexpr Color kChosen{0.98f, 0.72f, 0.16f, 1};          ///< the chosen option's rim, stars
constexpr Color kRim{1, 1, 1, 0.4f};                      ///< outlines
constexpr Color kPanelEdge{0.45f, 0.6f, 0.9f, 0.55f};     ///< a framed panel's border
constexpr Color kCard{0.16f, 0.26f, 0.44f, 0.95f};        ///< a grid cell, a picture card
constexpr Color kCardLocked{0.16f, 0.18f, 0.22f, 0.95f};  ///< a locked cell
constexpr Color kInk{1, 1, 1, 1};
constexpr Color kGood{0.32f, 0.82f, 0.42f, 1};       ///< full gauges
constexpr Color kWarn{1, 0.32f, 0.22f, 1};           ///< low fuel, too few coins
constexpr Color kLock{0.85f, 0.87f, 0.92f, 1};       ///< a padlock
constexpr Color kShade{0.02f, 0.03f, 0.06f, 0.55f};  ///< a HUD badge's backdrop

}  // namespace curbside::render::theme
