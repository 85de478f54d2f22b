#!/usr/bin/env bash
# editor_session_test.sh -- dorpel as a user meets it: a new level painted, enemies placed, the view
# scrolled, a cell erased, saved and quit; the file must be exactly the level those actions make.
# usage: editor_session_test.sh RUN_DIR DATPEEK
here=$(dirname "$0")
. "$here/lib.sh"
. "$here/editor_lib.sh"
e2e_init "$1"
level="$E2E_WORK/made.lvx"

e2e_start dorpel made.lvx
e2e_window dorpel
ed_wait_ready "$2" start
e2e_alive "after start-up"

# The view shows columns 0..19 and rows 87..98; view cell (c, r) is map cell (c, 87 + r).
ed_press 433 258            # tile 200, the 26th in the first row of the tile picker
ed_press 40 88              # map (2, 92)
xdotool mousemove 72 168    # a drag over map (4, 97) .. (7, 97)
sleep 0.2
xdotool mousedown 1
for x in 72 88 104 120; do
    xdotool mousemove $x 168
    sleep 0.5
done
xdotool mouseup 1
sleep 0.3

ed_press 410 175            # PLACE Items
ed_press 428 258            # item 160
ed_press 168 136            # map (10, 95)
ed_press 410 125            # SELECT Start Position
ed_press 24 168             # map (1, 97)

ed_press 410 200            # PLACE Enemies
ed_press 208 266            # enemy type 3
# Ordinary clicks, seen by two or three passes each: one click is one placement step.
ed_press 56 56 1 0.3        # first end at map (3, 90)
ed_press 136 104 1 0.3      # second end in column 8; the row is the first end's
ed_press 80 330             # enemy type 11
ed_press 200 40 1 0.2       # map (12, 89)
ed_press 248 40 1 0.2       # to column 15
e2e_alive "after placing enemies"

# Held, the scroll button moves the view a column per pass until it stops at column 79: it is let go
# once the offset lines have moved and then stood still for a second.
e2e_shot before_scroll
offsets=$(e2e_region_sum before_scroll 400 0 240 28)
timeout 10 xdotool mousemove --sync 305 215 || e2e_fail "the pointer did not reach the scroll button"
xdotool mousedown 1
e2e_wait_until 20 "the view to scroll" e2e_changed scrolling 400 0 240 28 "$offsets"
e2e_wait_steady scrolled 400 0 240 28 60 "the offset lines" 1
xdotool mouseup 1
sleep 0.3
ed_press 410 150            # PLACE Tiles
ed_press 246 309            # tile 300: fourth row, 15th
ed_press 104 72             # map (85, 91)
ed_press 120 72             # map (86, 91)
ed_press 322 104            # the strip right of the view: map (99, 93)
ed_press 120 72 3           # the right button erases map (86, 91)
ed_away
e2e_shot edited

ed_press 410 50             # SAVE Level
ed_press 410 90             # QUIT Editor
e2e_wait_exit 10
e2e_expect_eq "$E2E_APP_STATUS" 0 "exit status after QUIT Editor"
[ -f "$level" ] || e2e_fail "no level file was saved"

expected="$E2E_WORK/expected.lvx"
ed_new_image "$expected"
ed_put_cell "$expected" 2 92 200
for x in 4 5 6 7; do ed_put_cell "$expected" $x 97 200; done
ed_put_cell "$expected" 10 95 160
ed_put_cell "$expected" 1 97 41
ed_put_cell "$expected" 85 91 300
ed_put_cell "$expected" 99 93 300
ed_put_word "$expected" 10000 2
ed_put_slot "$expected" 1 3 3 90 8 90
ed_put_slot "$expected" 2 11 12 89 15 89
if ! cmp -s "$level" "$expected"; then
    cmp -l "$level" "$expected" | head -n 20 >&2
    e2e_fail "the saved level differs from the one the clicks make"
fi
echo "PASS: editor session"
