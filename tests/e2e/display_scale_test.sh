#!/usr/bin/env bash
# display_scale_test.sh -- both programs at a whole scale: the scale chosen from the display's size, the
# title at --scale 3 against scale 1, F11 to full screen and back, full screen with a border on every
# side, the close button, and an editor session at --scale 2 that saves the same file as at scale 1.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/editor_lib.sh"
. "$here/game_lib.sh"
run_dir=$1
wmclose="$(dirname "$2")/wmclose"

# A fresh display of the given size (and a fresh work folder) for each part.
display() {
    [ -n "$E2E_WORK" ] && e2e_cleanup
    E2E_WORK="" E2E_XVFB_PID="" E2E_APP_PID=""
    # -noreset: a property set on the root window outlives the xprop that set it.
    E2E_SCREEN="$1x24" E2E_XVFB_ARGS=-noreset e2e_init "$run_dir"
    game_lib_init "$2"
}

window_size() { xdotool getwindowgeometry "$E2E_WIN" | sed -n 's/^ *Geometry: //p'; }

# shows_title SHOT SCALE: the title's background pixel (10, 5) shows in the window at that scale.
shows_title() {
    e2e_shot "$1"
    [ "$(e2e_pixel "$1" $((10 * $2 + 1)) $((5 * $2 + 1)))" = "$title_back" ]
}

# windowed_at SIZE: the game's visible window has that size.
windowed_at() {
    local w
    w=$(xdotool search --onlyvisible --name brastok 2>/dev/null | head -n 1)
    [ -n "$w" ] && [ "$(xdotool getwindowgeometry "$w" | sed -n 's/^ *Geometry: //p')" = "$1" ]
}

# The close button ends either program at once with status 0 (the game skips its credits).
close_window() {
    "$wmclose" "$E2E_WIN" || e2e_fail "wmclose"
    e2e_wait_exit 10
    e2e_expect_eq "$E2E_APP_STATUS" 0 "$1: status after the close button"
}

