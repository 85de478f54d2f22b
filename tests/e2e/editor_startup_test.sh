#!/usr/bin/env bash
# editor_startup_test.sh -- dorpel's command line, its refusal of a damaged level, its first screen,
# and an existing level saved unchanged.
# usage: editor_startup_test.sh RUN_DIR DATPEEK
here=$(dirname "$0")
. "$here/lib.sh"
. "$here/editor_lib.sh"
datpeek=$2

# A wrong argument count is answered before anything else: no display is needed for it.
scratch=$(mktemp -d)
for args in "" "a.lvx b.lvx"; do
    # shellcheck disable=SC2086
    (cd "$scratch" && env -u DISPLAY "$1/dorpel" $args >out 2>err)
    status=$?
    e2e_expect_eq "$status" 255 "exit status with arguments '$args'"
    e2e_expect_eq "$(od -c "$scratch/out")" "$(printf 'You need to specify a filename!' | od -c)" "message with arguments '$args'"
    [ -s "$scratch/err" ] && e2e_fail "unexpected error output: $(cat "$scratch/err")"
    [ -e "$scratch/a.lvx" ] && e2e_fail "a file was created"
done
rm -rf "$scratch"

e2e_init "$1"
dat="$E2E_WORK/brastok.dat"

# A damaged level is refused with one line naming it, and left as it was.
head -c 100 /dev/urandom >"$E2E_WORK/bad.lvx"
cp "$E2E_WORK/bad.lvx" "$E2E_WORK/bad.copy"
e2e_run dorpel bad.lvx
e2e_expect_eq "$E2E_APP_STATUS" 1 "exit status for a damaged level"
e2e_expect_eq "$(wc -l <"$E2E_WORK/app.err")" 1 "lines of the message for a damaged level"
grep -q "bad.lvx" "$E2E_WORK/app.err" || e2e_fail "the message does not name the file: $(cat "$E2E_WORK/app.err")"
cmp -s "$E2E_WORK/bad.lvx" "$E2E_WORK/bad.copy" || e2e_fail "the damaged level was changed"

# A name with no file behind it is a new, empty level; quitting without saving leaves no file.
e2e_start dorpel fresh.lvx
e2e_window dorpel
xdotool mousemove 1000 700
ed_wait_ready "$datpeek" fresh
e2e_expect_eq "$(e2e_count fresh 0 0 320 200 "$("$datpeek" "$dat" palette 138 0)")" 64000 "black pixels of a new level's view"
ed_press 410 90   # QUIT Editor
e2e_wait_exit 10
e2e_expect_eq "$E2E_APP_STATUS" 0 "exit status after QUIT Editor"
[ -e "$E2E_WORK/fresh.lvx" ] && e2e_fail "quitting a new level without saving left a file"

# An existing level: the first screen, then saved unchanged.
cp "$E2E_WORK/level1.lvx" "$E2E_WORK/edit.lvx"
e2e_start dorpel edit.lvx
e2e_window dorpel
xdotool mousemove 1000 700
ed_wait_ready "$datpeek" first

colour() { "$datpeek" "$dat" palette 138 "$1"; }
back=$(colour 96)
text=$(colour 250)
dot=$(colour 255)
black=$(colour 0)

for p in "370 100" "639 479" "500 110" "620 245"; do
    e2e_expect_eq "$(e2e_pixel first $p)" "$back" "background at $p"
done
# Each menu entry's text, the title and the offset lines stand in colour 250 where they should.
for y in 0 14 28 42 62 82 120 145 170 195 220; do
    [ "$(e2e_count first 400 $y 200 12 "$text")" -gt 10 ] || e2e_fail "no text at (400, $y)"
done
[ "$(e2e_count first 400 104 240 14 "$text")" -eq 0 ] || e2e_fail "text in the message band"

# A picture pixel shows as the data file has it; a transparent one lets the background through.
expect_picture() {  # SHOT OBJECT OBJ_X OBJ_Y SCREEN_X SCREEN_Y [opaque]
    local want
    want=$("$datpeek" "$dat" pixel "$2" "$3" "$4" 138)
    [ "$want" = "$black" ] && [ "${7:-}" != opaque ] && want=$back
    e2e_expect_eq "$(e2e_pixel "$1" "$5" "$6")" "$want" "object $2 pixel ($3, $4) at ($5, $6)"
}
for xy in "3 3" "8 8" "12 5" "5 12"; do
    read -r ox oy <<<"$xy"
    expect_picture first 492 $ox $oy $((300 + ox)) $((210 + oy))  # scroll right
    expect_picture first 493 $ox $oy $((316 + ox)) $((210 + oy))
    expect_picture first 493 $((15 - ox)) $oy $ox $((210 + oy))  # scroll left: mirrored
    expect_picture first 469 $ox $oy $((330 + ox)) $oy           # scroll up
    expect_picture first 495 $ox $oy $((346 + ox)) $((178 + oy))  # scroll down
    expect_picture first 175 $ox $oy $ox $((250 + oy)) opaque    # first tile of the picker
    expect_picture first 510 $ox $oy $((34 + ox)) $((403 + oy)) opaque
done

# The overview has a dot for every occupied cell: check a few cells of each kind.
ed_read_words "$E2E_WORK/edit.lvx"
occupied=()
empty=()
for ((w = 0; w < 10000; w += 7)); do
    if [ "${WORDS[w]}" = -1 ]; then empty+=($w); else occupied+=($w); fi
done
[ ${#occupied[@]} -gt 0 ] || e2e_fail "level1 has no occupied cell to check"
overview_dot() {  # WORD COLOUR: the overview pixel of cell WORD
    e2e_expect_eq "$(e2e_pixel first $((537 + $1 / 100)) $((140 + $1 % 100)))" "$2" "overview cell $(($1 / 100)),$(($1 % 100))"
}
for ((i = 0; i < 8; i++)); do
    overview_dot "${occupied[i * ${#occupied[@]} / 8]}" "$dot"
    overview_dot "${empty[i * ${#empty[@]} / 8]}" "$black"
done

# The view opens at column 0, row 87: a tile cell there, with no enemy over it, shows its tile.
shown=0
for c in $(seq 0 19); do
    for r in $(seq 0 11); do
        code=${WORDS[c * 100 + 87 + r]}
        if [ "$code" -gt 174 ] && ! ed_enemy_at $c $((87 + r)); then
            expect_picture first "$code" 5 5 $((c * 16 + 5)) $((r * 16 + 5)) opaque
            shown=$((shown + 1))
            [ $shown -ge 3 ] && break 2
        fi
    done
done
[ $shown -gt 0 ] || e2e_fail "level1 has no tile in the opening view"

ed_press 410 50   # SAVE Level
ed_press 410 90   # QUIT Editor
e2e_wait_exit 10
e2e_expect_eq "$E2E_APP_STATUS" 0 "exit status after QUIT Editor"
cmp -s "$E2E_WORK/edit.lvx" "$E2E_WORK/level1.lvx" || e2e_fail "saving an unchanged level changed it"
echo "PASS: editor start-up"
