#!/usr/bin/env bash
# e2e_lib_test.sh -- the end-to-end tests keep a failed run's screenshots in a folder of their checkout's
# own: two checkouts failing the same test keep theirs apart.
# usage: e2e_lib_test.sh LIB_SH
set -u
lib=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for checkout in one two; do
    mkdir -p "$work/$checkout/tests/e2e"
    cp "$lib" "$work/$checkout/tests/e2e/lib.sh"
    cat >"$work/$checkout/tests/e2e/shots_test.sh" <<'SCRIPT'
. "$(dirname "$0")/lib.sh"
E2E_WORK=$(mktemp -d)
printf 'png' >"$E2E_WORK/shot.png"
cd /  # a test may work in another folder
e2e_fail "on purpose"
SCRIPT
    (cd "$work/$checkout" && TMPDIR=$work exec bash tests/e2e/shots_test.sh) 2>"$work/$checkout.err" >/dev/null && { echo "FAIL: e2e_fail did not fail"; exit 1; }
done
kept=$(find "$work" -path "*/e2e-failed-*" -name shot.png | sort)
[ "$(echo "$kept" | wc -l)" = 2 ] || { echo "FAIL: kept: $kept"; cat "$work"/*.err; exit 1; }
case "$kept" in
*e2e-failed-one-*/shots_test/shot.png*e2e-failed-two-*/shots_test/shot.png) ;;
*) echo "FAIL: not a folder per checkout: $kept"; exit 1 ;;
esac
echo "PASS: a failure folder per checkout"
