#!/usr/bin/env bash
# measure_play.sh -- the running game's processor use and tick rate in play, under a private Xvfb.
# usage: measure_play.sh RUN_DIR [SECONDS]
# Prints the share of one core used over 20 s of play and the ticks per second over SECONDS (30).
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tests/e2e/lib.sh"
e2e_init "$1"
seconds=${2:-30}
# MEASURE_SOUND=none measures without a sound device (the null device the tests use takes samples as
# fast as they come, which costs mixing time a real card would not).
[ "${MEASURE_SOUND:-}" = none ] && rm -f "$HOME/.asoundrc"
export BRASTOK_TICK_LOG="$E2E_WORK/ticks.log"
e2e_start brastok
e2e_window brastok
sleep 1
e2e_key s 0.05
sleep 2
e2e_alive "in play"

cpu_ticks() { awk '{print $14 + $15}' "/proc/$E2E_APP_PID/stat"; }
# Per thread: the main loop, the library's display and input thread, its timer thread.
thread_ticks() { for t in /proc/"$E2E_APP_PID"/task/*; do printf '%s ' "$(awk '{print $14 + $15}' "$t/stat")"; done; }
hz=$(getconf CLK_TCK)
start_line=$(tail -n 1 "$BRASTOK_TICK_LOG")
c0=$(cpu_ticks)
t0s=$(thread_ticks)
sleep 20
c1=$(cpu_ticks)
t1s=$(thread_ticks)
sleep $((seconds - 20))
end_line=$(tail -n 1 "$BRASTOK_TICK_LOG")
e2e_alive "at the end of the measurement"

read -r t0 n0 <<<"$start_line"
read -r t1 n1 <<<"$end_line"
awk -v t0s="$t0s" -v t1s="$t1s" -v c0="$c0" -v c1="$c1" -v hz="$hz" -v t0="$t0" -v n0="$n0" -v t1="$t1" -v n1="$n1" 'BEGIN {
    printf "processor use over 20 s of play: %.2f %% of one core\n", 100 * (c1 - c0) / hz / 20
    n = split(t0s, a, " "); split(t1s, b, " ")
    printf "  by thread:"; for (i = 1; i <= n; i++) printf " %.2f %%", 100 * (b[i] - a[i]) / hz / 20; printf "\n"
    rate = (t1 - t0) / ((n1 - n0) / 1e9)
    printf "tick rate over %.1f s: %.3f ticks a second (%.2f %% from 66.667)\n", (n1 - n0) / 1e9, rate, 100 * (rate - 200 / 3) / (200 / 3)
}'
