#!/usr/bin/env bash
# endings_test.sh -- every ending from outside, many times over: SIGTERM, SIGINT and SIGHUP (at start-up,
# at the title, in play, in the editor), SIGINT ignored at launch, the close button and the display going
# away, and a crash. Each ends the program within a second with its usual status and one line, never the
# library's silent abort.
# usage: endings_test.sh RUN_DIR DATPEEK
here=$(dirname "$0")
. "$here/lib.sh"
e2e_init "$1"
runs=${ENDINGS_RUNS:-50}  # of each case
batch=10                  # programs at once, so that the many runs take a minute or two
wmclose=$(cd "$(dirname "$2")" && pwd)/wmclose  # the close button, beside datpeek
cd "$E2E_WORK" || e2e_fail "no work folder"
cp level1.lvx mine.lvx

declare -a pids sent ended

# start_batch N COMMAND...: starts N copies, copy i writing out.i and err.i.
start_batch() {
    local n=$1 i
    shift
    pids=()
    for ((i = 0; i < n; i++)); do
        ("$@" >"out.$i" 2>"err.$i") &
        pids[i]=$!
    done
}

# wait_batch SECONDS: polls until every copy has ended, noting when; fails past the last send + SECONDS.
wait_batch() {
    local limit=$1 i alive last=0
    for i in "${!pids[@]}"; do ((sent[i] > last)) && last=${sent[i]}; done
    ended=()
    while :; do
        alive=0
        for i in "${!pids[@]}"; do
            [ -n "${ended[i]:-}" ] && continue
            if kill -0 "${pids[i]}" 2>/dev/null; then alive=1; else ended[i]=$(e2e_now_us); fi
        done
        [ $alive = 0 ] && break
        if (($(e2e_now_us) > last + limit * 1000000 + 500000)); then
            for i in "${!pids[@]}"; do kill -9 "${pids[i]}" 2>/dev/null; done
            e2e_fail "$2: a program still ran $limit s after it was told to end"
        fi
        sleep 0.02
    done
}

# check_copy I WHAT STATUS LINE: copy I ended within a second of its send, with STATUS and LINE (a
# pattern) as the whole of its standard error.
check_copy() {
    local i=$1 what=$2 status=$3 line=$4 got
    wait "${pids[i]}" 2>/dev/null  # the shell's own line about the signal is not ours
    got=$?
    [ "$got" = "$status" ] || e2e_fail "$what: status $got, not $status: $(head -c 300 "err.$i")"
    ((ended[i] - sent[i] <= 1000000)) || e2e_fail "$what: took $(((ended[i] - sent[i]) / 1000)) ms to end"
    [ "$(wc -l <"err.$i")" = 1 ] && grep -qx -- "$line" "err.$i" ||
        e2e_fail "$what: standard error was '$(head -c 300 "err.$i")', not one line '$line'"
}

# check_batch WHAT STATUS LINE: check_copy for each copy.
check_batch() {
    local i
    for i in "${!pids[@]}"; do check_copy "$i" "$@"; done
}

