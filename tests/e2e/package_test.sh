#!/usr/bin/env bash
# package_test.sh -- the Debian packages as a packager and a new user meet them: lintian finds no error
# and no warning, the AppStream metadata validates, the files are where Debian's games keep theirs, and,
# unpacked into a scratch root with dpkg -x, the game starts from an empty folder as an ordinary user
# and lvtool checks a level in that folder with the installed data. Then make install into a fresh
# prefix and make uninstall leave nothing behind.
# usage: package_test.sh RUN_DIR DATPEEK (the build folder is the one above RUN_DIR)
here=$(dirname "$0")
. "$here/lib.sh"
. "$here/game_lib.sh"
build=$(cd "$1/.." && pwd)
source_dir=$(cd "$here/../.." && pwd)
e2e_init "$1"
game_lib_init "$2"
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[ -n "$version" ] || e2e_fail "no version in $build/CPackConfig.cmake"

pkg="$E2E_WORK/package"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$pkg" >"$E2E_WORK/cpack.log" 2>&1 ||
    e2e_fail "cpack: $(tail -n 5 "$E2E_WORK/cpack.log")"
deb="$pkg/brastok_${version}_$(dpkg --print-architecture).deb"
data_deb="$pkg/brastok-data_${version}_all.deb"
[ -f "$deb" ] && [ -f "$data_deb" ] || e2e_fail "the packages are not both in $pkg: $(ls "$pkg")"

# lintian: no error and no warning (information tags are allowed).
lintian --no-cfg --fail-on error,warning "$deb" "$data_deb" >"$E2E_WORK/lintian.out" 2>&1 ||
    e2e_fail "lintian: $(grep -E '^[EW]: ' "$E2E_WORK/lintian.out" || tail -n 3 "$E2E_WORK/lintian.out")"

# The control fields: the game depends on its data and on the library; the data is for every machine.
field() { dpkg-deb -f "$1" "$2"; }
e2e_expect_eq "$(field "$data_deb" Architecture)" all "the data package's architecture"
field "$deb" Depends | grep -q "brastok-data (= $version)" || e2e_fail "brastok does not depend on its data: $(field "$deb" Depends)"
field "$deb" Depends | grep -q 'liballegro4' || e2e_fail "brastok does not depend on the Allegro runtime"
field "$deb" Depends | grep -q 'libsdl2' || e2e_fail "brastok does not depend on SDL2 (gamepads)"
e2e_expect_eq "$(field "$deb" Section)" games "the section"
field "$deb" Maintainer | grep -qv 'localhost' || e2e_fail "maintainer $(field "$deb" Maintainer)"

root="$E2E_WORK/root"
dpkg -x "$deb" "$root" && dpkg -x "$data_deb" "$root" || e2e_fail "dpkg -x"
usr="$root/usr"
for f in games/brastok games/dorpel games/lvtool \
    share/games/brastok/brastok.dat share/games/brastok/patches.dat share/games/brastok/level1.lvx \
    share/games/brastok/level2.lvx share/games/brastok/level3.lvx \
    share/applications/brastok.desktop share/applications/dorpel.desktop share/mime/packages/brastok-level.xml \
    share/metainfo/org.brastok.brastok.metainfo.xml share/icons/hicolor/scalable/apps/brastok.svg \
    share/man/man6/brastok.6.gz share/man/man6/dorpel.6.gz share/man/man1/lvtool.1.gz \
    share/doc/brastok/copyright share/doc/brastok/changelog.gz \
    share/doc/brastok-data/copyright share/doc/brastok-data/changelog.gz; do
    [ -s "$usr/$f" ] || e2e_fail "the packages have no $f"
done
[ ! -e "$usr/bin" ] || e2e_fail "the packages put something in /usr/bin: $(ls "$usr/bin")"
dpkg-deb -c "$data_deb" | grep -q '/usr/games/' && e2e_fail "the data package holds programs"
for size in 16 32 48 64 128 256; do
    e2e_expect_eq "$(identify -format '%wx%h' "$usr/share/icons/hicolor/${size}x$size/apps/brastok.png")" \
        "${size}x$size" "the ${size}-pixel icon's size"
done
# The scalable icon is the hero's pixels as squares: as many as the 32-pixel icon, drawn at 1:1, shows.
svg_area=$(grep -o 'width="[0-9]*" height="1"' "$usr/share/icons/hicolor/scalable/apps/brastok.svg" |
    awk -F'"' '{ sum += $2 } END { print sum + 0 }')
png_area=$(convert "$usr/share/icons/hicolor/32x32/apps/brastok.png" -alpha extract -threshold 50% \
    -format '%[fx:round(mean*w*h)]' info:)
[ "${svg_area:-0}" -gt 100 ] || e2e_fail "the scalable icon has ${svg_area:-no} pixels"
e2e_expect_eq "$svg_area" "$png_area" "the hero's pixels in the scalable icon and in the 32-pixel one"
# The desktop claims each program's windows by the class they give themselves.
for p in brastok dorpel; do
    grep -qx "StartupWMClass=$p" "$usr/share/applications/$p.desktop" || e2e_fail "$p.desktop has no StartupWMClass=$p"
done

appstreamcli validate --no-net "$usr/share/metainfo/org.brastok.brastok.metainfo.xml" >"$E2E_WORK/appstream.out" 2>&1 ||
    e2e_fail "appstreamcli validate: $(cat "$E2E_WORK/appstream.out")"
