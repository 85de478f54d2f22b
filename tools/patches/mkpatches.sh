#!/usr/bin/env bash
# mkpatches.sh -- builds patches.dat, the instrument set of the library's DIGMID player, holding only the
# instruments and drums that the given tunes play, from a timidity-style GUS patch set such as freepats.
# usage: mkpatches.sh OUTPUT PATCHSET.cfg TUNE.mid...
set -euo pipefail

[ $# -ge 3 ] || { echo "usage: $0 OUTPUT PATCHSET.cfg TUNE.mid..." >&2; exit 2; }
output=$1
config=$2
shift 2

work=$(mktemp -d "${TMPDIR:-/tmp}/mkpatches.XXXXXX")
trap 'rm -rf "$work"' EXIT

# pat2dat looks for the patch files beside its index and ignores the config's "dir" line, so the
# work folder gets links to everything in that folder.
dir=$(awk '$1 == "dir" { print $2; exit }' "$config")
[ -n "$dir" ] || dir=$(dirname "$config")
for entry in "$dir"/*; do
    ln -s "$entry" "$work/"
done

# The player reads the old GUS index: melodic programs counted from 1, the drum kit as a multipatch
# block from 129 on, keyed by note. timidity's config counts programs from 0 under "bank" and lists
# drums by note under "drumset".
awk '
    /^[ \t]*drumset[ \t]/ { if (!drums) print "129 begin_multipatch"; drums = 1; next }
    /^[ \t]*bank[ \t]/    { if (drums) print "end_multipatch"; drums = 0; next }
    $1 ~ /^[0-9]+$/ && NF >= 2 { print (drums ? $1 : $1 + 1), $2 }
    END { if (drums) print "end_multipatch" }
' "$config" >"$work/default.cfg"

# pat2dat always adds program 0, the grand piano (1.3 MB), as the default of channels that never choose
# an instrument. The index leaves it out unless a tune really asks for it.
log="$work/pat2dat.log"
grab() {
    if ! pat2dat -o -vv "$work/patches.dat" "$work/default.cfg" "$@" >"$log" 2>&1; then
        cat "$log" >&2
        exit 1
    fi
}
cp "$work/default.cfg" "$work/full.cfg"
awk '$1 == "1" && !drums { next } /begin_multipatch/ { drums = 1 } /end_multipatch/ { drums = 0 } { print }' \
    "$work/full.cfg" >"$work/default.cfg"
grab "$@"
# "Uses patches:" lists what each tune plays, up to a blank line
if awk '/Uses patches:/ { uses = 1; next } /^[ \t]*$/ { uses = 0 } uses && /Instrument #1 / { found = 1 } END { exit !found }' "$log"; then
    cp "$work/full.cfg" "$work/default.cfg"
    grab "$@"
fi
# A tune that asks for an instrument the patch set lacks would play silent parts: refuse to build.
missing=$(grep "can't find" "$log" | grep -v "can't find instrument #1 (" || true)
if [ -n "$missing" ]; then
    echo "$missing" >&2
    echo "$0: the tunes use instruments that $config does not provide" >&2
    exit 1
fi
mv "$work/patches.dat" "$output.part"
mv "$output.part" "$output"
