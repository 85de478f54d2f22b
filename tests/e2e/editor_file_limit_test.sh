#!/usr/bin/env bash
# editor_file_limit_test.sh -- a SAVE past the file-size limit (`ulimit -f`, as a full disk would) is an
# ordinary failed save: the editor goes on with its message, the level file is as it was, no temporary
# is left, and QUIT still ends it with status 0.
# usage: editor_file_limit_test.sh RUN_DIR DATPEEK
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/editor_lib.sh"
e2e_init "$1"
cd "$E2E_WORK" || e2e_fail "no work folder"
cp level1.lvx mine.lvx
before=$(md5sum <mine.lvx)

# 20 KB: less than a level file's 46024 bytes.
(ulimit -f 20 && exec ./dorpel mine.lvx >app.out 2>app.err) &
E2E_APP_PID=$!
e2e_window dorpel
ed_wait_ready "$2" ready
ed_press 410 50 1 0.15  # SAVE
sleep 0.5
e2e_alive "after SAVE past the file-size limit"
grep -q "mine.lvx: cannot save: File too large" app.err || e2e_fail "no message for the failed save: $(cat app.err)"
e2e_expect_eq "$(md5sum <mine.lvx)" "$before" "the level file after the failed save"
ls -A | grep -q '^\.mine\.lvx\.' && e2e_fail "the failed save left a temporary: $(ls -A)"
ed_press 410 90 1 0.15  # QUIT Editor
e2e_wait_exit 10
e2e_expect_eq "$E2E_APP_STATUS" 0 "status after QUIT"
echo "PASS: a save past the file-size limit fails with its message"