head -n 1 "$usr/share/doc/brastok/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    e2e_fail "the copyright file is not in the machine-readable format"
zcat "$usr/share/doc/brastok/changelog.gz" | head -n 1 | grep -q "^brastok ($version) " ||
    e2e_fail "the changelog does not start with version $version"
man_text=$(MANWIDTH=200 man -l "$usr/share/man/man6/brastok.6.gz" 2>/dev/null)
for word in OPTIONS --version F11 XDG_CONFIG_HOME settings.cfg /usr/share/games/brastok; do
    grep -q -- "$word" <<<"$man_text" || e2e_fail "brastok(6) does not mention $word"
done

"$usr/games/brastok" --version >"$E2E_WORK/version.out" 2>&1
e2e_expect_eq "$?" 0 "status of the installed brastok --version"
e2e_expect_eq "$(cat "$E2E_WORK/version.out")" "brastok $version" "the installed brastok --version"

# An ordinary user: this one when the test is not run as root, else nobody, who owns nothing here.
as_user=()
user_home="$E2E_WORK/userhome"
empty="$E2E_WORK/empty"
mkdir -p "$user_home" "$empty"
cp "$HOME/.asoundrc" "$user_home/"
if [ "$(id -u)" -eq 0 ]; then
    chown nobody "$user_home" "$empty"
    chmod a+rx "$E2E_WORK"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

# The installed game from the empty folder: the title shows, Esc twice leaves, nothing is written there.
(cd "$empty" && HOME="$user_home" exec "${as_user[@]}" "$usr/games/brastok" >"$E2E_WORK/app.out" 2>"$E2E_WORK/app.err") &
E2E_APP_PID=$!
e2e_window brastok
title_shown() {
    e2e_shot installed_title
    [ "$(e2e_count installed_title 0 0 1024 768 "$title_back")" -gt 50 ]
}
e2e_wait_until 20 "the title's background colour $title_back in more than 50 pixels" title_shown
e2e_alive "at the title, started from an empty folder"
[ ${#as_user[@]} -eq 0 ] || e2e_expect_eq "$(stat -c %U "/proc/$E2E_APP_PID")" nobody "the user the game runs as"
e2e_key Escape 0.5
sleep 1
kill -0 "$E2E_APP_PID" 2>/dev/null && e2e_key Escape 0.5
e2e_wait_exit 15
e2e_expect_eq "$E2E_APP_STATUS" 0 "exit status of the installed game"
e2e_expect_eq "$(ls -A "$empty")" "" "what the game left in the folder it ran in"
grep -q 'music is silent' "$E2E_WORK/app.err" && e2e_fail "the installed game did not find its instruments"

# A level of the user's own in that folder, checked with the installed data and no --data.
cp "$usr/share/games/brastok/level1.lvx" "$empty/mine.lvx"
chmod a+r "$empty/mine.lvx"
(cd "$empty" && "${as_user[@]}" "$usr/games/lvtool" check mine.lvx --no-search) >"$E2E_WORK/check.out" 2>&1 ||
    e2e_fail "lvtool check of a level in the user's folder: $(tail -n 3 "$E2E_WORK/check.out")"

# make install into a fresh prefix keeps bin/ and share/brastok/; its lvtool finds that data too;
# make uninstall leaves the prefix as empty as it was. install.sh keeps its lists in the build folder,
# so a person's own lists there are kept aside and put back.
kept="$E2E_WORK/kept"
mkdir -p "$kept"
for f in install_manifest.txt install_folders.txt; do [ -f "$build/$f" ] && cp -p "$build/$f" "$kept/"; done
put_back() { for f in install_manifest.txt install_folders.txt; do rm -f "$build/$f"; [ -f "$kept/$f" ] && cp -p "$kept/$f" "$build/"; done; }
prefix="$E2E_WORK/prefix"
mkdir -p "$prefix"
bash "$source_dir/scripts/install.sh" install "$build" "$prefix" >"$E2E_WORK/install.log" 2>&1 ||
    { put_back; e2e_fail "make install: $(tail -n 3 "$E2E_WORK/install.log")"; }
for f in bin/brastok bin/dorpel bin/lvtool share/brastok/brastok.dat share/brastok/patches.dat \
    share/doc/brastok/copyright share/metainfo/org.brastok.brastok.metainfo.xml; do
    [ -s "$prefix/$f" ] || { put_back; e2e_fail "make install put no $f in place"; }
done
[ ! -e "$prefix/games" ] && [ ! -e "$prefix/share/games" ] || { put_back; e2e_fail "make install used the games layout"; }
(cd "$empty" && "$prefix/bin/lvtool" check mine.lvx --no-search) >"$E2E_WORK/check.out" 2>&1 ||
    { put_back; e2e_fail "lvtool of make install: $(tail -n 3 "$E2E_WORK/check.out")"; }
bash "$source_dir/scripts/install.sh" uninstall "$build" >>"$E2E_WORK/install.log" 2>&1 ||
    { put_back; e2e_fail "make uninstall: $(tail -n 3 "$E2E_WORK/install.log")"; }
put_back
left=$(find "$prefix" -mindepth 1 | head -n 5)
e2e_expect_eq "$left" "" "what make uninstall left in the prefix"
echo "PASS: the packages are lintian-clean, install in the games layout and start from an empty folder"
