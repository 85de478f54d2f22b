#!/usr/bin/env bash
# Draws the items of the built data file into docs/items/ and puts their table into the README between
# its two item-table marks; with --check, only says whether the README's table and pictures are those.
# usage: item_table.sh [--check] ITEMTABLE BRASTOK.DAT SOURCE_DIR
set -euo pipefail
check=0
[ "${1:-}" = --check ] && { check=1; shift; }
itemtable=$1 dat=$2 src=$3
readme=$src/README.md
begin='<!-- item table: made by make items from the built data file -->'
end='<!-- end of the item table -->'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/items"
"$itemtable" "$dat" "$work" >"$work/table.md"
# The README with its block replaced by the fresh table.
awk -v b="$begin" -v e="$end" -v t="$work/table.md" '
    $0 == b { print; while ((getline line < t) > 0) print line; skip = 1; next }
    $0 == e { skip = 0 }
    !skip { print }' "$readme" >"$work/README.md"
grep -qxF "$begin" "$readme" || { echo "README.md has no item table mark" >&2; exit 1; }
if [ $check = 1 ]; then
    diff -u "$readme" "$work/README.md" || { echo "the README's item table is not the built one: run make items" >&2; exit 1; }
    for f in "$work"/items/*.png; do
        cmp -s "$f" "$src/docs/items/$(basename "$f")" || { echo "docs/items/$(basename "$f") is not the built one: run make items" >&2; exit 1; }
    done
    echo "the README's item table and pictures are the built ones"
    exit 0
fi
mkdir -p "$src/docs/items"
cp "$work"/items/*.png "$src/docs/items/"
cp "$work/README.md" "$readme"
