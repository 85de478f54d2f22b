#!/bin/bash
# check_globals.sh -- fails when the game's library defines a writable global outside its state structs
# Usage: check_globals.sh LIBRARY. A new variable belongs in one of the lifetime structs of game/state.h,
# where a snapshot and a reset cannot miss it. Only these stand apart: the structs themselves, the
# clocks the timer thread counts (copied into a snapshot one by one), keyed play's own state (read by the
# timer thread and by an ending on another thread), the simulation's own clock
# (a snapshot member), the bitmaps lent to a thread's play, and per-call scratch that no call reads
# before writing.
set -euo pipefail
allowed='^(game::program|game::play'\
'|game::frme|game::sync|game::tme|game::\(anonymous namespace\)::keyed'\
'|game::sim::\(anonymous namespace\)::sim_clock|game::\(anonymous namespace\)::lent_canvas'\
'|game::\(anonymous namespace\)::bucket_start|game::\(anonymous namespace\)::in_order)$'
# Writable means in .data or .bss (their sub-sections too), not in .data.rel.ro, which is read-only
# once the program is loaded.
found=$(nm -C --defined-only -f sysv "$1" |
    awk -F'|' '{ gsub(/^ +| +$/, "", $1); gsub(/^ +| +$/, "", $7) }
               $7 ~ /^\.(t?data|t?bss)(\.|$)/ && $7 !~ /^\.data\.rel\.ro/ && $1 !~ /^(\.|DW\.ref\.)/ { print $1 }' |
    sort -u)
[ -n "$found" ] || { echo "FAIL: no globals found in $1: the check reads nothing"; exit 1; }
stray=$(grep -Ev "$allowed" <<<"$found" || true)
if [ -n "$stray" ]; then
    echo "FAIL: writable globals outside the state structs of game/state.h:"
    echo "$stray"
    exit 1
fi
echo "$found"
