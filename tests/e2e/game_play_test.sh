#!/usr/bin/env bash
# game_play_test.sh -- playing brastok with real key presses: the hero runs and jumps, walks into water
# three times, the game-over sequence plays, the title comes back, and Esc, Esc ends the program.
# usage: game_play_test.sh RUN_DIR DATPEEK LVTOOL
here=$(dirname "$0")
. "$here/lib.sh"
. "$here/game_lib.sh"
e2e_init "$1"
game_lib_init "$2"
"$3" build "$here/levels/water.txt" "$E2E_WORK/level1.lvx" || e2e_fail "cannot build the test level"

# Differences between two pictures of play, below the status line and above the water row: the hero.
hero_moves() { e2e_diff_box "$1" "$2" 0 14 318 160; }

e2e_start brastok
e2e_window brastok
wait_screen title title
tap_until s title play play_start
# Pictures of play, below the status line and above the water row, once the camera has settled on the hero.
settled() { e2e_wait_steady "$1" 0 14 318 160 20 "$2"; }
settled p0 "the start of play"

# Running right: the hero is seen at a new place, further right.
e2e_key d 0.4
settled p1 "the run to the right"
read -r w h x y <<<"$(hero_moves p0 p1)"
[ "$w" -ge 40 ] || e2e_fail "running right moved nothing wide enough: ${w}x${h}+${x}+${y}"

# Jumping: a picture in the middle of the jump differs from the standing one over more than his height.
jump_lifts space p1 p2 0 14 318 160
settled p3 "the landing"
e2e_alive "after the jump"

# Three walks into the water end the game: the final score at the top left over black, then the title.
# The key is held until the screen shows them.
final_score() {
    e2e_shot game_over
    [ "$(e2e_count game_over 0 0 160 20 "$play_text")" -gt 20 ] &&
        [ "$(e2e_count game_over 0 0 320 200 "0,0,0")" -gt 40000 ]
}
xdotool keydown d
e2e_wait_until 30 "the final score in colour $play_text over a screen cleared to black" final_score
xdotool keyup d
e2e_alive "during the game-over sequence"

wait_screen title title_after 30
e2e_alive "after the game-over sequence"
check_title title_after

# Esc, Esc: the credits and the end. A tap still held when the credits look ends them at once, as a
# held Esc should; the program then ends all the same.
now=$(tap_leave Escape title credits)
case "$now" in
credits) e2e_key Escape 0.3 ;;
gone) ;;
*) e2e_fail "after tapping Escape at the title: $now" ;;
esac
e2e_wait_exit 10
e2e_expect_eq "$E2E_APP_STATUS" 0 "exit status after the credits"
echo "PASS"
