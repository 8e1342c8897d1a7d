#!/bin/sh
# Takes the README's screenshots with the real game under a virtual X server:
#   level-in-play.png  level 1 just after the countdown, the car driving off: the HUD with
#                      its speedometer and distance bar, under the banner
#   pause-panel.png    the same level paused, dimmed behind the panel
#   level-complete.png level 1 finished by the autopilot: the figures counted up (a second
#                      after the panel opens), the stars
#   level-failed.png   level 1 out of time, the failed panel saying why
#   portrait.png       level 1 on a portrait screen (720x1280)
#   wheel-scheme.png   the steering-wheel scheme's wheel in place of the steering buttons
#   mode-screen.png    the mode screen, the career open and the time trial still locked
#   parking-mission.png  a career mission: its instruction, the target line and marker
#   level-lake.png     level 9, the causeway through the lake
#   level-spinners.png level 13, the spinning bars of the park
#   level-high-road.png level 39, the busiest, its long road through the city
#   level-city.png     level 17, a city street: shop fronts, pavements and blocks
#   level-desert.png   level 4, the desert: dunes, rocks and cacti
#   garage.png         the garage with the first car
#   level-dusk.png     level 23 at dusk: a low sun, long shadows, the lamps coming on
#   level-night.png    level 37 at night: headlights, street lamps, a moon and stars
#   level-traffic.png  level 7, the bot passing a taxi on its round
#   level-pedestrians.png level 10, walkers crossing the old town's street
#   level-finish.png   level 1, the bot coming up to the finish gate
#   tyre-smoke.png     level 1, the car spun round: tyre smoke and skid marks
#   finish-confetti.png  level 1 just finished, confetti over the car
# Usage: docs/screenshots/take.sh [BUILD_DIR]   (default build/default)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-build/default}/curbside
[ -x "$game" ] || { echo "no $game: build the curbside target first" >&2; exit 2; }
work=$(mktemp -d)
. "$here/../../scripts/xvfb.sh"
xvfb_cleanup() { rm -rf "$work"; }
XVFB_SCREEN=1280x1280x24 xvfb_start  # tall enough for the portrait picture

shot() {  # NAME SCRIPT-TEXT SECONDS-AFTER [SCENE] [WINDOW-SIZE]
  printf '%b' "$2" > "$work/$1.run"
  SDL_AUDIODRIVER=dummy "$game" play --data-dir "$work/data-$1" --scene "${4:-GamePlay}" \
    --window "${5:-1280x720}" --script "$work/$1.run" --screenshot "$here/$1.png" \
    --after "$3" >/dev/null
}
# Level 1 entered from the menu, as a player does, so its banner shows; no full-screen ad
# covers the pictures.
into_level='adnet display interstitial fill off\nadnet video all fill off\nwait 1\nscene GamePlay\nwait 6.5\n'
menu_level() {  # NAME SCRIPT-TEXT-AFTER-THE-COUNTDOWN SECONDS-AFTER [WINDOW-SIZE]
  shot "$1" "$into_level$2" "$3" MainMenu "${4:-1280x720}"
}
level() {  # NAME LEVEL-INDEX SECONDS-OF-DRIVING: the level chosen, then launched afresh
  shot "$1" "set CurrentLevel $2\nlaunch GamePlay\nwait 6.5\ndrive 1 0\nwait $3\n" 0.3
}
bot() {  # NAME LEVEL-INDEX SECONDS-OF-THE-BOT'S-DRIVING
  shot "$1" "set CurrentLevel $2\nlaunch GamePlay\nwait 6.5\nautopilot on\nwait $3\n" 0.3
}
menu_level level-in-play 'drive 1 0\nwait 2\n' 0.3
menu_level pause-panel 'drive 1 0\nwait 1\nclick Canvas/HUD/Pause\n' 0.3
menu_level level-complete 'autopilot on\nuntil "sound: play Finish" 60\nwait 5\n' 1.3
menu_level level-failed 'drive 1 0\nwait 1\nclock 1\nwait 8\n' 0.3
menu_level portrait 'drive 1 0\nwait 2\n' 0.3 720x1280
menu_level wheel-scheme 'call GameController.SetMobileController 2\ndrive 1 0.5\nwait 1.2\n' 0.3
shot mode-screen 'set CarriermMode 1\nwait 1\ncall MenuController.SetScreens 1\nwait 1\n' 0.3 MainMenu
shot parking-mission 'set Mode 2\nset M2LevelNbr 0\nset CurrentLevel_CarrierMode 0\nscene Parking\nwait 6.5\ndrive 1 0\nwait 1\n' 0.3 MainMenu
level level-lake 8 2
level level-spinners 12 2
level level-high-road 38 3
level level-city 16 2
level level-desert 3 2
level level-dusk 22 2
level level-night 36 2
shot tyre-smoke 'wait 6.5\ndrive 1 0\nwait 5\ndrive 0 1 1\nwait 0.4\n' 0.3
shot finish-confetti 'wait 6.5\ndrive 1 0\nwait 10.1\n' 0.05
shot garage 'wait 1\nclick Canvas/MainScreen/GarageButton\nwait 1\n' 0.3 MainMenu
bot level-traffic 6 7
bot level-pedestrians 9 4
bot level-finish 0 7.7
echo "wrote the screenshots in $here"
