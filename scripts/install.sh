#!/usr/bin/env bash
# install.sh -- make install and make uninstall: installs a built tree under a prefix with CMake, keeping
# CMake's list of the files it put in place and a list of the folders it had to make, and removes
# exactly those again. Installs no package: a machine without the build's tools fails at the build.
# usage: install.sh install BUILD PREFIX | install.sh uninstall BUILD
set -euo pipefail

action=$1 build=$2
manifest="$build/install_manifest.txt"
folders="$build/install_folders.txt"

case "$action" in
install)
    prefix=$(realpath -m "$3")
    before=$(mktemp)
    trap 'rm -f "$before"' EXIT
    # The folders there before, so that uninstalling removes only the ones this install made.
    if [ -d "$prefix" ]; then find "$prefix" -xdev -type d 2>/dev/null | sort >"$before" || true; fi
    cmake --install "$build" --prefix "$prefix"
    while IFS= read -r file || [ -n "$file" ]; do
        dir=$(dirname "$file")
        while [ "$dir" != "$prefix" ] && [ "$dir" != "/" ]; do
            echo "$dir"
            dir=$(dirname "$dir")
        done
    done <"$manifest" | { cat; echo "$prefix"; } | sort -u | comm -23 - "$before" | sort -r >"$folders"
    ;;
uninstall)
    [ -f "$manifest" ] || { echo "uninstall: $manifest: nothing was installed from this build" >&2; exit 1; }
    while IFS= read -r file || [ -n "$file" ]; do
        if [ -f "$file" ] || [ -L "$file" ]; then rm -f -- "$file"; fi
    done <"$manifest"
    # Deepest first, and only when empty: a folder that holds anything else stays.
    if [ -f "$folders" ]; then
        while IFS= read -r dir; do rmdir -- "$dir" 2>/dev/null || true; done <"$folders"
    fi
    rm -f "$manifest" "$folders"
    ;;
*)
    echo "usage: install.sh install BUILD PREFIX | install.sh uninstall BUILD" >&2
    exit 2
    ;;
esac
