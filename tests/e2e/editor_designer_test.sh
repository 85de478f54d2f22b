#!/usr/bin/env bash
# editor_designer_test.sh -- the designer's loop in dorpel with real clicks and keys: Ctrl+Z and Ctrl+Y
# between saves, the title's unsaved mark, QUIT keeping the edits in NAME.unsaved.lvx, the band telling
# of that copy next time, F5 playing the edits in the real game, the close button keeping the edits
# too, a menu entry clicked at the right end of its text, and one failed save per press on a level the
# user may not write.
# usage: editor_designer_test.sh RUN_DIR DATPEEK
here=$(dirname "$0")
. "$here/lib.sh"
. "$here/editor_lib.sh"
. "$here/game_lib.sh"
datpeek=$2
e2e_init "$1"
game_lib_init "$datpeek"
dat="$E2E_WORK/brastok.dat"
text=$("$datpeek" "$dat" palette 138 250)
level="$E2E_WORK/mine.lvx"
copy="$E2E_WORK/mine.unsaved.lvx"

# ed_keys KEYS...: one chord (xdotool's names, "ctrl+z"), pressed and let go, then a pass to take it.
ed_keys() {
    xdotool key "$@"
    sleep 0.4
}
# word FILE N: word N of a level file, signed.
word() { od -An -t d4 -j $((4 * $2)) -N 4 "$1" | tr -d ' '; }
title() { xdotool getwindowname "$E2E_WIN"; }
band_has_text() { e2e_shot "$1" && [ "$(e2e_count "$1" 400 104 240 14 "$text")" -gt 10 ]; }

cp "$E2E_WORK/level1.lvx" "$level"
cp "$level" "$E2E_WORK/original.lvx"
e2e_start dorpel mine.lvx
e2e_window dorpel
ed_wait_ready "$datpeek" start
e2e_expect_eq "$(title)" "dorpel - mine.lvx" "title of an unchanged level"

# The view shows columns 0..19 and rows 87..98; (40, 88) is map cell (2, 92).
ed_press 433 258                # tile 200
[ "$(word "$level" 292)" != 200 ] || e2e_fail "cell (2, 92) of level 1 already holds tile 200"
ed_press 40 88
e2e_expect_eq "$(title)" "dorpel - mine.lvx *" "title with an unsaved edit"
ed_keys ctrl+z
e2e_expect_eq "$(title)" "dorpel - mine.lvx" "title after the edit was undone"
ed_press 410 50                 # SAVE Level
cmp -s "$level" "$E2E_WORK/original.lvx" || e2e_fail "saved after Ctrl+Z, the level is not the one loaded"
ed_keys ctrl+y
e2e_expect_eq "$(title)" "dorpel - mine.lvx *" "title after Ctrl+Y"
ed_press 410 50
e2e_expect_eq "$(word "$level" 292)" 200 "cell (2, 92) saved after Ctrl+Y"
e2e_expect_eq "$(title)" "dorpel - mine.lvx" "title after the save"
cp "$level" "$E2E_WORK/painted.lvx"
# Ctrl+Shift+Z redoes too: undo the paint, redo it with the other chord, save: the same bytes.
ed_keys ctrl+z
ed_keys ctrl+shift+z
ed_press 410 50
cmp -s "$level" "$E2E_WORK/painted.lvx" || e2e_fail "Ctrl+Shift+Z did not redo the paint"

# A click at the right end of "SAVE Level" (drawn from x 400 to 479) saves: a new edit appears in the file.
ed_press 56 88                  # map (3, 92)
right_end=$((400 + 10 * 8 - 1))
ed_press $right_end 50
e2e_expect_eq "$(word "$level" 392)" 200 "cell (3, 92) after a click at x $right_end of SAVE Level"

# QUIT with an unsaved edit: the level stays as saved, the edit is kept beside it and said so.
cp "$level" "$E2E_WORK/saved.lvx"
ed_press 72 88                  # map (4, 92)
ed_press 410 90                 # QUIT Editor
e2e_wait_exit 10
e2e_expect_eq "$E2E_APP_STATUS" 0 "exit status after QUIT Editor"
cmp -s "$level" "$E2E_WORK/saved.lvx" || e2e_fail "QUIT changed the level file"
[ -f "$copy" ] || e2e_fail "QUIT with an unsaved edit left no mine.unsaved.lvx"
e2e_expect_eq "$(stat -c %s "$copy")" 46024 "size of the recovery copy"
cp "$E2E_WORK/saved.lvx" "$E2E_WORK/kept.lvx"
ed_put_cell "$E2E_WORK/kept.lvx" 4 92 200
cmp -s "$copy" "$E2E_WORK/kept.lvx" || e2e_fail "the recovery copy is not the saved level with the unsaved edit"
grep -q "unsaved edits kept in mine.unsaved.lvx" "$E2E_WORK/app.err" ||
    e2e_fail "QUIT did not say where the edits went: $(cat "$E2E_WORK/app.err")"

