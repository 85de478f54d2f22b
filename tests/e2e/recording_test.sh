#!/usr/bin/env bash
# recording_test.sh -- brastok --record keeps what was played however the game ends: the file is whole
# and up to date within a second while the game runs (kill -9 loses at most that second), and Esc, a
# signal, the close button and a lost display each leave the whole recording with the game's last line,
# which its replay ends on too. A recording that would go over a file the game reads is refused before
# anything opens it.
# usage: recording_test.sh RUN_DIR DATPEEK
here=$(dirname "$0")
. "$here/lib.sh"
e2e_init "$1"
wmclose=$(cd "$(dirname "$2")" && pwd)/wmclose
cd "$E2E_WORK" || e2e_fail "no work folder"
cp level2.lvx mine.lvx

# The ticks a route file holds; fails the test unless every line is a run.
route_ticks() {
    awk '/^#/ || NF == 0 { next } NF != 2 || $2 !~ /^[0-9]+$/ { bad = 1 } { t += $2 } END { if (bad) exit 1; print t + 0 }' "$1" ||
        e2e_fail "$1 is not a whole route: $(head -c 200 "$1")"
}

# Refused before anything opens it: the level played, by another path or a link, the data file, a
# level of the title's game, a folder.
mkdir -p sub folder
ln -s ../mine.lvx sub/link.lvx
for args in "--record mine.lvx --level mine.lvx" "--record sub/../mine.lvx --level mine.lvx" \
    "--record sub/link.lvx --level mine.lvx" "--record brastok.dat --level mine.lvx" "--record level1.lvx" \
    "--record folder --level mine.lvx"; do
    before=$(md5sum mine.lvx brastok.dat level1.lvx)
    e2e_run brastok $args
    e2e_expect_eq "$E2E_APP_STATUS" 1 "status of brastok $args"
    grep -q "which this game reads\|not a plain file" app.err || e2e_fail "brastok $args: $(cat app.err)"
    e2e_expect_eq "$(md5sum mine.lvx brastok.dat level1.lvx)" "$before" "the files after brastok $args"
done
echo "ok: recordings over the game's own files are refused"

# A replay from a pipe or a folder is refused at once, with its reason, before any window.
mkfifo keys.fifo
for replay in keys.fifo folder nothing.route; do
    e2e_run brastok --replay "$replay"
    e2e_expect_eq "$E2E_APP_STATUS" 1 "status of --replay $replay"
    grep -q "^brastok: $replay: \(not a plain file\|cannot open: No such file or directory\)$" app.err ||
        e2e_fail "--replay $replay said '$(cat app.err)'"
done
echo "ok: a replay that is not a plain file is refused"

# Brought up to date while playing: whole each time it is looked at, and growing; kill -9 keeps it.
e2e_start brastok --record run.route --level mine.lvx
e2e_window brastok
xdotool keydown d
sleep 2
first=$(route_ticks run.route)
sleep 1.5
second=$(route_ticks run.route)
[ "$second" -gt "$first" ] && [ "$first" -gt 0 ] || e2e_fail "the recording did not grow while playing: $first, then $second ticks"
kill -KILL "$E2E_APP_PID"
wait "$E2E_APP_PID" 2>/dev/null
xdotool keyup d
last=$(route_ticks run.route)
[ "$last" -ge "$second" ] || e2e_fail "after kill -9 the recording holds $last ticks, fewer than the $second seen before"
echo "ok: kept up to date, and whole after kill -9 ($first, $second, $last ticks)"

# Each ending of a recorded game: the whole recording, the game's line, and a replay that ends on it.
for ending in Escape TERM HUP INT close; do
    rm -f run.route
    (exec env --default-signal=INT ./brastok --record run.route --level mine.lvx >app.out 2>app.err) &
    E2E_APP_PID=$!
    e2e_window brastok
    e2e_key d 0.6
    e2e_key space 0.1
    sleep 0.5
    case $ending in
    Escape) e2e_key Escape 0.2; status=0 ;;
    close) "$wmclose" "$E2E_WIN"; status=0 ;;
    TERM) kill -TERM "$E2E_APP_PID"; status=143 ;;
    HUP) kill -HUP "$E2E_APP_PID"; status=129 ;;
    INT) kill -INT "$E2E_APP_PID"; status=130 ;;
    esac
    e2e_wait_exit 5
    e2e_expect_eq "$E2E_APP_STATUS" "$status" "status after $ending"
    line=$(cat app.out)
    case "$line" in
    "ticks "*" score "*" lives "*" level "*) ;;
    *) e2e_fail "after $ending the game's line was '$line'" ;;
    esac
    ticks=$(route_ticks run.route)
    e2e_expect_eq "ticks $ticks" "${line%% score*}" "the recording's ticks after $ending"
    ls -A | grep -q '^\.run\.route\.' && e2e_fail "a temporary was left after $ending: $(ls -A)"
    e2e_run brastok --replay run.route --level mine.lvx
    e2e_expect_eq "$(cat app.out)" "$line" "the replay's line of the recording ended by $ending"
done
echo "ok: Esc, SIGTERM, SIGHUP, SIGINT and the close button keep the recording"

# The display gone: the recording is whole and holds what was played.
rm -f displayfd.lost && mkfifo displayfd.lost
Xvfb -displayfd 3 -screen 0 720x576x24 -nolisten tcp 3>displayfd.lost >/dev/null 2>&1 &
xvfb=$!
read -r -t 20 lost <displayfd.lost || e2e_fail "a second Xvfb did not start"
(DISPLAY=":$lost" exec ./brastok --record run.route --level mine.lvx >app.out 2>app.err) &
E2E_APP_PID=$!
sleep 2.5
kill -TERM $xvfb
wait $xvfb
e2e_wait_exit 5
e2e_expect_eq "$E2E_APP_STATUS" 1 "status after the display went away"
ticks=$(route_ticks run.route)
[ "$ticks" -gt 30 ] || e2e_fail "the recording holds $ticks ticks after the display went away"
# The main flow may have been stopped in the middle of a tick: the line counts that tick or not.
said=$(sed -n 's/^ticks \([0-9]*\) score .*/\1/p' app.out)
[ -n "$said" ] && [ $((ticks - said)) -ge 0 ] && [ $((ticks - said)) -le 1 ] ||
    e2e_fail "the game's line '$(cat app.out)' is not of the $ticks ticks recorded"
echo "PASS: recordings lose nothing"
