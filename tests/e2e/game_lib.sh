# game_lib.sh -- what the end-to-end tests of brastok share: telling its screens apart and moving
# between them with taps. Source it after lib.sh; call game_lib_init DATPEEK after e2e_init.

game_lib_init() {
    datpeek=$1
    dat="$E2E_WORK/brastok.dat"
    # The colours the screens are told apart by, read from the data file once.
    play_text=$("$datpeek" "$dat" text-colour)
    credits_red=$(e2e_palette_rgb 38 0 0)
    local x y
    title_points=()
    for y in 5 25 45 65 85 105 125 145 165; do
        for x in 10 60 110 160 210 260 310; do title_points+=($x $y); done
    done
    mapfile -t title_colours < <("$datpeek" "$dat" pixels 514 511 "${title_points[@]}")
    [ ${#title_colours[@]} -eq $((${#title_points[@]} / 2)) ] || e2e_fail "datpeek read no title colours"
    title_back=${title_colours[0]}
}

# game_shot NAME: a screenshot, as e2e_shot takes it. With GAME_PICTURE set to the picture's place on
# the display ("WxH+X+Y", a whole scale of 320 x 200, as in full screen), it is cut to the picture and
# shrunk to 320 x 200, so that the game's own coordinates read it.
game_shot() {
    e2e_shot "$1"
    if [ -n "${GAME_PICTURE:-}" ]; then
        /usr/bin/convert "$E2E_WORK/$1.png" -crop "$GAME_PICTURE" +repage -sample 320x200 "$E2E_WORK/$1.png" ||
            e2e_fail "cannot cut the picture out of $1.png"
    fi
}

# What the display shows now: title, play, credits or something else (read as game_shot takes it).
screen_now() {
    local shot=$1
    game_shot "$shot"
    if [ "$(e2e_count "$shot" 0 0 320 20 "$credits_red")" -gt 20 ]; then
        echo credits
    elif [ "$(e2e_count "$shot" 0 0 200 12 "$play_text")" -gt 20 ]; then
        echo play
    elif [ "$title_back" = "$(e2e_pixel "$shot" 10 5)" ]; then
        echo title
    else
        echo unknown
    fi
}

# is_screen NAME SHOT: succeeds when the display shows screen NAME now (screenshot SHOT).
is_screen() { [ "$(screen_now "$2")" = "$1" ]; }

# wait_screen NAME SHOT [SECONDS]: waits until the display shows screen NAME (default 20 s); the last
# screenshot is SHOT.
wait_screen() { e2e_wait_until "${3:-20}" "the $1 screen" is_screen "$1" "$2"; }

# Taps KEY until the display leaves screen FROM and prints what it shows then ("gone" when the program
# has ended). A tap is shorter than a tick, so now and then one is not seen at all: a tap gets a
# second to show another screen (one the tests know, or whatever shows at the end of the second)
# before the next one.
tap_leave() {
    local key=$1 from=$2 shot=$3 now="" try deadline
    for try in 1 2 3 4 5 6 7 8; do
        e2e_tap "$key"
        deadline=$(($(e2e_now_us) + 1000000))
        while :; do
            if ! kill -0 "$E2E_APP_PID" 2>/dev/null; then
                echo gone
                return
            fi
            now=$(screen_now "$shot")
            case "$now" in "$from" | unknown) ;; *) break 2 ;; esac
            [ "$(e2e_now_us)" -lt "$deadline" ] || break
            sleep 0.1
        done
        [ "$now" != "$from" ] && break
    done
    echo "$now"
}

# Taps KEY until the display leaves screen FROM; fails unless it then shows TO.
tap_until() {
    e2e_expect_eq "$(tap_leave "$1" "$2" "$4")" "$3" "after tapping $1 at the $2 screen"
}
# The title: most sampled background points show object 514 in the title palette; sprites and the
# strip may cover a few. Columns 318, 319 and row 199 are never drawn.
check_title() {
    local shot=$1 matches=0 total=${#title_colours[@]} i seen edges
    mapfile -t seen < <(e2e_pixels "$shot" "${title_points[@]}")
    for ((i = 0; i < total; i++)); do
        [ "${seen[i]}" = "${title_colours[i]}" ] && matches=$((matches + 1))
    done
    [ $((matches * 10)) -ge $((total * 6)) ] || e2e_fail "$shot: only $matches of $total points show the title background"
    edges=(318 0 319 0 318 50 319 50 318 100 319 100 318 150 319 150 318 199 319 199 160 199)
    mapfile -t seen < <(e2e_pixels "$shot" "${edges[@]}")
    for ((i = 0; i < ${#edges[@]} / 2; i++)); do
        e2e_expect_eq "${seen[i]}" "0,0,0" "$shot: pixel (${edges[2 * i]}, ${edges[2 * i + 1]}), never drawn"
    done
}


# jump_lifts KEY STANDING SHOT X Y W H: presses KEY briefly, then takes pictures as fast as they come
# until one (SHOT) differs from the picture STANDING, inside the rectangle, over more than the hero's
# height: he is in the air. A busy machine may take a picture late, when he has landed, hence the
# many pictures; fails after 3 s.
jump_lifts() {
    local key=$1 standing=$2 shot=$3 w h x y deadline
    shift 3
    e2e_key "$key" 0.05
    deadline=$(($(e2e_now_us) + 3000000))
    while :; do
        e2e_shot "$shot"
        read -r w h x y <<<"$(e2e_diff_box "$standing" "$shot" "$@")"
        [ "$h" -ge 40 ] && return 0
        [ "$(e2e_now_us)" -lt "$deadline" ] || e2e_fail "$key did not lift the hero: ${w}x${h}+${x}+${y}"
    done
}
