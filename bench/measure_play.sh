#!/usr/bin/env bash
# measure_play.sh -- the running game at the title and in play, under a private Xvfb with the tests' null
# sound device: its processor use (whole process, each thread, and the X server's beside it), its
# wake-ups (each thread's voluntary context switches) and preemptions (its involuntary ones), and its
# tick rate, in a window at each scale asked for and in full screen.
# usage: measure_play.sh RUN_DIR [CONFIG...]   (CONFIG: a scale, "-" for no option, or "full" for full
# screen on a 1600 x 900 display: scale 4 as in the window at scale 4, centred on black; default: 1 4
# full)
# MEASURE_BIN=path measures another brastok build in the same folder (for before and after).
# MEASURE_VS=path measures that build ("before") and the folder's own ("after") in turn, MEASURE_ROUNDS
# times each (default 3), and then prints the median of every figure side by side: on a shared machine
# only figures taken in turn can be compared.
# MEASURE_SOUND=none measures without a sound device (the null device the tests use takes the sound as
# it comes, at the pace the game feeds it).
. "$(dirname "$0")/measure_lib.sh"
measure_args "1 4 full" "$@"
title_seconds=${MEASURE_TITLE_SECONDS:-10}
play_seconds=${MEASURE_PLAY_SECONDS:-20}
results=$(mktemp "${TMPDIR:-/tmp}/measure_play.XXXXXX")
trap 'rm -f "$results"' EXIT

# record CONFIG PHASE BUILD < "figure|value" lines: keeps the figures for the medians.
record() { awk -v key="$1|$2|$3" -F'|' '{ print key "|" $1 "|" $2 }' >>"$results"; }

# measure_one BUILD_BINARY CONFIG LABEL: one start of the game, its title and then play.
measure_one() {
    local bin=$1 config=$2 label=$3 a b xa xb start_line end_line
    local -a options=(--scale "$config")
    [ "$config" = full ] && options=(--fullscreen)
    [ "$config" = - ] && options=()
    if [ "$config" = full ]; then measure_display 1600x900x24; else measure_display; fi
    [ -n "$bin" ] && cp "$bin" "$E2E_WORK/brastok"
    [ "${MEASURE_SOUND:-}" = none ] && rm -f "$HOME/.asoundrc"
    export BRASTOK_TICK_LOG="$E2E_WORK/ticks.log"
    e2e_start brastok "${options[@]}"
    if [ "$config" = full ]; then e2e_window_class brastok; else e2e_window brastok; fi
    sleep 2
    for phase in title play; do
        if [ $phase = play ]; then
            e2e_key s 0.05
            sleep 2
            e2e_alive "in play"
            start_line=$(tail -n 1 "$BRASTOK_TICK_LOG")
        fi
        local seconds=$title_seconds
        [ $phase = play ] && seconds=$play_seconds
        a=$(cpu_sample "$E2E_APP_PID"); xa=$(server_sample)
        sleep "$seconds"
        b=$(cpu_sample "$E2E_APP_PID"); xb=$(server_sample)
        e2e_alive "at the end of the $phase"
        local server figs together
        server=$(awk -v a="$xa" -v b="$xb" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * (b - a) / 1e9 / s }')
        figs=$(figures "$a" "$b" "$seconds")
        together=$(awk -F'|' -v server="$server" '$1 == "process %" { printf "%.2f", $2 + server }' <<<"$figs")
        printf '%s\nX server %%|%s\ntogether %%|%s\n' "$figs" "$server" "$together" | record "$config" $phase "$label"
        echo "$label $config, $phase: $(share "$a" "$b" "$seconds"); X server $server %, together $together %; load $(load_average)"
        if [ $phase = play ]; then
            end_line=$(tail -n 1 "$BRASTOK_TICK_LOG")
            read -r t0 n0 <<<"$start_line"
            read -r t1 n1 <<<"$end_line"
            awk -v t0="$t0" -v n0="$n0" -v t1="$t1" -v n1="$n1" 'BEGIN { printf "tick rate|%.3f\n", (t1 - t0) / ((n1 - n0) / 1e9) }' |
                record "$config" $phase "$label"
            awk -v t0="$t0" -v n0="$n0" -v t1="$t1" -v n1="$n1" -v c="$config" -v l="$label" 'BEGIN {
                rate = (t1 - t0) / ((n1 - n0) / 1e9)
                printf "%s %s, tick rate over %.1f s: %.3f a second (%+.2f %% from 66.667)\n", l, c, (n1 - n0) / 1e9, rate, 100 * (rate - 200 / 3) / (200 / 3) }'
        fi
    done
    measure_done
}

if [ -z "${MEASURE_VS:-}" ]; then
    for config in "${SCALES[@]}"; do measure_one "${MEASURE_BIN:-}" "$config" scale; done
    exit 0
fi

rounds=${MEASURE_ROUNDS:-3}
for round in $(seq "$rounds"); do
    for config in "${SCALES[@]}"; do
        # Each round starts with the other build, so neither always runs first.
        if [ $((round % 2)) = 1 ]; then
            measure_one "$MEASURE_VS" "$config" before
            measure_one "" "$config" after
        else
            measure_one "" "$config" after
            measure_one "$MEASURE_VS" "$config" before
        fi
    done
done
echo
echo "Medians of $rounds rounds, measured in turn: before -> after"
awk -F'|' '
    {
        group = $1 "|" $2; key = group "|" $4
        v[key "|" $3, ++n[key "|" $3]] = $5
        if (!(group in seen_group)) { seen_group[group] = 1; groups[++ngroups] = group }
        if ($4 ~ /^% /) { thread = substr($4, 3); if (!((group, thread) in seen_thread)) { seen_thread[group, thread] = 1; threads[group, ++nthreads[group]] = thread } }
    }
    function median(k,   m, i, j, t, a) {
        m = n[k]; if (!m) return "-"
        for (i = 1; i <= m; i++) a[i] = v[k, i]
        for (i = 2; i <= m; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
        return m % 2 ? a[(m + 1) / 2] : (a[m / 2] + a[m / 2 + 1]) / 2
    }
    function shown(x, decimals) { return x == "-" ? x : sprintf("%." decimals "f", x) }
    function pair(group, figure, decimals) {
        return shown(median(group "|" figure "|before"), decimals) " -> " shown(median(group "|" figure "|after"), decimals)
    }
    END {
        for (g = 1; g <= ngroups; g++) {
            group = groups[g]; split(group, part, "|")
            printf "%s, %s:\n", (part[1] == "full" ? "full screen" : "scale " part[1]), part[2]
            printf "  process %s %%; X server %s %%; together %s %%\n", pair(group, "process %", 2), pair(group, "X server %", 2), pair(group, "together %", 2)
            printf "  wake-ups %s a second; preempted %s a second", pair(group, "wake-ups/s", 0), pair(group, "preempted/s", 0)
            if ((group "|tick rate|after") in n) printf "; tick rate %s", pair(group, "tick rate", 3)
            printf "\n"
            for (t = 1; t <= nthreads[group]; t++) {
                thread = threads[group, t]
                printf "  %-11s %s %%, woken %s a second, preempted %s a second\n", thread, pair(group, "% " thread, 2),
                    pair(group, "woken/s " thread, 0), pair(group, "preempted/s " thread, 0)
            }
        }
    }' "$results"
