#!/bin/sh
# Takes the README's screenshots with the real game under a virtual X server:
#   level-in-play.png  level 1 just after the countdown, the car driving off: a day on grass
#   pause-panel.png    the same level paused
#   mode-screen.png    the mode screen, the career open and the time trial still locked
#   parking-mission.png  a career mission: its instruction, the target line and marker
#   level-lake.png     level 9, the causeway through the lake
#   level-spinners.png level 13, the spinning bars of the park
#   level-high-road.png level 39, the busiest, its long road through the city
#   level-city.png     level 17, a city street: shop fronts, pavements and blocks
#   level-desert.png   level 4, the desert: dunes, rocks and cacti
#   garage.png         the garage with the first car
#   level-traffic.png  level 7, the bot passing a taxi on its round
#   level-pedestrians.png level 10, walkers crossing the old town's street
#   level-finish.png   level 1, the bot coming up to the finish gate
# Usage: docs/screenshots/take.sh [BUILD_DIR]   (default build/default)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-build/default}/curbside
[ -x "$game" ] || { echo "no $game: build the curbside target first" >&2; exit 2; }
work=$(mktemp -d)
. "$here/../../scripts/xvfb.sh"
xvfb_cleanup() { rm -rf "$work"; }
xvfb_start

shot() {  # NAME SCRIPT-TEXT SECONDS-AFTER [SCENE]
  printf '%b' "$2" > "$work/$1.run"
  SDL_AUDIODRIVER=dummy "$game" play --data-dir "$work/data-$1" --scene "${4:-GamePlay}" \
    --script "$work/$1.run" --screenshot "$here/$1.png" --after "$3" >/dev/null
}
level() {  # NAME LEVEL-INDEX SECONDS-OF-DRIVING: the level chosen, then launched afresh
  shot "$1" "set CurrentLevel $2\nlaunch GamePlay\nwait 6.5\ndrive 1 0\nwait $3\n" 0.3
}
bot() {  # NAME LEVEL-INDEX SECONDS-OF-THE-BOT'S-DRIVING
  shot "$1" "set CurrentLevel $2\nlaunch GamePlay\nwait 6.5\nautopilot on\nwait $3\n" 0.3
}
shot level-in-play 'wait 6.5\ndrive 1 0\nwait 2\n' 0.3
shot pause-panel 'wait 7\nclick Canvas/HUD/Pause\n' 0.3
shot mode-screen 'set CarriermMode 1\nwait 1\ncall MenuController.SetScreens 1\nwait 1\n' 0.3 MainMenu
shot parking-mission 'set Mode 2\nset M2LevelNbr 0\nset CurrentLevel_CarrierMode 0\nscene Parking\nwait 6.5\ndrive 1 0\nwait 1\n' 0.3 MainMenu
level level-lake 8 2
level level-spinners 12 2
level level-high-road 38 3
level level-city 16 2
level level-desert 3 2
shot garage 'wait 1\nclick Canvas/MainScreen/GarageButton\nwait 1\n' 0.3 MainMenu
bot level-traffic 6 7
bot level-pedestrians 9 4
bot level-finish 0 7.7
echo "wrote the screenshots in $here"
