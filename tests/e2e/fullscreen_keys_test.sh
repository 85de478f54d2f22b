#!/usr/bin/env bash
# fullscreen_keys_test.sh -- the game in full screen on a large display, where each picture is so big
# that X11 reads the keys off the connection while the picture is still being sent: one press of S at
# the title starts play, Space jumps, one press of P pauses and one more goes on, again and again, Esc
# ends the game, Esc at the title shows the credits and Esc there ends the program with status 0. Each
# key has to reach the game although, once X11 has read it, the connection shows nothing new.
here=$(dirname "$0")
. "$here/lib.sh" || exit 1
. "$here/game_lib.sh" || exit 1
E2E_SCREEN=1600x1200x24 e2e_init "$1"
game_lib_init "$2"
# Scale 5 fills the width: 1600 x 1000, centred on black.
export GAME_PICTURE=1600x1000+0+100

e2e_start brastok --fullscreen
e2e_window_class brastok

wait_screen title title
# One press of S, held as a player holds it, starts play: no second press comes to bring it along.
sleep 0.5
e2e_key s 0.1
wait_screen play play 5

# The hero, standing at level 1's start, jumps on Space: the picture around him (native 24, 110, 32 x
# 52, here five times as large and 100 rows down) changes by more than his height.
sleep 1
e2e_shot standing
jump_lifts space standing jumped 120 650 160 260

# P pauses, and one press of P goes on, again and again: paused, the game waits on retraces, not ticks.
# PAUSED is written over the dimmed picture in the status line's colour.
paused() {
    game_shot "$1"
    [ "$(e2e_count "$1" 0 60 320 80 "$play_text")" -gt 100 ]
}
for round in 1 2 3 4 5 6; do
    e2e_key p 0.1
    e2e_wait_until 5 "the pause ($round)" paused "paused$round"
    sleep 0.3
    e2e_key p 0.1
    wait_screen play "play$round" 5
    sleep 0.3
done

tap_until Escape play title back
# Esc at the title shows the credits and Esc there ends the program; a busy machine may see one tap
# do both.
[ "$(tap_leave Escape title credits)" = credits ] && e2e_key Escape 0.3
e2e_wait_exit 20
e2e_expect_eq "$E2E_APP_STATUS" 0 "exit status after the credits"
echo "PASS"
