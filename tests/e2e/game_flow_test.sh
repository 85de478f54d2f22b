#!/usr/bin/env bash
# game_flow_test.sh -- brastok as a player meets it: title, play, back to the title, credits, exit;
# and its messages for a missing or a damaged level file.
# usage: game_flow_test.sh RUN_DIR DATPEEK
here=$(dirname "$0")
. "$here/lib.sh"
. "$here/game_lib.sh"
e2e_init "$1"
game_lib_init "$2"

# The credits' bottom rows: burning when more than 1000 of their pixels are not black.
burning() {
    e2e_shot fire
    [ $((320 * 10 - $(e2e_count fire 0 190 320 10 "0,0,0"))) -gt 1000 ]
}

# One pass through the screens. Returns 1 when a tap was still held as the next screen looked at the
# keys, which is the game answering a held key as it should; the pass is then run again.
flow_once() {
    local now
    e2e_start brastok
    e2e_window brastok
    wait_screen title title
    e2e_alive "at the title"
    check_title title

    # S starts play: the status line appears in the game's text colour at the top left.
    tap_until s title play play
    e2e_alive "in play"
    [ "$(e2e_count play 0 0 200 12 "$play_text")" -gt 20 ] || e2e_fail "play: no status line in colour $play_text"
    sky=$(/usr/bin/convert "$E2E_WORK/play.png" -crop 320x200+0+0 -depth 8 txt:- | grep -c ': (0,0,[1-9][0-9]*)')
    [ "$sky" -gt 1000 ] || e2e_fail "play: no blue sky bands ($sky pixels)"

    # Esc ends the game and the title comes back.
    now=$(tap_leave Escape play title_again)
    [ "$now" = credits ] || [ "$now" = gone ] && return 1
    e2e_expect_eq "$now" title "after tapping Escape in play"
    check_title title_again

    # Esc at the title shows the credits: three lines in dark reds over the fire.
    now=$(tap_leave Escape title credits)
    [ "$now" = gone ] && return 1
    e2e_expect_eq "$now" credits "after tapping Escape at the title"
    [ "$(e2e_count credits 0 0 320 20 "$(e2e_palette_rgb 38 0 0)")" -gt 20 ] || e2e_fail "credits: no first line in colour 38"
    [ "$(e2e_count credits 0 20 320 20 "$(e2e_palette_rgb 44 0 0)")" -gt 20 ] || e2e_fail "credits: no second line in colour 44"
    [ "$(e2e_count credits 0 40 320 20 "$(e2e_palette_rgb 46 0 0)")" -gt 20 ] || e2e_fail "credits: no third line in colour 46"
    # The fire takes a moment to catch.
    e2e_wait_until 10 "the credits' bottom rows to burn (more than 1000 pixels)" burning

    # Esc there ends the program with status 0.
    e2e_key Escape 0.3
    e2e_wait_exit 10
    e2e_expect_eq "$E2E_APP_STATUS" 0 "exit status after the credits"
    return 0
}

passed=""
for attempt in 1 2 3; do
    if flow_once; then
        passed=yes
        break
    fi
    echo "attempt $attempt: a tap was still held when the next screen looked; again" >&2
    e2e_key Escape 0.3
    e2e_wait_exit 10
done
[ -n "$passed" ] || e2e_fail "every attempt ran through a screen"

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
