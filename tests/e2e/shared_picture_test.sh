#!/usr/bin/env bash
# shared_picture_test.sh -- the memory segment a program shares its picture in with the X server goes
# away however the program ends: killed outright, ended by a signal, or by its own close button. Run
# in an IPC namespace of its own (unshare), so that no other program's segments are counted and a
# system table filled by others cannot keep the programs from sharing their picture at all.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
e2e_own_ipc "$0" "$@"
run_dir=$1
wmclose="$(dirname "$2")/wmclose"

# segments: the System V memory segments of this namespace that still exist.
segments() { ipcs -m | awk '$1 ~ /^0x/' | wc -l; }

# gone_within SECONDS: waits until no segment is left.
gone_within() {
    local i
    for i in $(seq 1 $(($1 * 10))); do
        [ "$(segments)" -eq 0 ] && return 0
        sleep 0.1
    done
    return 1
}

e2e_init "$run_dir"
[ "$(segments)" -eq 0 ] || e2e_fail "the namespace starts with segments"
for ending in KILL TERM close; do
    for program in brastok "dorpel new.lvx"; do
        read -r name args <<<"$program"
        # shellcheck disable=SC2086
        e2e_start $name $args
        e2e_window "$name"
        e2e_expect_eq "$(segments)" 1 "segments while $name shows its picture"
        case $ending in
            close) "$wmclose" "$E2E_WIN" || e2e_fail "wmclose" ;;
            *) kill -s "$ending" "$E2E_APP_PID" ;;
        esac
        e2e_wait_exit 10
        gone_within 5 || e2e_fail "$name ended by $ending left its picture's segment behind: $(ipcs -m)"
    done
done
echo "PASS"
