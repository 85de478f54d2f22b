#!/usr/bin/env bash
# measure_keys.sh -- how long a key press takes to reach the game in play, under a private Xvfb: from
# the press sent to the X server to the library's input thread taking it, and to the start of the tick
# that finds it held (the tick then reads it); median, 90th percentile and largest of COUNT presses at
# random moments, with the processor use meanwhile.
# usage: measure_keys.sh RUN_DIR KEYTAPS [COUNT]   (KEYTAPS: the keytaps program of the build)
# MEASURE_BIN=path measures another brastok build in the same folder (for before and after);
# MEASURE_SOUND=none measures without a sound device.
. "$(dirname "$0")/measure_lib.sh"
measure_args "1" "$1"
keytaps=$2
count=${3:-100}

# delays SENT LOG KIND: "median p90 largest" in milliseconds from each press to the first KIND line of
# the log after it (and before the next press), and how many presses had none.
delays() {
    awk -v kind="$3" '
        FNR == NR { sent[n++] = $1; next }
        $1 == kind { at[m++] = $2 }
        END {
            j = 0
            for (i = 0; i < n; i++) {
                while (j < m && at[j] < sent[i]) j++
                if (j < m && (i + 1 == n || at[j] < sent[i + 1])) printf "%.3f\n", (at[j] - sent[i]) / 1e6
                else print "missed"
            }
        }' "$1" "$2" | sort -n | awk '
        $1 == "missed" { missed++; next }
        { d[++k] = $1 }
        END {
            printf "median %.1f ms, 90 %% %.1f ms, largest %.1f ms (%d presses, %d not seen)",
                d[int((k + 1) / 2)], d[int(k * 0.9 + 0.5)], d[k], k + missed, missed }'
}

measure_display
[ -n "${MEASURE_BIN:-}" ] && cp "$MEASURE_BIN" "$E2E_WORK/brastok"
[ "${MEASURE_SOUND:-}" = none ] && rm -f "$HOME/.asoundrc"
export BRASTOK_KEY_LOG="$E2E_WORK/keys.log"
e2e_start brastok --scale 1
e2e_window brastok
sleep 2
e2e_key s 0.05
sleep 2
e2e_alive "in play"
# A key the game does not use: the hero stands still while the taps go on.
a=$(cpu_sample "$E2E_APP_PID")
start=$(date +%s.%N)
"$keytaps" x "$count" 40 >"$E2E_WORK/sent.txt" || e2e_fail "keytaps"
b=$(cpu_sample "$E2E_APP_PID")
seconds=$(echo "$(date +%s.%N) - $start" | bc)
e2e_alive "at the end of the measurement"
echo "to the input thread: $(delays "$E2E_WORK/sent.txt" "$BRASTOK_KEY_LOG" input)"
echo "to the tick:         $(delays "$E2E_WORK/sent.txt" "$BRASTOK_KEY_LOG" tick)"
echo "processor meanwhile: $(share "$a" "$b" "$seconds"), load $(load_average)"
measure_done