# wm_class: the WM_CLASS of the window in focus, as xprop prints it.
wm_class() { xprop -id "$E2E_WIN" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = //p'; }

# Default scales: the largest window within 90 % of a display with no window manager; within the work
# area less a frame where one is published (a 32-pixel panel here). Each window names its program.
for case in "700x540 - 320x200 640x480" "720x576 - 640x400 640x480" "1280x1024 - 960x600 640x480" \
    "1920x1080 - 1280x800 1280x960" "2560x1440 - 1920x1200 1280x960" "1920x1080 1920x1048 1600x1000 1280x960"; do
    read -r size work game editor <<<"$case"
    display "$size" "$2"
    if [ "$work" != - ]; then
        xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "0, 32, ${work%x*}, ${work#*x}" ||
            e2e_fail "cannot set the work area"
    fi
    e2e_start brastok
    e2e_window brastok
    e2e_expect_eq "$(window_size)" "$game" "the game's window on a $size display (work area $work)"
    e2e_expect_eq "$(wm_class)" '"brastok", "brastok"' "the game's WM_CLASS"
    close_window "game on $size"
    e2e_start dorpel new.lvx
    e2e_window "dorpel - new.lvx"
    e2e_expect_eq "$(window_size)" "$editor" "the editor's window on a $size display (work area $work)"
    e2e_expect_eq "$(wm_class)" '"dorpel", "dorpel"' "the editor's WM_CLASS"
    close_window "editor on $size"
    [ -e "$E2E_WORK/new.lvx" ] && e2e_fail "closing the editor saved the level"
done

# The title at scale 3 is the scale-1 title enlarged three times, every pixel a 3 x 3 block. The two
# runs cannot stop at the same frame, so the moving sprites may differ; the strip's rows are left out.
display 1280x1024 "$2"
e2e_start brastok --scale 1
e2e_window brastok
wait_screen title one
close_window "scale 1"
e2e_start brastok --scale 3
e2e_window brastok
e2e_wait_until 20 "the title at scale 3" shows_title three 3
/usr/bin/convert "$E2E_WORK/three.png" -crop 960x600+0+0 +repage "$E2E_WORK/three_window.png"
/usr/bin/convert "$E2E_WORK/three_window.png" -sample 320x200 "$E2E_WORK/three_small.png"
/usr/bin/convert "$E2E_WORK/three_small.png" -scale 300% "$E2E_WORK/three_again.png"
blocks=$(/usr/bin/compare -metric AE "$E2E_WORK/three_window.png" "$E2E_WORK/three_again.png" null: 2>&1)
e2e_expect_eq "$blocks" 0 "pixels of the scale-3 window that are not part of a uniform 3 x 3 block"
differ=$(/usr/bin/compare -metric AE \( "$E2E_WORK/one.png" -crop 320x170+0+0 +repage \) \
    \( "$E2E_WORK/three_small.png" -crop 320x170+0+0 +repage \) null: 2>&1)
[ "$differ" -lt $((320 * 170 / 5)) ] || e2e_fail "the scale-3 title differs from the scale-1 title in $differ of 54400 pixels"
check_title one

# The named window has made way for the full-screen one, and the title shows where the scale-4
# picture has it.
shows_full() {
    [ -z "$(xdotool search --onlyvisible --name brastok 2>/dev/null)" ] || return 1
    e2e_shot full
    [ "$(e2e_pixel full 41 $((112 + 21)))" = "$title_back" ]
}
# F11 fills the screen with the largest scale that fits (4 on 1280 x 1024), centred on black; F11
# again brings the window back.
e2e_key F11 0.1
e2e_wait_until 20 "the title at scale 4 in full screen" shows_full
e2e_expect_eq "$(e2e_pixel full 640 50)" "0,0,0" "the border above the full-screen picture"
e2e_expect_eq "$(e2e_pixel full 41 $((112 + 21)))" "$title_back" "the title at scale 4 in full screen"
e2e_key F11 0.1
e2e_wait_until 20 "the window back at 960 x 600" windowed_at 960x600
e2e_window brastok
e2e_expect_eq "$(window_size)" 960x600 "the window after F11 twice"
close_window "after F11"

# Full screen on a display wider than the picture (1600 x 900: scale 4, the 1280 x 800 picture at
# (160, 50)): the title shows in place and moves on from frame to frame, and the border on each side
# of it stays black.
display 1600x900 "$2"
e2e_start brastok --fullscreen
full_title() {
    e2e_shot "$1"
    [ "$(e2e_pixel "$1" $((160 + 41)) $((50 + 21)))" = "$title_back" ]
}
e2e_wait_until 20 "the title in full screen at 1600 x 900" full_title wide1
sleep 1
full_title wide2 || e2e_fail "the title left the full screen at 1600 x 900"
read -r moved_w moved_h _ <<<"$(e2e_diff_box wide1 wide2 160 50 1280 800)"
[ "$moved_w" -gt 0 ] && [ "$moved_h" -gt 0 ] || e2e_fail "the full-screen title did not move on in a second"
for shot in wide1 wide2; do
    for p in "80 450" "1520 450" "800 25" "800 875" "159 60" "1440 60"; do
        read -r x y <<<"$p"
        e2e_expect_eq "$(e2e_pixel "$shot" "$x" "$y")" "0,0,0" "the border at ($x, $y) beside the full-screen picture ($shot)"
    done
done

# The same clicks at scale 1 and at scale 2 (each position doubled) save the same level.
session() {
    local s=$1 file=$2
    e2e_start dorpel --scale "$s" "$file"
    e2e_window dorpel
    local p
    for p in "433 258" "40 88" "410 175" "428 258" "168 136" "410 50" "410 90"; do
        read -r x y <<<"$p"
        ed_press $((x * s)) $((y * s))
    done
    e2e_wait_exit 10
    e2e_expect_eq "$E2E_APP_STATUS" 0 "status after the session at scale $s"
}
display 1600x1200 "$2"
session 1 one.lvx
session 2 two.lvx
[ -s "$E2E_WORK/one.lvx" ] || e2e_fail "the session at scale 1 saved nothing"
cmp "$E2E_WORK/one.lvx" "$E2E_WORK/two.lvx" || e2e_fail "the sessions at scales 1 and 2 saved different levels"
ed_read_words "$E2E_WORK/one.lvx"
e2e_expect_eq "${WORDS[2 * 100 + 92]}" 200 "the tile placed at map (2, 92)"
echo "PASS"
