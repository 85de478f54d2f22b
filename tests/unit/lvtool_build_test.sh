#!/usr/bin/env bash
# lvtool_build_test.sh -- a build killed half way leaves its temporary beside the output; the next
# build of that output removes it, even one that fails, and a good build leaves only the level.
# usage: lvtool_build_test.sh LVTOOL LEVEL_SOURCE
set -u
lvtool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    ls -la "$work" >&2
    exit 1
}
cp "$2" "$work/level.txt"
printf 'not a level\n' >"$work/bad.txt"
others() { find "$work" -mindepth 1 ! -name level.txt ! -name bad.txt ! -name out.lvx | wc -l; }

# A file size limit of 1 KB kills the build with a signal in the middle of its write.
(ulimit -c 0 -f 1 && exec "$lvtool" build "$work/level.txt" "$work/out.lvx") 2>/dev/null
status=$?
[ $status -gt 128 ] || fail "the build was not killed (status $status)"
[ "$(others)" -eq 1 ] || fail "the killed build left no temporary to clean up"
[ -e "$work/out.lvx" ] && fail "a killed build made the output"

"$lvtool" build "$work/bad.txt" "$work/out.lvx" 2>/dev/null && fail "a bad source was built"
[ "$(others)" -eq 0 ] || fail "a new build left the killed build's temporary"

"$lvtool" build "$work/level.txt" "$work/out.lvx" || fail "the level was not built"
[ "$(stat -c %s "$work/out.lvx")" -eq 46024 ] || fail "the output is not a level file"
[ "$(others)" -eq 0 ] || fail "the build left a temporary"
echo "PASS: lvtool build after a killed build"
