# measure_lib.sh -- processor use of a running program, whole and per thread, from /proc, with the
# private display of the end-to-end tests. Source it.
. "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/lib.sh"
# Measured in an IPC namespace of its own: with the system's table of shared memory segments filled by
# programs that died without removing theirs, the picture would go through the X connection instead,
# at several times the cost of both the program and the X server.
e2e_own_ipc "$0" "$@"

# measure_args DEFAULT_SCALES ARGS...: RUN_DIR from the first argument, SCALES from the rest or the
# default (a quoted list).
measure_args() {
    local defaults=$1
    shift
    RUN_DIR=$1
    shift
    SCALES=("$@")
    [ ${#SCALES[@]} -eq 0 ] && read -r -a SCALES <<<"$defaults"
}

# measure_display [SIZE]: a fresh private display (by default big enough for any scale measured) and a
# fresh work folder.
measure_display() {
    E2E_SCREEN=${1:-1600x1200x24} e2e_init "$RUN_DIR"
}

# measure_done: ends the program and the display of one measurement.
measure_done() {
    e2e_cleanup
    trap - EXIT
    E2E_WORK="" E2E_XVFB_PID="" E2E_APP_PID=""
}

# cpu_sample PID: "name:nanoseconds:woken:preempted ..." for each thread: its time on a processor (its
# scheduler statistics, to the nanosecond), its voluntary context switches (each one a sleep and a
# wake-up) and its involuntary ones (each one a preemption). A thread that names itself is called by its
# name; the others by the order the library starts them: the main thread, the library's background
# thread, its timer thread.
cpu_sample() {
    local pid=$1 t i=0 own comm name run woken preempted
    own=$(cat "/proc/$pid/comm" 2>/dev/null)
    for t in $(ls "/proc/$pid/task" | sort -n); do
        comm=$(cat "/proc/$pid/task/$t/comm" 2>/dev/null)
        if [ -n "$comm" ] && [ "$comm" != "$own" ]; then
            name=$comm
        else
            case $i in 0) name=main ;; 1) name=library ;; 2) name=timer ;; *) name=thread$i ;; esac
            i=$((i + 1))
        fi
        run=$(awk '{print $1}' "/proc/$pid/task/$t/schedstat" 2>/dev/null || echo 0)
        read -r woken preempted < <(awk '/^voluntary_ctxt_switches/ {v = $2} /^nonvoluntary_ctxt_switches/ {n = $2}
            END {print v + 0, n + 0}' "/proc/$pid/task/$t/status" 2>/dev/null || echo 0 0)
        printf '%s:%s:%s:%s ' "$name" "${run:-0}" "${woken:-0}" "${preempted:-0}"
    done
}

# share START END SECONDS: the whole process's share of one core between two samples, then each
# thread's share and its wake-ups and preemptions a second ("woken+preempted/s").
share() {
    awk -v a="$1" -v b="$2" -v s="$3" 'BEGIN {
        n = split(a, x, " "); split(b, y, " "); total = 0; line = ""
        for (i = 1; i <= n; i++) {
            split(x[i], p, ":"); split(y[i], q, ":")
            used = 100 * (q[2] - p[2]) / 1e9 / s; total += used
            line = line sprintf("%s%s %.2f %% %d+%d/s", (i == 1 ? "" : ", "), p[1], used, (q[3] - p[3]) / s, (q[4] - p[4]) / s)
        }
        printf "%.2f %% (%s)\n", total, line }'
}

# figures START END SECONDS: the same as "FIGURE|VALUE" lines, one figure a line, for tables of medians:
# "process %", "wake-ups/s" and "preempted/s" of the whole process, then each thread's "% NAME",
# "woken/s NAME" and "preempted/s NAME".
figures() {
    awk -v a="$1" -v b="$2" -v s="$3" 'BEGIN {
        n = split(a, x, " "); split(b, y, " ")
        for (i = 1; i <= n; i++) {
            split(x[i], p, ":"); split(y[i], q, ":")
            used = 100 * (q[2] - p[2]) / 1e9 / s; woken = (q[3] - p[3]) / s; preempted = (q[4] - p[4]) / s
            total += used; all_woken += woken; all_preempted += preempted
            lines = lines sprintf("%% %s|%.2f\nwoken/s %s|%.1f\npreempted/s %s|%.1f\n", p[1], used, p[1], woken, p[1], preempted)
        }
        printf "process %%|%.2f\nwake-ups/s|%.1f\npreempted/s|%.1f\n%s", total, all_woken, all_preempted, lines }'
}

# server_sample: the private X server's time on a processor so far, in nanoseconds, all its threads.
server_sample() {
    cat "/proc/$E2E_XVFB_PID"/task/*/schedstat 2>/dev/null | awk '{ t += $1 } END { printf "%.0f\n", t }'
}

# server_share START END SECONDS: the X server's share of one core between two samples.
server_share() {
    awk -v a="$1" -v b="$2" -v s="$3" 'BEGIN { printf "%.2f %%\n", 100 * (b - a) / 1e9 / s }'
}

# load_average: the machine's one-minute load, to read the figures by.
load_average() { cut -d' ' -f1 /proc/loadavg; }
