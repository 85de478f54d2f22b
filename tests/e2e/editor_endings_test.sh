#!/usr/bin/env bash
# editor_endings_test.sh -- dorpel ended from outside with unsaved edits: SIGTERM and SIGHUP, SIGTERM
# while its test-play game runs, and the X server going away. Each time the editor ends within a couple of seconds with the usual status, the
# level file is as it was, and the edits are in NAME.unsaved.lvx beside it.
# usage: editor_endings_test.sh RUN_DIR DATPEEK
here=$(dirname "$0")
. "$here/lib.sh"
. "$here/editor_lib.sh"
datpeek=$2
e2e_init "$1"

# edit_then NAME: opens NAME (a copy of level 1) and paints map cell (2, 92) with tile 200, unsaved;
# the expected recovery copy is NAME.expected.
edit_then() {
    local name=$1
    cp "$E2E_WORK/level1.lvx" "$E2E_WORK/$name.lvx"
    cp "$E2E_WORK/level1.lvx" "$E2E_WORK/$name.expected"
    ed_put_cell "$E2E_WORK/$name.expected" 2 92 200
    cmp -s "$E2E_WORK/$name.lvx" "$E2E_WORK/$name.expected" && e2e_fail "level 1 already holds tile 200 at (2, 92)"
    e2e_start dorpel "$name.lvx"
    e2e_window dorpel
    ed_wait_ready "$datpeek" "$name"
    ed_press 433 258
    ed_press 40 88
    e2e_wait_until 10 "the unsaved mark" bash -c "xdotool getwindowname $E2E_WIN | grep -q ' \*\$'"
}

# kept NAME STATUS WHAT: the editor has ended with STATUS, the level is untouched, the edit is kept.
kept() {
    e2e_expect_eq "$E2E_APP_STATUS" "$2" "exit status after $3"
    cmp -s "$E2E_WORK/$1.lvx" "$E2E_WORK/level1.lvx" || e2e_fail "$3 changed the level file"
    [ -f "$E2E_WORK/$1.unsaved.lvx" ] || e2e_fail "$3 left no $1.unsaved.lvx: $(cat "$E2E_WORK/app.err")"
    cmp -s "$E2E_WORK/$1.unsaved.lvx" "$E2E_WORK/$1.expected" || e2e_fail "the recovery copy after $3 is not the edited level"
    grep -q "unsaved edits kept in $1.unsaved.lvx" "$E2E_WORK/app.err" ||
        e2e_fail "after $3 the editor did not say where the edits went: $(cat "$E2E_WORK/app.err")"
}

for signal in TERM HUP; do
    edit_then "sig$signal"
    kill -s "$signal" "$E2E_APP_PID"
    e2e_wait_exit 2
    case $signal in TERM) status=143 ;; HUP) status=129 ;; esac
    kept "sig$signal" $status "SIG$signal"
done

# SIGTERM while F5's game runs: the editor ends its game, then itself, and keeps the edits.
edit_then play
xdotool key F5
game=$(timeout 30 xdotool search --sync --onlyvisible --name '^brastok$' | head -n 1)
[ -n "$game" ] || e2e_fail "F5 opened no game window"
game_pid=$(pgrep -P "$E2E_APP_PID" -x brastok)
[ -n "$game_pid" ] || e2e_fail "the game is not the editor's child"
kill -s TERM "$E2E_APP_PID"
e2e_wait_exit 4
kept play 143 "SIGTERM during test-play"
sleep 0.5
kill -0 "$game_pid" 2>/dev/null && e2e_fail "the game outlived the editor that started it"

# The X server goes away under the editor: it must not hang, and the edits must not be lost.
edit_then lost
kill -9 "$E2E_XVFB_PID"
wait "$E2E_XVFB_PID" 2>/dev/null
E2E_XVFB_PID=""
e2e_wait_exit 3
kept lost 1 "the lost display"
echo "PASS: editor endings keep the unsaved edits"
