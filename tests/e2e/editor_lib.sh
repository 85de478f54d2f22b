# editor_lib.sh -- mouse clicks and level-file words for the editor's end-to-end tests. Source after lib.sh.

# dorpel polls the mouse every 100 ms: a button must stay down long enough for a pass to see it.

# ed_press X Y [BUTTON] [SECONDS]: moves there, holds the button (default 1, 0.3 s), lets go. The
# move is complete before the button goes down, and the library reads X's events in order, so no
# pass can see the button at the old place; the release is held long enough for a pass to see it.
ed_press() {
    # --sync waits for the pointer to move, so it is left out when the pointer is there already.
    [ "$(xdotool getmouselocation | cut -d' ' -f1-2)" = "x:$1 y:$2" ] ||
        timeout 10 xdotool mousemove --sync "$1" "$2" || e2e_fail "the pointer did not reach ($1, $2)"
    xdotool mousedown "${3:-1}"
    sleep "${4:-0.3}"
    xdotool mouseup "${3:-1}"
    sleep 0.3
}

# ed_away: parks the pointer where no command answers, so screenshots do not show it over the view.
ed_away() {
    xdotool mousemove 600 120
    sleep 0.3
}

# ed_wait_ready DATPEEK SHOT: waits for the editor's first screen (its background in colour 96), and
# for the pointer's last move to show; the last screenshot is SHOT.
ed_wait_ready() {
    local back
    back=$("$1" "$E2E_WORK/brastok.dat" palette 138 96)
    e2e_wait_until 20 "the editor's first screen" ed_shows "$back" "$2"
    e2e_wait_steady "$2" 0 0 640 480 20 "the editor's first screen"
}
ed_shows() {
    e2e_shot "$2"
    [ "$(e2e_pixel "$2" 370 100)" = "$1" ] && [ "$(e2e_pixel "$2" 639 479)" = "$1" ]
}

# ed_new_image FILE: the image of a new level: 10000 empty cells, count 0, 301 empty slots.
ed_new_image() {
    head -c 46024 /dev/zero | tr '\0' '\377' >"$1"
    ed_put_word "$1" 10000 0
}

# ed_put_word FILE WORD VALUE: one little-endian 32-bit word of a level image.
ed_put_word() {
    local v=$(($3 & 0xffffffff))
    printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $((v >> 8 & 255)) $((v >> 16 & 255)) $((v >> 24 & 255)))" |
        dd of="$1" bs=1 seek=$((4 * $2)) conv=notrunc status=none
}

# ed_put_cell FILE X Y CODE and ed_put_slot FILE I TYPE X Y X2 EXTRA
ed_put_cell() { ed_put_word "$1" $(($2 * 100 + $3)) "$4"; }
ed_put_slot() {
    local k=0 v
    for v in "${@:3}"; do
        ed_put_word "$1" $((10001 + 5 * $2 + k)) "$v"
        k=$((k + 1))
    done
}

# ed_read_words FILE: reads a level file's 11506 words, signed, into the array WORDS.
ed_read_words() {
    mapfile -t WORDS < <(od -An -v -t d4 -w4 "$1" | tr -d ' ')
    [ ${#WORDS[@]} -eq 11506 ] || e2e_fail "$1 is not a level file"
}

# ed_enemy_at X Y: succeeds when an enemy of WORDS has either end in map cell (X, Y).
ed_enemy_at() {
    local i b
    for ((i = 1; i <= WORDS[10000]; i++)); do
        b=$((10001 + 5 * i))
        [ "${WORDS[b]}" -ge 0 ] || continue
        { [ "${WORDS[b + 1]}" -eq "$1" ] && [ "${WORDS[b + 2]}" -eq "$2" ]; } && return 0
        { [ "${WORDS[b + 3]}" -eq "$1" ] && [ "${WORDS[b + 4]}" -eq "$2" ]; } && return 0
    done
    return 1
}
