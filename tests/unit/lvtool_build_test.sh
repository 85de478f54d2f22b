#!/usr/bin/env bash
# lvtool_build_test.sh -- a build past the file-size limit fails with its reason and leaves nothing; a
# temporary that a killed build left (hidden, named for the output, held by no build) is removed by the
# next build of that output, even one that fails; a user's own files beside the output stay.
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
printf 'my notes\n' >"$work/out.lvx.tmp"
others() { find "$work" -mindepth 1 ! -name level.txt ! -name bad.txt ! -name out.lvx ! -name out.lvx.tmp ! -name err | wc -l; }

# A file size limit of 1 KB: the write fails with its reason, as on a full disk; the program is not killed.
(ulimit -c 0 -f 1 && exec "$lvtool" build "$work/level.txt" "$work/out.lvx") 2>"$work/err"
status=$?
[ $status = 1 ] || fail "the build past the limit ended with status $status"
grep -q "out.lvx: cannot save: File too large" "$work/err" || fail "no reason given: $(cat "$work/err")"
[ "$(others)" -eq 0 ] || fail "the failed build left a temporary"
[ -e "$work/out.lvx" ] && fail "a failed build made the output"

# What a killed build leaves: a temporary of ours that nothing holds.
printf 'half a level' >"$work/.out.lvx.k1ll3d00.tmp"
"$lvtool" build "$work/bad.txt" "$work/out.lvx" 2>/dev/null && fail "a bad source was built"
[ "$(others)" -eq 0 ] || fail "a new build left the killed build's temporary"

"$lvtool" build "$work/level.txt" "$work/out.lvx" || fail "the level was not built"
[ "$(stat -c %s "$work/out.lvx")" -eq 46024 ] || fail "the output is not a level file"
[ "$(others)" -eq 0 ] || fail "the build left a temporary"
[ "$(cat "$work/out.lvx.tmp")" = "my notes" ] || fail "the user's out.lvx.tmp was touched"
echo "PASS: lvtool build past the file-size limit and after a killed build"