# Opened again, the band says that a newer recovery copy lies beside the level.
e2e_start dorpel mine.lvx
e2e_window dorpel
ed_wait_ready "$datpeek" again
e2e_wait_until 10 "the band to tell of the recovery copy" band_has_text told
grep -q "mine.unsaved.lvx holds newer unsaved edits" "$E2E_WORK/app.err" ||
    e2e_fail "no word of the recovery copy: $(cat "$E2E_WORK/app.err")"

# F5 plays the level in memory, edits included, in the real game: a stand-in named brastok beside
# dorpel keeps the file it is given, then runs the game on it.
mv "$E2E_WORK/brastok" "$E2E_WORK/brastok.real"
cat >"$E2E_WORK/brastok" <<EOF
#!/bin/sh
cp "\$2" "$E2E_WORK/played.lvx"
exec "$E2E_WORK/brastok.real" "\$@"
EOF
chmod +x "$E2E_WORK/brastok"
ed_press 433 258                # tile 200 again: a new start has nothing picked
ed_press 88 88                  # map (5, 92): not saved
cp "$level" "$E2E_WORK/expected.lvx"
ed_put_cell "$E2E_WORK/expected.lvx" 5 92 200
editor_pid=$E2E_APP_PID
ed_keys F5
game=$(timeout 30 xdotool search --sync --onlyvisible --name '^brastok$' | head -n 1)
[ -n "$game" ] || e2e_fail "F5 opened no game window"
cmp -s "$E2E_WORK/played.lvx" "$E2E_WORK/expected.lvx" || e2e_fail "the game was not given the level with its edits"
cmp -s "$level" "$E2E_WORK/saved.lvx" || e2e_fail "test-play wrote the level file"
xdotool windowfocus --sync "$game" 2>/dev/null || true
wait_screen play played
e2e_key Escape 0.3
e2e_wait_until 20 "the game to end" bash -c "! xdotool search --onlyvisible --name '^brastok\$' >/dev/null"
E2E_APP_PID=$editor_pid
e2e_alive "after test-play"
e2e_wait_until 10 "the game's summary line in the band" band_has_text summary
grep -Eq "^dorpel: ticks [0-9]+ score 0 lives 3 level 1$" "$E2E_WORK/app.err" ||
    e2e_fail "no summary line of the game: $(cat "$E2E_WORK/app.err")"
# The window's close button quits like "QUIT Editor": the unsaved edit (5, 92) goes to the copy.
"$(dirname "$datpeek")/wmclose" "$E2E_WIN" || e2e_fail "wmclose"
e2e_wait_exit 10
e2e_expect_eq "$E2E_APP_STATUS" 0 "exit status after the close button"
cmp -s "$level" "$E2E_WORK/saved.lvx" || e2e_fail "the close button changed the level file"
cmp -s "$copy" "$E2E_WORK/expected.lvx" || e2e_fail "the close button did not keep the unsaved edit"

# One press of 0.3 s (three passes) on SAVE of a level the user may not write: one failure, not three.
# Root may write anything, so the editor runs as an ordinary user there.
cp "$E2E_WORK/original.lvx" "$E2E_WORK/locked.lvx"
chmod 0444 "$E2E_WORK/locked.lvx"
run_as=()
if [ "$(id -u)" -eq 0 ]; then
    chmod 0777 "$E2E_WORK" "$E2E_WORK/home"
    run_as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
(cd "$E2E_WORK" && exec "${run_as[@]}" ./dorpel locked.lvx >"$E2E_WORK/app.out" 2>"$E2E_WORK/app.err") &
E2E_APP_PID=$!
e2e_window dorpel
ed_wait_ready "$datpeek" locked
ed_press 433 258
ed_press 40 88
ed_press 410 50 1 0.3
e2e_wait_until 10 "the failed save in the band" band_has_text refused
e2e_expect_eq "$(grep -c 'cannot save' "$E2E_WORK/app.err")" 1 "failures printed for one press of SAVE"
grep -q "locked.lvx: cannot save: Permission denied" "$E2E_WORK/app.err" ||
    e2e_fail "the failure does not say why: $(cat "$E2E_WORK/app.err")"
cmp -s "$E2E_WORK/locked.lvx" "$E2E_WORK/original.lvx" || e2e_fail "the locked level was changed"
ed_press 410 90
e2e_wait_exit 10
echo "PASS: editor designer's loop"
