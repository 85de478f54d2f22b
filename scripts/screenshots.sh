#!/usr/bin/env bash
# screenshots.sh -- the README's screenshots, from the real programs in a private X display, at the
# scales they open at on today's desktops: the title and play at scale 4 (1920 x 1080), the editor at
# scale 2 (2560 x 1440).
# usage: screenshots.sh RUN_DIR DOCS   (from the source tree: play replays assets/levels/level1.route)
set -uo pipefail
. "$(dirname "$0")/../tests/e2e/lib.sh"
run=$1 docs=$2

# shot NAME W H: the window's picture (at the display's top left) as a 256-colour PNG, like the pictures.
shot() {
    e2e_shot "$1"
    /usr/bin/convert "$E2E_WORK/$1.png" -crop "$2x$3+0+0" +repage -strip "PNG8:$docs/$1.png" ||
        e2e_fail "writing $docs/$1.png"
    echo "$1.png: $2 x $3, $(($(stat -c %s "$docs/$1.png") / 1024)) KiB"
}

# A fresh private display (and work folder) for each program run.
fresh_display() {
    [ -n "$E2E_WORK" ] && e2e_cleanup
    E2E_WORK="" E2E_XVFB_PID="" E2E_APP_PID=""
    E2E_SCREEN=1600x1200x24 e2e_init "$run"
}

fresh_display
e2e_start brastok --scale 4
e2e_window brastok
sleep 2
shot title 1280 800

# Play: level 1's route replayed, six seconds in (a tree, a pool, an enemy, the hero in a jump).
fresh_display
cp "$(dirname "$0")/../assets/levels/level1.route" "$E2E_WORK/"
e2e_start brastok --scale 4 --replay level1.route
e2e_window brastok
sleep 6
e2e_alive "in play"
shot play 1280 800

fresh_display
e2e_start dorpel --scale 2 level1.lvx
e2e_window dorpel
# The pointer over the map view, as while placing tiles.
xdotool mousemove --window "$E2E_WIN" 430 250
sleep 2
shot editor 1280 960
