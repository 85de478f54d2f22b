# game_lib.sh -- what the end-to-end tests of brastok share: telling its screens apart and moving
# between them with taps. Source it after lib.sh; call game_lib_init DATPEEK after e2e_init.

game_lib_init() {
    datpeek=$1
    dat="$E2E_WORK/brastok.dat"
}

# What the display shows now: title, play, credits or something else.
screen_now() {
    local shot=$1
    e2e_shot "$shot"
    if [ "$(e2e_count "$shot" 0 0 320 20 "$(e2e_palette_rgb 38 0 0)")" -gt 20 ]; then
        echo credits
    elif [ "$(e2e_count "$shot" 0 0 200 12 "$("$datpeek" "$dat" palette 138 89)")" -gt 20 ]; then
        echo play
    elif [ "$("$datpeek" "$dat" pixel 514 10 5 511)" = "$(e2e_pixel "$shot" 10 5)" ]; then
        echo title
    else
        echo unknown
    fi
}

# Taps KEY until the display leaves screen FROM and prints what it shows then ("gone" when the program
# has ended). A tap is shorter than a tick, so now and then one is not seen at all.
tap_leave() {
    local key=$1 from=$2 shot=$3 now="" try
    for try in 1 2 3 4 5 6 7 8; do
        e2e_tap "$key"
        sleep 1
        if ! kill -0 "$E2E_APP_PID" 2>/dev/null; then
            now=gone
            break
        fi
        now=$(screen_now "$shot")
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
    local shot=$1 matches=0 total=0 x y
    for y in 5 25 45 65 85 105 125 145 165; do
        for x in 10 60 110 160 210 260 310; do
            total=$((total + 1))
            [ "$(e2e_pixel "$shot" $x $y)" = "$("$datpeek" "$dat" pixel 514 $x $y 511)" ] && matches=$((matches + 1))
        done
    done
    [ $((matches * 10)) -ge $((total * 6)) ] || e2e_fail "$shot: only $matches of $total points show the title background"
    for y in 0 50 100 150 199; do
        e2e_expect_eq "$(e2e_pixel "$shot" 318 $y)" "0,0,0" "$shot: column 318, row $y"
        e2e_expect_eq "$(e2e_pixel "$shot" 319 $y)" "0,0,0" "$shot: column 319, row $y"
    done
    e2e_expect_eq "$(e2e_pixel "$shot" 160 199)" "0,0,0" "$shot: row 199"
}

