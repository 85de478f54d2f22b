#!/usr/bin/env bash
# package_test.sh -- the Debian package: unpacked into a scratch root with dpkg -x, its programs run
# from there: --help, lvtool's check of the installed levels, and the game started from an empty
# folder, which finds its data in the installed share/brastok.
# usage: package_test.sh RUN_DIR DATPEEK (the build folder is the one above RUN_DIR)
here=$(dirname "$0")
. "$here/lib.sh"
. "$here/game_lib.sh"
build=$(cd "$1/.." && pwd)
e2e_init "$1"
game_lib_init "$2"

pkg="$E2E_WORK/package"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$pkg" >"$E2E_WORK/cpack.log" 2>&1 ||
    e2e_fail "cpack: $(tail -n 5 "$E2E_WORK/cpack.log")"
deb=$(ls "$pkg"/brastok_*.deb 2>/dev/null | head -n 1)
[ -f "$deb" ] || e2e_fail "no package in $pkg"
dpkg-deb -f "$deb" Depends | grep -q 'liballegro4' || e2e_fail "the package does not depend on the Allegro runtime"
root="$E2E_WORK/root"
dpkg -x "$deb" "$root" || e2e_fail "dpkg -x $deb"
usr="$root/usr"
for f in bin/brastok bin/dorpel bin/lvtool share/brastok/brastok.dat share/brastok/patches.dat \
    share/brastok/level1.lvx share/brastok/level2.lvx share/brastok/level3.lvx \
    share/applications/brastok.desktop share/applications/dorpel.desktop \
    share/man/man6/brastok.6.gz share/man/man6/dorpel.6.gz share/man/man1/lvtool.1.gz; do
    [ -s "$usr/$f" ] || e2e_fail "the package has no $f"
done
for size in 32 64 128; do
    e2e_expect_eq "$(identify -format '%wx%h' "$usr/share/icons/hicolor/${size}x$size/apps/brastok.png")" \
        "${size}x$size" "the ${size}-pixel icon's size"
done
zcat "$usr/share/man/man6/brastok.6.gz" | grep -q '^\.SH.*OPTIONS' || e2e_fail "brastok.6 has no OPTIONS section"

timeout 10 "$usr/bin/brastok" --help >"$E2E_WORK/help.out" 2>&1
e2e_expect_eq "$?" 0 "status of the installed brastok --help"
grep -q 'brastok' "$E2E_WORK/help.out" || e2e_fail "--help: $(head -n 3 "$E2E_WORK/help.out")"

for n in 1 2 3; do
    "$usr/bin/lvtool" check "$usr/share/brastok/level$n.lvx" >"$E2E_WORK/check.out" 2>&1 ||
        e2e_fail "lvtool check of the installed level$n.lvx: $(tail -n 3 "$E2E_WORK/check.out")"
done

# The installed game from an empty folder: the title shows, Esc twice leaves, and nothing is written there.
empty="$E2E_WORK/empty"
mkdir -p "$empty"
(cd "$empty" && exec "$usr/bin/brastok" >"$E2E_WORK/app.out" 2>"$E2E_WORK/app.err") &
E2E_APP_PID=$!
e2e_window brastok
title_shown() {
    e2e_shot installed_title
    [ "$(e2e_count installed_title 0 0 1024 768 "$title_back")" -gt 50 ]
}
e2e_wait_until 20 "the title's background colour $title_back in more than 50 pixels" title_shown
e2e_alive "at the title, started from an empty folder"
e2e_key Escape 0.5
sleep 1
kill -0 "$E2E_APP_PID" 2>/dev/null && e2e_key Escape 0.5
e2e_wait_exit 15
e2e_expect_eq "$E2E_APP_STATUS" 0 "exit status of the installed game"
e2e_expect_eq "$(ls -A "$empty")" "" "what the game left in the folder it ran in"
echo "PASS: the package installs and its game starts from an empty folder"
