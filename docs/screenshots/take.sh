#!/bin/sh
# Takes the README's screenshots with the real game under a virtual X server:
#   level-in-play.png  a level just after the countdown, the car driving off
#   pause-panel.png    the same level paused
# Usage: docs/screenshots/take.sh [BUILD_DIR]   (default build/default)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-build/default}/curbside
[ -x "$game" ] || { echo "no $game: build the curbside target first" >&2; exit 2; }
work=$(mktemp -d)
. "$here/../../scripts/xvfb.sh"
xvfb_cleanup() { rm -rf "$work"; }
xvfb_start

shot() {  # NAME SCRIPT-TEXT SECONDS-AFTER
  printf '%b' "$2" > "$work/$1.run"
  SDL_AUDIODRIVER=dummy "$game" play --data-dir "$work/data-$1" --scene GamePlay \
    --script "$work/$1.run" --screenshot "$here/$1.png" --after "$3" >/dev/null
}
shot level-in-play 'wait 6.5\ndrive 1 0\nwait 2\n' 0.3
shot pause-panel 'wait 7\nclick Canvas/HUD/Pause\n' 0.3
echo "wrote $here/level-in-play.png and $here/pause-panel.png"
