# measure_lib.sh -- processor use of a running program, whole and per thread, from /proc. Source it.
# Threads are named by the order the library starts them: the main thread, the background thread
# (X11 input and sound), the timer thread.

# cpu_sample PID: "name:nanoseconds:wakeups ..." for each thread, from its scheduler statistics (time on
# a processor, to the nanosecond) and its voluntary context switches (each one a sleep and a wake-up).
cpu_sample() {
    local pid=$1 t i=0 name run wakes
    for t in $(ls "/proc/$pid/task" | sort -n); do
        case $i in 0) name=main ;; 1) name=background ;; 2) name=timer ;; *) name=thread$i ;; esac
        run=$(awk '{print $1}' "/proc/$pid/task/$t/schedstat" 2>/dev/null || echo 0)
        wakes=$(awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$pid/task/$t/status" 2>/dev/null || echo 0)
        printf '%s:%s:%s ' "$name" "${run:-0}" "${wakes:-0}"
        i=$((i + 1))
    done
}

# share START END SECONDS: the whole process's share of one core between two samples, then each
# thread's share and its wake-ups a second.
share() {
    awk -v a="$1" -v b="$2" -v s="$3" 'BEGIN {
        n = split(a, x, " "); split(b, y, " "); total = 0; line = ""
        for (i = 1; i <= n; i++) {
            split(x[i], p, ":"); split(y[i], q, ":")
            used = 100 * (q[2] - p[2]) / 1e9 / s; total += used
            line = line sprintf("%s%s %.2f %% %d/s", (i == 1 ? "" : ", "), p[1], used, (q[3] - p[3]) / s)
        }
        printf "%.2f %% (%s)\n", total, line }'
}

# load_average: the machine's one-minute load, to read the figures by.
load_average() { cut -d' ' -f1 /proc/loadavg; }
