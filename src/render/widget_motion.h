// The looks of widgets that move with time (WidgetLook): a widget that springs in when it
// appears, an icon that pops when its text changes, one that flashes while a warning is up,
// a figure that counts up from 0 when its panel appears. Remembers when each thing appeared
// or changed between frames and applies it to a fresh layout before it is painted; the
// game's own widgets are never changed.
#pragma once

#include <map>
#include <string>

#include "render/widget_layout.h"

namespace curbside::render {

/// The scale of a widget `t` seconds after it appeared, springing past 1 and settling.
float popInScale(float t);
/// The scale of a widget `t` seconds after what it shows changed: a short bump, then 1.
float bumpScale(float t);
/// `text` with its figure at `share` of its value ("x 1000" at 0.5: "x 500"); unchanged
/// when it holds no figure.
std::string countedUp(const std::string& text, float share);

class WidgetMotion {
 public:
  void apply(Layout& layout, double now);
  /// A new engine: everything appears afresh.
  void reset();

 private:
  struct Seen {
    double since = 0;     // first laid out, this time on screen
    double changed = -1;  // its watched text last changed
    std::string watched;  // that text as last seen
    bool fresh = true;    // laid out this frame
  };
  std::map<const GameObject*, Seen> seen_;
};

}  // namespace curbside::render
