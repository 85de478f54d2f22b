#!/usr/bin/env bash
# game_flow_test.sh -- brastok as a player meets it: title, play, back to the title, credits, exit;
# and its messages for a missing or a damaged level file.
# usage: game_flow_test.sh RUN_DIR DATPEEK
here=$(dirname "$0")
. "$here/lib.sh"
datpeek=$2
e2e_init "$1"
dat="$E2E_WORK/brastok.dat"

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

# Taps KEY until the display leaves screen FROM; fails unless it then shows TO. A tap is shorter than
# a tick, so now and then one is not seen at all; a held key would run through the next screen too.
tap_until() {
    local key=$1 from=$2 to=$3 shot=$4 now="" try
    for try in 1 2 3 4 5 6; do
        e2e_tap "$key"
        sleep 1
        now=$(screen_now "$shot")
        [ "$now" != "$from" ] && break
    done
    e2e_expect_eq "$now" "$to" "after tapping $key at the $from screen"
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

e2e_start brastok
e2e_window brastok
sleep 1.5
e2e_alive "at the title"
e2e_shot title
check_title title

# S starts play: the status line appears in the game's text colour at the top left.
tap_until s title play play
e2e_alive "in play"
text=$("$datpeek" "$dat" palette 138 89)
[ "$(e2e_count play 0 0 200 12 "$text")" -gt 20 ] || e2e_fail "play: no status line in colour $text"
sky=$(/usr/bin/convert "$E2E_WORK/play.png" -crop 320x200+0+0 -depth 8 txt:- | grep -c ': (0,0,[1-9][0-9]*)')
[ "$sky" -gt 1000 ] || e2e_fail "play: no blue sky bands ($sky pixels)"

# Esc ends the game and the title comes back.
tap_until Escape play title title_again
e2e_alive "after Esc in play"
check_title title_again

# Esc at the title shows the credits: three lines in dark reds over the fire.
tap_until Escape title credits credits
e2e_alive "at the credits"
[ "$(e2e_count credits 0 0 320 20 "$(e2e_palette_rgb 38 0 0)")" -gt 20 ] || e2e_fail "credits: no first line in colour 38"
[ "$(e2e_count credits 0 20 320 20 "$(e2e_palette_rgb 44 0 0)")" -gt 20 ] || e2e_fail "credits: no second line in colour 44"
[ "$(e2e_count credits 0 40 320 20 "$(e2e_palette_rgb 46 0 0)")" -gt 20 ] || e2e_fail "credits: no third line in colour 46"
burning=$(( 320 * 10 - $(e2e_count credits 0 190 320 10 "0,0,0") ))
[ $burning -gt 1000 ] || e2e_fail "credits: the bottom rows are not burning ($burning pixels)"

# Esc there ends the program with status 0.
e2e_key Escape 0.3
e2e_wait_exit 10
e2e_expect_eq "$E2E_APP_STATUS" 0 "exit status after the credits"

# No level 1: the message, exactly, and status 0.
mv "$E2E_WORK/level1.lvx" "$E2E_WORK/level1.lvx.away"
e2e_run brastok
e2e_expect_eq "$E2E_APP_STATUS" 0 "status without level1.lvx"
e2e_expect_eq "$(cat "$E2E_WORK/app.out")" "Can't find level data" "message without level1.lvx"

# A damaged level 1: a one-line message that names the file and the fault, status 1.
head -c 100 "$E2E_WORK/level1.lvx.away" >"$E2E_WORK/level1.lvx"
e2e_run brastok
e2e_expect_eq "$E2E_APP_STATUS" 1 "status with a 100-byte level1.lvx"
# Lines of the sound library about the test machine's missing mixer are not the game's.
err=$(grep -v '^ALSA lib' "$E2E_WORK/app.err")
[ "$(printf '%s\n' "$err" | grep -c .)" -eq 1 ] || e2e_fail "expected one line, got: $err"
case "$err" in *level1.lvx*100\ bytes*) ;; *) e2e_fail "message does not name the file and the fault: $err" ;; esac

echo "PASS"
