#!/usr/bin/env bash
# library_symbols_test.sh -- the configure check of the library's X11 driver symbols: a small project
# runs it against the real library (it passes) and against stand-ins that lack symbols (the configure
# stops and names the first one missing).
# usage: library_symbols_test.sh CHECKOUT
set -u
checkout=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/symbols.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# A project whose only work is the check, against the library named by STAND_IN: "real" for the library
# pkg-config finds, otherwise a static library made of the C file STAND_IN.
cat >"$work/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(symbols LANGUAGES C CXX)
include($checkout/platform/library_symbols.cmake)
if(STAND_IN STREQUAL "real")
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(ALLEGRO REQUIRED IMPORTED_TARGET allegro)
  find_package(X11 REQUIRED)
  brastok_check_library_symbols(PkgConfig::ALLEGRO X11::X11)
else()
  execute_process(COMMAND \${CMAKE_C_COMPILER} -c \${STAND_IN} -o \${CMAKE_BINARY_DIR}/stand_in.o
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND \${CMAKE_AR} rcs \${CMAKE_BINARY_DIR}/libstand_in.a \${CMAKE_BINARY_DIR}/stand_in.o
                  COMMAND_ERROR_IS_FATAL ANY)
  brastok_check_library_symbols(\${CMAKE_BINARY_DIR}/libstand_in.a)
endif()
CMAKE

# configure NAME STAND_IN: configures a fresh build folder; its status, its words in NAME.log.
configure() {
    cmake -S "$work" -B "$work/build-$1" -DSTAND_IN="$2" >"$work/$1.log" 2>&1
}

configure real real || { cat "$work/real.log" >&2; fail "the check refused the library pkg-config finds"; }

# Stand-ins, each with fewer of the symbols than the library: the configure must stop at the first
# one missing, name it, and say what needs it.
printf 'int unrelated;\n' >"$work/none.c"
printf 'void _xwin_update_screen(int x, int y, int w, int h) { (void)x; (void)y; (void)w; (void)h; }\n' \
    >"$work/present_only.c"
for row in "none _xwin_update_screen presenting" "present_only _xwin_lock icon"; do
    read -r name missing needs <<<"$row"
    if configure "$name" "$work/$name.c"; then
        fail "the configure went on against a library without $missing"
    fi
    grep -q "has no $missing" "$work/$name.log" ||
        { cat "$work/$name.log" >&2; fail "the message does not name $missing"; }
    grep -q "Allegro 4" "$work/$name.log" || fail "the message does not name the library"
    tr -s ' \n' ' ' <"$work/$name.log" | grep -q "$needs" ||
        fail "the message does not say what needs $missing"
done
echo "ok"
