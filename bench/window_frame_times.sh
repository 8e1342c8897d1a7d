#!/bin/sh
# Frame times of a level in the window at 1280x720 under a virtual X server: the mean and
# the 99th percentile over 600 frames (curbside_bench's WindowLevelFrame).
# Usage: bench/window_frame_times.sh [BUILD_DIR]   (default build/default)
set -eu
build=${1:-build/default}
bench="$build/curbside_bench"
[ -x "$bench" ] || { echo "no $bench: build the curbside_bench target first" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (scripts/install-deps)" >&2; exit 2; }

# Xvfb picks a free display itself and writes its number once it accepts clients.
displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -f "$displayfile"' EXIT INT TERM
i=0
until [ -s "$displayfile" ] && grep -q . "$displayfile"; do
  i=$((i + 1))
  [ $i -lt 200 ] || { echo "Xvfb did not start" >&2; exit 2; }
  sleep 0.05
done
n=$(head -n1 "$displayfile")
DISPLAY=":$n" SDL_AUDIODRIVER=dummy "$bench" --benchmark_filter=WindowLevelFrame
