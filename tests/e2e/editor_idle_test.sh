#!/usr/bin/env bash
# editor_idle_test.sh -- the editor waiting for the mouse with the library's input thread held: after a
# long wait the pointer is drawn exactly where the mouse is, a short click is taken, and a termination
# signal still ends the program cleanly (its one line, killed by the signal, no abort).
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/editor_lib.sh"
e2e_init "$1"

e2e_start dorpel level1.lvx
e2e_window dorpel
ed_away
sleep 3
e2e_shot away
# Over the map view, after the wait: the pointer's picture, its hot spot one pixel in, is drawn there.
for p in "200 150" "57 33"; do
    read -r x y <<<"$p"
    xdotool mousemove "$x" "$y"
    sleep 0.5
    e2e_shot at
    read -r w h bx by <<<"$(e2e_diff_box away at 0 0 320 200)"
    e2e_expect_eq "$bx $by" "$((x - 1)) $((y - 1))" "top left of the pointer drawn for the mouse at ($x, $y)"
    [ "$w" -gt 4 ] && [ "$h" -gt 4 ] || e2e_fail "no pointer drawn at ($x, $y): $w x $h"
done
ed_away
sleep 2
ed_press 410 90 1 0.15   # QUIT Editor, a short click after a wait
e2e_wait_exit 10
e2e_expect_eq "$E2E_APP_STATUS" 0 "status after QUIT Editor"

# The signals that end the editor, each at a few moments of its wait. A job started with & from a
# script has SIGINT and SIGQUIT ignored, which the editor keeps: they are given back their default.
for signal in TERM INT TERM QUIT TERM; do
    cp "$E2E_WORK/level1.lvx" "$E2E_WORK/mine.lvx"
    (cd "$E2E_WORK" && exec env --default-signal=INT,QUIT ./dorpel mine.lvx >"$E2E_WORK/app.out" 2>"$E2E_WORK/app.err") &
    E2E_APP_PID=$!
    e2e_window dorpel
    sleep "1.$((RANDOM % 10))"
    kill -s "$signal" "$E2E_APP_PID"
    e2e_wait_exit 10
    e2e_expect_eq "$E2E_APP_STATUS" "$((128 + $(kill -l "$signal")))" "status after SIG$signal"
    e2e_expect_eq "$(cat "$E2E_WORK/app.err")" "dorpel: ended by SIG$signal" "the line after SIG$signal"
    cmp -s "$E2E_WORK/mine.lvx" "$E2E_WORK/level1.lvx" || e2e_fail "SIG$signal changed the level file"
done
echo "PASS"
