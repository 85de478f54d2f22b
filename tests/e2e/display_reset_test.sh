#!/usr/bin/env bash
# display_reset_test.sh -- the tests' display keeps a connection still being made while the tests' own
# short clients come and go: a program starting beside an xdotool is never dropped. Then ten copies of
# each program start at once while xdotool polls for their windows, and every window shows.
# usage: display_reset_test.sh RUN_DIR DATPEEK
here=$(dirname "$0")
. "$here/lib.sh"
e2e_init "$1"
halfconnect=$(cd "$(dirname "$2")" && pwd)/halfconnect  # beside datpeek
cd "$E2E_WORK" || e2e_fail "no work folder"

# Twice over, so that the second xprop is answered only once any reset that the first one's leaving
# started is done.
mkfifo half.out
"$halfconnect" 3 >half.out &
half=$!
exec 4<half.out
read -r -t 10 line <&4 && [ "$line" = connected ] || e2e_fail "halfconnect did not connect"
xprop -root -len 1 >/dev/null || e2e_fail "xprop could not read the root window"
xprop -root -len 1 >/dev/null || e2e_fail "xprop could not read the root window a second time"
wait $half
status=$?
read -r -t 1 line <&4
exec 4<&-
[ $status = 0 ] || e2e_fail "the display $line a connection being made when a short client left"
echo "ok: a connection being made outlives a short client"

# The programs themselves, as the endings test starts them: all at once, xdotool polling meanwhile.
for command in "brastok --level level1.lvx" "dorpel level1.lvx"; do
    program=${command%% *}
    pids=()
    for i in 0 1 2 3 4 5 6 7 8 9; do
        (exec ./$command >"out.$i" 2>"err.$i") &
        pids[i]=$!
    done
    e2e_wait_until 60 "ten windows of $program" \
        bash -c '[ "$(xdotool search --onlyvisible --name "^$0" 2>/dev/null | wc -l)" = 10 ]' "$program"
    for i in "${!pids[@]}"; do
        kill -0 "${pids[i]}" 2>/dev/null || e2e_fail "$command ended at its start: $(head -c 300 "err.$i")"
        kill -TERM "${pids[i]}"
    done
    for i in "${!pids[@]}"; do wait "${pids[i]}"; done
done
echo "ok: ten copies at once all show their windows"
echo "PASS: the display drops no starting program"
