#!/bin/sh
# Frame times of a level in the window at 1280x720 under a virtual X server: the mean and
# the 99th percentile over 600 frames (curbside_bench's WindowLevelFrame).
# Usage: bench/window_frame_times.sh [BUILD_DIR]   (default build/default)
set -eu
build=${1:-build/default}
bench="$build/curbside_bench"
[ -x "$bench" ] || { echo "no $bench: build the curbside_bench target first" >&2; exit 2; }
. "$(dirname "$0")/../scripts/xvfb.sh"
xvfb_start
SDL_AUDIODRIVER=dummy "$bench" --benchmark_filter=WindowLevelFrame
