// The showroom cameras' class-wide flags and last-made instances, kept in the current
// engine's run so that each launch starts with no swipe under way and no camera known.
#pragma once

#include "engine/engine.h"

namespace curbside {

class MyCamera;
class SpinFollowCamera;
class My_Drag;

struct ShowroomFlags {
  Ref<MyCamera> orbitCamera;
  bool orbitPaused = false;  ///< MyCamera::isDrag
  Ref<SpinFollowCamera> spinCamera;
  bool spinPaused = false;  ///< SpinFollowCamera::isDrag
  bool spinRotating = true;
  Ref<My_Drag> dragHandle;
  bool swipeOnHandle = false;  ///< My_Drag::isdrag
};

/// The current run's flags (an engine must be current).
inline ShowroomFlags& showroomFlags() { return Engine::current().run().get<ShowroomFlags>(); }

}  // namespace curbside
