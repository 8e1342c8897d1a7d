#!/bin/sh
# Frame times of levels in the window at 1280x720 under a virtual X server: the mean and
# the 99th percentile over 600 frames (curbside_bench's WindowLevelFrame), for level 1 and
# the busiest level (39), at high quality and at low; then the garage's (WindowGarageFrame)
# and level 1 with its effects at their fullest (WindowEffectsFrame), and the first parking
# mission of each play mode (WindowMissionFrame). Each runs in a process
# of its own (one window per process), on the cores given (default: all).
# Usage: bench/window_frame_times.sh [BUILD_DIR] [CPU_LIST]   e.g. build/default 0,1
# With a CPU list, give the software renderer as many threads as cores, or it starts one per
# core of the machine:   LP_NUM_THREADS=2 bench/window_frame_times.sh build/default 0,1
set -eu
build=${1:-build/default}
cpus=${2:-}
bench="$build/curbside_bench"
[ -x "$bench" ] || { echo "no $bench: build the curbside_bench target first" >&2; exit 2; }
. "$(dirname "$0")/../scripts/xvfb.sh"
xvfb_start
run() {  # FILTER: one benchmark case, in a process of its own, on the cores given
  if [ -n "$cpus" ]; then
    SDL_AUDIODRIVER=dummy taskset -c "$cpus" "$bench" --benchmark_filter="$1"
  else
    SDL_AUDIODRIVER=dummy "$bench" --benchmark_filter="$1"
  fi
}
for level in 1 39; do
  for high in 1 0; do run "WindowLevelFrame/level:$level/high:$high/"; done
done
for high in 1 0; do run "WindowGarageFrame/high:$high"; done
for high in 1 0; do run "WindowEffectsFrame/high:$high/"; done
for mode in 1 2 3; do
  for high in 1 0; do run "WindowMissionFrame/mode:$mode/high:$high/"; done
done
