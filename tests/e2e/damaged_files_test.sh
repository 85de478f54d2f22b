#!/usr/bin/env bash
# damaged_files_test.sh -- brastok and dorpel with a damaged brastok.dat, a level that is no plain file,
# and a level the player may not write: one line and status 1 for what is damaged, never a crash or a hang.
# usage: damaged_files_test.sh RUN_DIR DATPEEK
here=$(dirname "$0")
. "$here/lib.sh"
. "$here/game_lib.sh"

e2e_init "$1"
game_lib_init "$2"
cp "$dat" "$E2E_WORK/brastok.good"

# The one line a program printed, less the sound library's own lines about the test machine.
said() { grep -v '^ALSA lib' "$E2E_WORK/app.err"; }

expect_refused() {  # WHAT NAME PROGRAM ARGS...: status 1 and one line naming brastok.dat or the level
    local what=$1 name=$2
    shift 2
    e2e_run "$@"
    e2e_expect_eq "$E2E_APP_STATUS" 1 "status of $1 with $what"
    [ "$(said | grep -c .)" -eq 1 ] || e2e_fail "$1 with $what: expected one line, got: $(said)"
    case "$(said)" in *"$name"*) ;; *) e2e_fail "$1 with $what: the message does not name $name: $(said)" ;; esac
}

size=$(stat -c %s "$E2E_WORK/brastok.good")
for cut in 8 40 10000 300000 $((size - 1000)); do
    head -c "$cut" "$E2E_WORK/brastok.good" >"$dat"
    expect_refused "brastok.dat cut to $cut bytes" brastok.dat brastok
    expect_refused "brastok.dat cut to $cut bytes" brastok.dat dorpel level1.lvx
done
{ cat "$E2E_WORK/brastok.good"; printf 'x'; } >"$dat"
expect_refused "a byte after brastok.dat's last object" brastok.dat brastok
printf 'XXXX' | dd of="$dat" conv=notrunc status=none
expect_refused "brastok.dat's magic spoilt" brastok.dat dorpel level1.lvx
cp "$E2E_WORK/brastok.good" "$dat"

# A named pipe under a level's name is refused at once, by both programs.
mv "$E2E_WORK/level1.lvx" "$E2E_WORK/level1.good"
mkfifo "$E2E_WORK/level1.lvx"
expect_refused "level1.lvx a named pipe" level1.lvx brastok
expect_refused "level1.lvx a named pipe" level1.lvx dorpel level1.lvx
rm "$E2E_WORK/level1.lvx"

# A level nobody may write is still played: the title screen comes up.
cp "$E2E_WORK/level1.good" "$E2E_WORK/level1.lvx"
chmod 0444 "$E2E_WORK/level1.lvx"
e2e_start brastok
e2e_window brastok
wait_screen title readonly
e2e_key Escape 0.3
e2e_key Escape 0.3
e2e_wait_exit 10
e2e_expect_eq "$E2E_APP_STATUS" 0 "status after the credits with a read-only level1.lvx"

echo "PASS"
