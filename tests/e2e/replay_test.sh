#!/usr/bin/env bash
# replay_test.sh -- brastok's designer and replay options in the real program: --level plays a file
# at once, --backdrop picks the backdrop behind it, --record then --replay ends on the same line, and
# level 1's route played back reaches the exit's bonus sequence.
# usage: replay_test.sh RUN_DIR DATPEEK
here=$(dirname "$0")
. "$here/lib.sh"
. "$here/game_lib.sh"
e2e_init "$1"
game_lib_init "$2"
route_dir="$here/../../assets/levels"
text=$play_text

# A level that is not there: named on standard error with status 1, before any window.
e2e_run brastok --level nowhere.lvx
e2e_expect_eq "$E2E_APP_STATUS" 1 "status of --level with a missing file"
e2e_expect_eq "$(cat "$E2E_WORK/app.err")" "brastok: nowhere.lvx: no such level file" "message of --level with a missing file"
e2e_expect_eq "$(cat "$E2E_WORK/app.out")" "" "standard output of --level with a missing file"

# --level: play at once, no title; Esc ends the program.
cp "$E2E_WORK/level2.lvx" "$E2E_WORK/mine.lvx"
e2e_start brastok --level mine.lvx
e2e_window brastok
wait_screen play level_play
e2e_key Escape 0.3
e2e_wait_exit 10
e2e_expect_eq "$E2E_APP_STATUS" 0 "status after Esc with --level"
grep -Eq '^ticks [0-9]+ score 0 lives 3 level 1$' "$E2E_WORK/app.out" ||
    e2e_fail "no summary line after --level: $(cat "$E2E_WORK/app.out")"

# The backdrop: --level shows level 1's, an open sky of pure blue; --backdrop 2 the inside of the
# mountain, with hardly any sky, behind the same level.
sky_pixels() { e2e_count "$1" 0 0 4000 4000 "0,0,[1-9][0-9]*"; }
e2e_start brastok --level mine.lvx --backdrop 2
e2e_window brastok
wait_screen play level_mine
e2e_key Escape 0.3
e2e_wait_exit 10
e2e_expect_eq "$E2E_APP_STATUS" 0 "status after Esc with --backdrop 2"
open_sky=$(sky_pixels level_play) mine_sky=$(sky_pixels level_mine)
echo "pixels of sky: $open_sky with --level, $mine_sky with --backdrop 2"
[ "$open_sky" -gt 12000 ] || e2e_fail "--level shows $open_sky pixels of sky, not level 1's open sky"
[ "$mine_sky" -lt 3000 ] || e2e_fail "--backdrop 2 shows $mine_sky pixels of sky, not the mine"

# --record: a short game with real keys, ended by Esc; --replay of it ends on the same line.
e2e_start brastok --record run.route --level mine.lvx
e2e_window brastok
wait_screen play record_play
e2e_key d 0.8
e2e_key space 0.1
sleep 0.6
e2e_key s 0.4
e2e_key m 0.2
e2e_key Escape 0.3
e2e_wait_exit 10
e2e_expect_eq "$E2E_APP_STATUS" 0 "status at the end of a recorded game"
recorded=$(cat "$E2E_WORK/app.out")
case "$recorded" in
ticks\ *\ score\ *\ lives\ *\ level\ *) ;;
*) e2e_fail "the recorded game ended with '$recorded'" ;;
esac
grep -q '^right' "$E2E_WORK/run.route" || e2e_fail "the recording holds no run to the right: $(head -n 5 "$E2E_WORK/run.route")"
e2e_start brastok --replay run.route --level mine.lvx
e2e_wait_exit 30
e2e_expect_eq "$E2E_APP_STATUS" 0 "status at the end of a replay"
e2e_expect_eq "$(cat "$E2E_WORK/app.out")" "$recorded" "the replay's last line"

# Level 1's route in the real game: the bonus sequence (its text over black) shows, and the game
# goes on into level 2 with no life lost.
ticks=$(grep -o '^# [0-9]* ticks' "$route_dir/level1.route" | grep -o '[0-9]*')
e2e_start brastok --replay "$route_dir/level1.route"
e2e_window brastok
sleep $((ticks * 15 / 1000 - 2))
bonus=""
for try in $(seq 1 40); do
    e2e_shot bonus
    if [ "$(e2e_count bonus 0 0 120 16 "$text")" -gt 20 ] && [ "$(e2e_count bonus 0 40 320 40 "0,0,0")" -gt 12000 ]; then
        bonus=yes
        break
    fi
    kill -0 "$E2E_APP_PID" 2>/dev/null || break
    sleep 0.25
done
[ -n "$bonus" ] || e2e_fail "no bonus sequence after level 1's route"
e2e_wait_exit 20
e2e_expect_eq "$E2E_APP_STATUS" 0 "status at the end of the route"
# No life lost: three lives, or more where the route takes an extra life on its way.
case "$(cat "$E2E_WORK/app.out")" in
"ticks $ticks score "*" lives "[3-9]" level 2") ;;
*) e2e_fail "level 1's route ended with '$(cat "$E2E_WORK/app.out")'" ;;
esac
echo "PASS: --level, --record and --replay"
