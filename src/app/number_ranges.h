// The ranges of the numbers a script and `play` take: wide enough for any script a test
// needs, narrow enough that no conversion to frames, milliseconds or floats can overflow.
// NaN and infinities are outside every range. README.md lists them beside the commands.
#pragma once

#include <limits>

namespace curbside {

struct NumberRange {
  double lo, hi;
  bool holds(double v) const { return v >= lo && v <= hi; }  // false for NaN
};

namespace ranges {
/// wait, until's limit, clock, play --after: up to a day.
inline constexpr NumberRange kSeconds{0, 86400};
/// frames N: a day at 115 frames a second.
inline constexpr NumberRange kFrames{0, 10'000'000};
/// run --fps.
inline constexpr NumberRange kFps{1, 1000};
/// --memory, in MB.
inline constexpr NumberRange kMemoryMB{1, 1'048'576};
/// drive THROTTLE STEER [BRAKE].
inline constexpr NumberRange kDriveInput{-1, 1};
/// pointer down X Y, pointer move DX DY, drag REF DX: pixels.
inline constexpr NumberRange kPixels{-100'000, 100'000};
/// touches N.
inline constexpr NumberRange kTouches{0, 10};
/// adnet ... latency MS: up to an hour.
inline constexpr NumberRange kLatencyMs{0, 3'600'000};
/// A float a script writes (set, call, slide): finite once it is a float.
inline constexpr NumberRange kFloat{-std::numeric_limits<float>::max(),
                                    std::numeric_limits<float>::max()};
/// expect rotation REF HEADING: degrees.
inline constexpr NumberRange kHeading{-360, 360};
/// expect rotation's TOLERANCE: degrees.
inline constexpr NumberRange kHeadingTolerance{0, 180};
}  // namespace ranges

}  // namespace curbside
