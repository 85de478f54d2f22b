#!/usr/bin/env bash
# measure_pixels.sh -- from a key press to the first changed picture on the screen, under a private Xvfb:
# Space pressed at random moments in play at level 1's start, the window read around the hero until his
# jump shows; median and 90th percentile of COUNT presses at each scale, and the controls (the same wait
# without a press), which must never see a change.
# usage: measure_pixels.sh RUN_DIR KEYPIX [COUNT [SCALES...]]   (KEYPIX: the keypix program of the build)
# MEASURE_BIN=path measures another brastok build in the same folder (for before and after).
. "$(dirname "$0")/measure_lib.sh"
run_dir=$1
keypix=$2
count=${3:-40}
shift $(($# < 3 ? $# : 3))
measure_args "4" "$run_dir" "$@"

# The hero standing at level 1's start, in the picture's own pixels, with room above for his jump.
region="24 110 32 52"

for scale in "${SCALES[@]}"; do
    measure_display
    [ -n "${MEASURE_BIN:-}" ] && cp "$MEASURE_BIN" "$E2E_WORK/brastok"
    e2e_start brastok --scale "$scale"
    e2e_window brastok
    sleep 2
    e2e_key s 0.05
    sleep 2
    e2e_alive "in play"
    # shellcheck disable=SC2086
    "$keypix" "$E2E_WIN" space $region "$count" 320 >"$E2E_WORK/pixels.txt" || e2e_fail "keypix"
    e2e_alive "at the end of the measurement"
    awk -v scale="$scale" '
        $1 == "control" { controls++; if ($2 == "changed") changed++ }
        $1 == "press" && $2 == "missed" { missed++ }
        $1 == "press" && $2 != "missed" { print $2 > "/dev/stderr"; seen++ }
        END { printf "scale %d: %d presses, %d not seen; %d controls, %d changed\n", scale, seen + missed, missed, controls, changed }
    ' "$E2E_WORK/pixels.txt" 2>"$E2E_WORK/delays.txt"
    sort -n "$E2E_WORK/delays.txt" | awk '
        { d[++k] = $1 }
        END { if (k) printf "  key to pixels: median %.1f ms, 90 %% %.1f ms, largest %.1f ms\n", d[int((k + 1) / 2)], d[int(k * 0.9 + 0.5)], d[k] }'
    measure_done
done
