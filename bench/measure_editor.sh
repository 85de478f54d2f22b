#!/usr/bin/env bash
# measure_editor.sh -- the editor's processor use while idle (whole process and each thread, with each
# thread's wake-ups), at each scale asked for, under a private Xvfb, the pointer resting in the window.
# usage: measure_editor.sh RUN_DIR [SCALE...]   (default scales: 1 2; "-" runs without options)
# MEASURE_BIN=path measures another dorpel build in the same folder (for before and after);
# MEASURE_SECONDS sets the length of each measurement (default 30).
. "$(dirname "$0")/measure_lib.sh"
measure_args "1 2" "$@"
seconds=${MEASURE_SECONDS:-30}

for scale in "${SCALES[@]}"; do
    measure_display
    [ -n "${MEASURE_BIN:-}" ] && cp "$MEASURE_BIN" "$E2E_WORK/dorpel"
    if [ "$scale" = - ]; then e2e_start dorpel level1.lvx; else e2e_start dorpel --scale "$scale" level1.lvx; fi
    e2e_window dorpel
    # Over the map view, where the pointer is drawn; then nothing moves.
    xdotool mousemove --window "$E2E_WIN" $((150 * ${scale/-/1})) $((100 * ${scale/-/1}))
    sleep 3
    e2e_alive "before the measurement"
    a=$(cpu_sample "$E2E_APP_PID"); sleep "$seconds"; b=$(cpu_sample "$E2E_APP_PID")
    e2e_alive "at the end of the measurement"
    echo "scale $scale, idle: $(share "$a" "$b" "$seconds"), load $(load_average)"
    measure_done
done
