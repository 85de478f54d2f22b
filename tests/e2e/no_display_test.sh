#!/usr/bin/env bash
# no_display_test.sh -- without a display either program ends at once with status 1 and a line that
# says what is missing, naming DISPLAY.
# usage: no_display_test.sh RUN_DIR DATPEEK
here=$(dirname "$0")
. "$here/lib.sh"
e2e_init "$1"
cd "$E2E_WORK" || e2e_fail "no work folder"
for command in "brastok" "brastok --level level1.lvx" "dorpel mine.lvx"; do
    program=${command%% *}
    (unset DISPLAY && exec timeout 20 ./$command >app.out 2>app.err)
    status=$?
    e2e_expect_eq "$status" 1 "status of $command without a display"
    case "$(cat app.err)" in
    "$program: "*"no display: DISPLAY is not set") ;;
    *) e2e_fail "$command without a display said '$(cat app.err)'" ;;
    esac
done
echo "PASS: a missing display is named"
