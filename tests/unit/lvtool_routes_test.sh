#!/usr/bin/env bash
# lvtool_routes_test.sh -- the route search finds each shipped level's stored route, byte for byte,
# on one thread and on several.
# usage: lvtool_routes_test.sh LVTOOL RUN_DIR LEVELS_DIR
set -u
lvtool=$1
run_dir=$2
levels=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for n in 1 2 3; do
    for threads in 1 4; do
        out="$work/level$n.$threads.route"
        if ! "$lvtool" route "$run_dir/level$n.lvx" "$out" --threads "$threads" --data "$run_dir/brastok.dat" >/dev/null; then
            echo "FAIL: level $n on $threads threads: no route" >&2
            status=1
        elif ! cmp "$out" "$levels/level$n.route"; then
            echo "FAIL: level $n on $threads threads: not the stored route" >&2
            status=1
        fi
    done
done
exit $status
