#!/usr/bin/env bash
# controls_test.sh -- the controls around the game's own keys, with real key presses: the arrows run
# and jump; P pauses (the picture and the recorded ticks stand still) and P goes on; Enter starts at
# the title and Esc while paused ends the game; a key bound in the settings file runs, its old key
# no longer; a window that loses the focus pauses.
# usage: controls_test.sh RUN_DIR DATPEEK LVTOOL
here=$(dirname "$0")
. "$here/lib.sh"
. "$here/game_lib.sh"
e2e_init "$1"
game_lib_init "$2"
"$3" build "$here/levels/controls.txt" "$E2E_WORK/controls.lvx" || e2e_fail "cannot build the test level"

# The floor left of the pool, below the status line: only the hero moves there.
hero_moves() { e2e_diff_box "$1" "$2" 0 14 180 160; }
settled() { e2e_wait_steady "$1" 0 14 180 160 20 "$2"; }
# Ticks played so far: the tick log has a line every 100 ticks.
logged_ticks() { wc -l <"$E2E_WORK/ticks.log"; }
more_ticks_than() { [ "$(logged_ticks)" -gt "$1" ]; }

# ---- The arrows, and the pause, in a recorded game of the test level ----
BRASTOK_TICK_LOG="$E2E_WORK/ticks.log" e2e_start brastok --record "$E2E_WORK/game.route" --level controls.lvx
e2e_window brastok
wait_screen play play0
settled p0 "the start of play"

e2e_key Right 0.4
settled p1 "the run to the right"
read -r w h x y <<<"$(hero_moves p0 p1)"
[ "$w" -ge 40 ] || e2e_fail "Right moved nothing wide enough: ${w}x${h}+${x}+${y}"
e2e_key Left 0.2
settled p2 "the run to the left"
read -r w h x y <<<"$(hero_moves p1 p2)"
[ "$w" -ge 20 ] || e2e_fail "Left moved nothing wide enough: ${w}x${h}+${x}+${y}"

jump_lifts Up p2 p3 0 14 180 160
settled p4 "the landing"

# In play the whole picture moves (the water, the blob) and ticks are logged; paused, neither.
whole() { e2e_region_sum "$1" 0 0 320 200; }
e2e_shot moving0
e2e_wait_until 10 "the picture to move in play" e2e_changed moving1 0 0 320 200 "$(whole moving0)"
ticks0=$(logged_ticks)
e2e_wait_until 10 "ticks logged in play" more_ticks_than "$ticks0"
ticks0=$(logged_ticks)
started_us=$(e2e_now_us)
e2e_key p 0.1
e2e_wait_steady paused0 0 0 320 200 10 "the paused picture" 0.5
[ "$(e2e_count paused0 0 60 320 80 "$play_text")" -gt 100 ] || e2e_fail "no PAUSED written over the picture"
ticks_paused=$(logged_ticks)
sleep 3
e2e_shot paused1
e2e_expect_eq "$(whole paused1)" "$(whole paused0)" "the picture after 3 s of pause"
e2e_expect_eq "$(logged_ticks)" "$ticks_paused" "the ticks logged during 3 s of pause"
paused_us=$(($(e2e_now_us) - started_us))
e2e_key p 0.1
e2e_wait_until 10 "the picture to move again after P" e2e_changed moving2 0 0 320 200 "$(whole paused1)"
e2e_wait_until 10 "ticks after P" more_ticks_than "$ticks_paused"
e2e_alive "after the pause"

# Esc ends a --level game and the program; the recording holds the ticks played, not the pause.
e2e_key Escape 0.3
e2e_wait_exit 10
e2e_expect_eq "$E2E_APP_STATUS" 0 "status after Esc"
read -r _ ticks _ <"$E2E_WORK/app.out"
played_us=$(($(e2e_now_us) - started_us))
[ -s "$E2E_WORK/game.route" ] || e2e_fail "no recording"
# From the pause on, the wall clock ran at least 3 s longer than the ticks recorded after it.
after_pause=$((ticks - ticks0 * 100))
[ $((after_pause * 15000)) -lt $((played_us - 2500000)) ] ||
    e2e_fail "$after_pause ticks recorded after ${played_us} us with a pause of ${paused_us} us: the pause was counted"

# ---- Enter at the title, Esc while paused ----
e2e_start brastok
e2e_window brastok
wait_screen title title
tap_until Return title play enter_play
e2e_key p 0.1
e2e_wait_steady paused2 0 0 320 200 10 "the paused picture" 0.5
xdotool keydown Escape
e2e_wait_until 10 "Esc while paused to end the game" bash -c "! kill -0 $E2E_APP_PID 2>/dev/null"
xdotool keyup Escape
e2e_wait_exit 10
e2e_expect_eq "$E2E_APP_STATUS" 0 "status after Esc held from the pause through the title and credits"

# ---- A key bound in the settings file, a window that loses the focus, the clocks in a pause; muted ----
mkdir -p "$HOME/.config/brastok"
printf '[keys]\nright = K\n' >"$HOME/.config/brastok/settings.cfg"
e2e_start brastok --mute --level controls.lvx
e2e_window brastok
wait_screen play play1
settled k0 "the start of play"
e2e_key d 0.4
settled k1 "D held, no longer bound"
read -r w h x y <<<"$(hero_moves k0 k1)"
e2e_expect_eq "$w" 0 "the width of what changed after D, bound to nothing"
e2e_key k 0.4
settled k2 "the run on K"
read -r w h x y <<<"$(hero_moves k1 k2)"
[ "$w" -ge 40 ] || e2e_fail "K, bound to right, moved nothing wide enough: ${w}x${h}+${x}+${y}"
[ -s "$E2E_WORK/app.err" ] && e2e_fail "warnings for a good settings file: $(cat "$E2E_WORK/app.err")"

root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
xdotool windowfocus "$root"
e2e_wait_steady lost0 0 0 320 200 10 "the picture paused by the lost focus" 0.5
[ "$(e2e_count lost0 0 60 320 80 "$play_text")" -gt 100 ] || e2e_fail "no PAUSED after the focus was lost"
xdotool windowfocus --sync "$E2E_WIN"
sleep 1
e2e_shot lost1
e2e_expect_eq "$(whole lost1)" "$(whole lost0)" "the picture once the focus is back, before P"
e2e_key p 0.1
e2e_wait_until 10 "the picture to move again after P" e2e_changed lost2 0 0 320 200 "$(whole lost1)"

# Out of a recording the frame clock runs on the timer, which a pause holds too. The water steps when
# 35 to 41 units of that clock have passed since its last step: had the clock run on through 3 s of
# pause, that window would be long past and the water would stand still for seconds after P.
water() { e2e_region_sum "$1" 208 104 64 32; }
e2e_shot w0
e2e_wait_until 2 "the water to move in play" e2e_changed w1 208 104 64 32 "$(water w0)"
e2e_key p 0.1
e2e_wait_steady w2 0 0 320 200 10 "the paused picture" 0.5
sleep 3
e2e_key p 0.1
e2e_shot w3
e2e_wait_until 2 "the water to move within 2 s of P" e2e_changed w4 208 104 64 32 "$(water w3)"
e2e_key Escape 0.3
e2e_wait_exit 10
echo "PASS"
