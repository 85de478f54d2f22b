#!/usr/bin/env bash
# Draws each shipped level's route as docs/levelN.gif, one frame every few ticks: as many as fit in
# about 2 MB, so the README's animations stay light when a level or its route changes. Each is played
# as its own level number, in front of its own backdrop; the mine's and the castle's change with every
# step of the parallax, where the meadow's plain sky does not, so they fit fewer frames.
# usage: level_animations.sh LVTOOL RUN_DIR LEVEL_SOURCES DOCS
set -euo pipefail
lvtool=$1 run=$2 sources=$3 docs=$4
limit=$((2 * 1024 * 1024))

for n in 1 2 3; do
  out=$docs/level$n.gif
  for every in 3 4 5 6 8 10 12 15 18 24 30 36 42 48 60; do
    "$lvtool" gif "$run/level$n.lvx" "$sources/level$n.route" "$out.new" --every "$every" --number "$n" >/dev/null
    size=$(stat -c %s "$out.new")
    [ "$size" -le "$limit" ] && break
  done
  mv "$out.new" "$out"
  echo "level$n.gif: one frame every $every ticks, $((size / 1024)) KiB"
done
