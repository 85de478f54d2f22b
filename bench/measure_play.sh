#!/usr/bin/env bash
# measure_play.sh -- the running game's processor use (whole process and each thread) at the title and
# in play, the private X server's beside it, and the game's tick rate, at each scale asked for, under a
# private Xvfb.
# usage: measure_play.sh RUN_DIR [SCALE...]   (default scales: 1 4; "-" runs without options, "full" in
# full screen on a 1600 x 900 display: scale 4 as in the window at scale 4, centred on black)
# MEASURE_BIN=path measures another brastok build in the same folder (for before and after);
# MEASURE_SOUND=none measures without a sound device (the null device the tests use takes samples as
# fast as they come, which costs mixing time a real card would not).
. "$(dirname "$0")/measure_lib.sh"
measure_args "1 4" "$@"
title_seconds=10
play_seconds=20

for scale in "${SCALES[@]}"; do
    if [ "$scale" = full ]; then measure_display 1600x900x24; else measure_display; fi
    [ -n "${MEASURE_BIN:-}" ] && cp "$MEASURE_BIN" "$E2E_WORK/brastok"
    [ "${MEASURE_SOUND:-}" = none ] && rm -f "$HOME/.asoundrc"
    export BRASTOK_TICK_LOG="$E2E_WORK/ticks.log"
    case $scale in
        -) e2e_start brastok ;;
        full) e2e_start brastok --fullscreen ;;
        *) e2e_start brastok --scale "$scale" ;;
    esac
    # The full-screen window has no name to wait for; it takes the keyboard itself.
    if [ "$scale" = full ]; then sleep 2; else e2e_window brastok; fi
    sleep 2
    a=$(cpu_sample "$E2E_APP_PID"); x=$(server_sample); sleep $title_seconds
    b=$(cpu_sample "$E2E_APP_PID"); y=$(server_sample)
    echo "scale $scale, title: $(share "$a" "$b" $title_seconds)," \
        "X server $(server_share "$x" "$y" $title_seconds), load $(load_average)"
    e2e_key s 0.05
    sleep 2
    e2e_alive "in play"
    start_line=$(tail -n 1 "$BRASTOK_TICK_LOG")
    a=$(cpu_sample "$E2E_APP_PID"); x=$(server_sample); sleep $play_seconds
    b=$(cpu_sample "$E2E_APP_PID"); y=$(server_sample)
    end_line=$(tail -n 1 "$BRASTOK_TICK_LOG")
    e2e_alive "at the end of the measurement"
    echo "scale $scale, play:  $(share "$a" "$b" $play_seconds)," \
        "X server $(server_share "$x" "$y" $play_seconds), load $(load_average)"
    read -r t0 n0 <<<"$start_line"
    read -r t1 n1 <<<"$end_line"
    awk -v t0="$t0" -v n0="$n0" -v t1="$t1" -v n1="$n1" -v scale="$scale" 'BEGIN {
        rate = (t1 - t0) / ((n1 - n0) / 1e9)
        printf "scale %s, tick rate over %.1f s: %.3f a second (%+.2f %% from 66.667)\n", scale, (n1 - n0) / 1e9, rate, 100 * (rate - 200 / 3) / (200 / 3) }'
    measure_done
done
