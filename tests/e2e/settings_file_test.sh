#!/usr/bin/env bash
# settings_file_test.sh -- a settings file of any bytes never stops either program from starting: the
# bytes that are not text get one warning, and the window opens as without a settings file.
# usage: settings_file_test.sh RUN_DIR DATPEEK
here=$(dirname "$0")
. "$here/lib.sh"
e2e_init "$1"

mkdir -p "$HOME/.config/brastok"
cfg="$HOME/.config/brastok/settings.cfg"
for program in brastok dorpel; do
    args=()
    [ $program = dorpel ] && args=(mine.lvx)
    printf '\xfd\x80\x80\x80\x80\x80' >"$cfg"
    e2e_start $program "${args[@]}"
    e2e_window $program
    grep -q "settings.cfg:1: not text" "$E2E_WORK/app.err" ||
        e2e_fail "$program: no warning about the bytes: $(head -c 300 "$E2E_WORK/app.err")"
    kill -TERM "$E2E_APP_PID"
    e2e_wait_exit 10
    # The example of the README, with its comments, is read without a warning.
    printf '[display]\nscale = 2          # 1 to 16, or auto\nfullscreen = no    # yes or no\n' >"$cfg"
    e2e_start $program "${args[@]}"
    e2e_window $program
    sleep 0.5
    [ ! -s "$E2E_WORK/app.err" ] || e2e_fail "$program: warnings for the README's example: $(head -c 300 "$E2E_WORK/app.err")"
    geometry=$(xdotool getwindowgeometry "$E2E_WIN" | grep Geometry)
    case $program in
    brastok) e2e_expect_eq "$geometry" "  Geometry: 640x400" "$program's window at scale 2" ;;
    dorpel) e2e_expect_eq "$geometry" "  Geometry: 1280x960" "$program's window at scale 2" ;;
    esac
    kill -TERM "$E2E_APP_PID"
    e2e_wait_exit 10
done
echo "PASS: settings files of any bytes"