# wait_windows PROGRAM WHAT: waits until every copy shows its window (their ids in `windows`); fails
# naming each copy that ended meanwhile, with its status and standard error.
wait_windows() {
    local try i
    windows=()
    for ((try = 0; try < 100 && ${#windows[@]} < ${#pids[@]}; try++)); do
        mapfile -t windows < <(xdotool search --onlyvisible --name "^$1" 2>/dev/null)
        sleep 0.1
    done
    [ ${#windows[@]} = ${#pids[@]} ] && return
    for i in "${!pids[@]}"; do
        kill -0 "${pids[i]}" 2>/dev/null && continue
        wait "${pids[i]}" 2>/dev/null
        echo "copy $i ended before its window showed: status $?: $(head -c 300 "err.$i")" >&2
    done
    for i in "${!pids[@]}"; do kill -9 "${pids[i]}" 2>/dev/null; done
    e2e_fail "$2: ${#windows[@]} windows, not ${#pids[@]}"
}

# signal_batch SIGNAL: sends SIGNAL to each copy in turn, a random 0..90 ms apart, after the first
# 0.4..0.8 s (time for ten programs to reach their main on a busy machine): the sends land in the
# library's start-up, at the title and in play.
signal_batch() {
    local i
    sleep "0.$((RANDOM % 5 + 4))"
    for i in "${!pids[@]}"; do
        sleep "0.0$((RANDOM % 10))"
        kill -"$1" "${pids[i]}" 2>/dev/null
        sent[i]=$(e2e_now_us)
    done
}

declare -A number=([TERM]=15 [INT]=2 [HUP]=1)
cases=("brastok" "brastok --level mine.lvx" "dorpel mine.lvx")
for command in "${cases[@]}"; do
    program=${command%% *}
    for sig in TERM INT HUP; do
        for ((done_runs = 0; done_runs < runs; done_runs += batch)); do
            # A background job of a script starts with SIGINT ignored: give it back its default.
            start_batch $batch env --default-signal=INT ./$command
            signal_batch $sig 2>/dev/null  # the shell says when a signal ended a job of its own
            wait_batch 2 "$command, SIG$sig"
            check_batch "$command, SIG$sig" $((128 + number[$sig])) "$program: ended by SIG$sig"
        done
    done
done
echo "ok: SIGTERM, SIGINT and SIGHUP, $runs times each for each case"

# SIGINT ignored at launch (a program started with & from a script) stays ignored; SIGTERM then ends it.
for command in "brastok --level mine.lvx" "dorpel mine.lvx"; do
    program=${command%% *}
    for ((done_runs = 0; done_runs < runs; done_runs += batch)); do
        start_batch $batch env --ignore-signal=INT ./$command
        signal_batch INT
        sleep 0.5
        for i in "${!pids[@]}"; do
            kill -0 "${pids[i]}" 2>/dev/null || e2e_fail "$command with SIGINT ignored ended on SIGINT: $(head -c 300 "err.$i")"
        done
        signal_batch TERM
        wait_batch 2 "$command, SIGINT ignored then SIGTERM"
        check_batch "$command, SIGINT ignored then SIGTERM" 143 "$program: ended by SIGTERM"
    done
done
echo "ok: SIGINT ignored at launch"

# The close button: the game ends at once with status 0, the editor quits as its menu's QUIT does.
for command in "brastok --level mine.lvx" "dorpel mine.lvx"; do
    program=${command%% *}
    for ((done_runs = 0; done_runs < runs; done_runs += batch)); do
        start_batch $batch ./$command
        wait_windows "$program" "$command"
        sleep "0.$((RANDOM % 3))"
        for i in "${!pids[@]}"; do
            "$wmclose" "${windows[i]}"
            sent[i]=$(e2e_now_us)
        done
        # Which window is whose is not known: each program ends within a second of the last close.
        for i in "${!pids[@]}"; do sent[i]=${sent[batch - 1]}; done
        wait_batch 2 "$command, the close button"
        for i in "${!pids[@]}"; do
            wait "${pids[i]}" 2>/dev/null
            status=$?
            [ $status = 0 ] || e2e_fail "$command, the close button: status $status: $(head -c 300 "err.$i")"
            ((ended[i] - sent[i] <= 1000000)) || e2e_fail "$command, the close button: took $(((ended[i] - sent[i]) / 1000)) ms"
        done
    done
done
echo "ok: the close button"

# The display going away: its own Xvfb for each batch, stopped under the programs.
for command in "brastok" "brastok --level mine.lvx" "dorpel mine.lvx"; do
    program=${command%% *}
    for ((done_runs = 0; done_runs < runs; done_runs += batch)); do
        rm -f displayfd.lost && mkfifo displayfd.lost
        Xvfb -displayfd 3 -screen 0 720x576x24 -nolisten tcp 3>displayfd.lost >/dev/null 2>&1 &
        xvfb=$!
        read -r -t 20 lost <displayfd.lost || e2e_fail "a second Xvfb did not start"
        DISPLAY=":$lost" start_batch $batch ./$command
        sleep "0.$((RANDOM % 5 + 4))"
        kill -TERM $xvfb
        wait $xvfb
        now=$(e2e_now_us)
        for i in "${!pids[@]}"; do sent[i]=$now; done
        wait_batch 2 "$command, the display gone"
        check_batch "$command, the display gone" 1 "$program: lost the connection to the display :$lost"
    done
done
echo "ok: the display gone"

# A crash, here sent from outside once the window is up, one signal to each copy: the program's own
# line and the signal's own status (with a core where the system keeps them; none here), never the
# library's silent abort.
ulimit -c 0
crash_signals=(SEGV FPE ILL BUS ABRT)
declare -A crashes=([SEGV]="segmentation fault" [FPE]="floating-point exception" [ILL]="illegal instruction"
    [BUS]="bus error" [ABRT]="aborted")
declare -A crash_number=([SEGV]=11 [FPE]=8 [ILL]=4 [BUS]=7 [ABRT]=6)
for command in "brastok" "brastok --level mine.lvx" "dorpel mine.lvx"; do
    program=${command%% *}
    for ((done_runs = 0; done_runs < runs; done_runs += batch)); do
        start_batch ${#crash_signals[@]} ./$command
        wait_windows "$program" "$command"
        sleep "0.$((RANDOM % 5 + 4))"
        for i in "${!pids[@]}"; do
            sleep "0.0$((RANDOM % 10))"
            kill -"${crash_signals[i]}" "${pids[i]}"
            sent[i]=$(e2e_now_us)
        done
        wait_batch 2 "$command, a crash"
        for i in "${!pids[@]}"; do
            sig=${crash_signals[i]}
            check_copy "$i" "$command, SIG$sig" $((128 + crash_number[$sig])) "$program: crashed: ${crashes[$sig]} (SIG$sig)"
        done
    done
done
echo "ok: crashes"
echo "PASS: every ending is clean"
