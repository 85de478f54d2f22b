#!/usr/bin/env bash
# command_line_test.sh -- the command lines of brastok, dorpel and lvtool as one table: options and
# arguments in any order, --help and --version, an unknown option or a stray argument refused in one
# line with status 2, the editor's own message for a missing level, and a missing --level file named.
# Lines that start a program check that its window opens with the file it was given. A missing
# patches.dat is said once.
# usage: command_line_test.sh RUN_DIR DATPEEK LVTOOL
here=$(dirname "$0")
. "$here/lib.sh"
e2e_init "$1"
cp "$3" "$E2E_WORK/lvtool"
version=$("$E2E_WORK/brastok" --version | sed -n 's/^brastok //p')
[ -n "$version" ] || e2e_fail "brastok --version printed no version"

# program | arguments | status | out or err | the start of what that stream holds (the whole of it
# for status 2, which must be one line).
cases=(
    "brastok|--help|0|out|usage: brastok"
    "brastok|--version|0|out|brastok $version"
    "brastok|-h|2|err|brastok: unknown option -h (try --help)"
    "brastok|-x|2|err|brastok: unknown option -x (try --help)"
    "brastok|--bogus|2|err|brastok: unknown option --bogus (try --help)"
    "brastok|-scale 3|2|err|brastok: unknown option -scale: did you mean --scale? (try --help)"
    "brastok|level2.lvx|2|err|brastok: unexpected argument level2.lvx; a level of your own is played with --level FILE (try --help)"
    "brastok|--scale 2 extra|2|err|brastok: unexpected argument extra; a level of your own is played with --level FILE (try --help)"
    "brastok|--level|2|err|brastok: --level needs a value (try --help)"
    "brastok|--level nothere.lvx|1|err|brastok: nothere.lvx: "
    "dorpel|--help|0|out|usage: dorpel"
    "dorpel|--version|0|out|dorpel $version"
    "dorpel||255|out|You need to specify a filename!"
    "dorpel|--scale 2|255|out|You need to specify a filename!"
    "dorpel|a.lvx b.lvx|255|out|You need to specify a filename!"
    "dorpel|-x|2|err|dorpel: unknown option -x (try --help)"
    "dorpel|a.lvx --bogus|2|err|dorpel: unknown option --bogus (try --help)"
    "dorpel|--level a.lvx|2|err|dorpel: unknown option --level (try --help)"
    "lvtool|--help|0|out|usage: lvtool"
    "lvtool|--version|0|out|lvtool $version"
    "lvtool||2|err|lvtool: no command given (try --help)"
    "lvtool|--bogus|2|err|lvtool: unknown option --bogus (try --help)"
    "lvtool|-x check level1.lvx|2|err|lvtool: unknown option -x (try --help)"
    "lvtool|frob level1.lvx|2|err|lvtool: unknown command frob (try --help)"
    "lvtool|check|2|err|lvtool: check needs LEVEL.lvx (try --help)"
    "lvtool|check level1.lvx level2.lvx|2|err|lvtool: unexpected argument level2.lvx (try --help)"
    "lvtool|check level1.lvx --crop|2|err|lvtool: check takes no --crop (try --help)"
    "lvtool|--no-search check level1.lvx|0|out|"
    "lvtool|check --data brastok.dat --no-search level1.lvx|0|out|"
    "lvtool|dump level1.lvx -- -out.txt|0|out|"
)

for c in "${cases[@]}"; do
    IFS='|' read -r program args status stream expected <<<"$c"
    # shellcheck disable=SC2086 # the arguments are words
    e2e_run "$program" $args
    what="$program $args"
    e2e_expect_eq "$E2E_APP_STATUS" "$status" "status of '$what'"
    text=$(cat "$E2E_WORK/app.$stream")
    [ "${text#"$expected"}" != "$text" ] || [ -z "$expected" ] ||
        e2e_fail "'$what' wrote on standard ${stream/err/error}: '$text', not '$expected...'"
    if [ "$status" -eq 2 ]; then
        e2e_expect_eq "$text" "$expected" "the one line of '$what'"
        e2e_expect_eq "$(cat "$E2E_WORK/app.out")" "" "what '$what' wrote on standard output"
    fi
done
[ -s "$E2E_WORK/-out.txt" ] || e2e_fail "lvtool dump did not write a file whose name starts with a dash"

# Programs that start: the editor takes its file before, between or after options, or after "--"
# whatever it is called; the game takes --level wherever it stands.
starts=(
    "dorpel|new.lvx --scale 1|dorpel - new.lvx"
    "dorpel|--window other.lvx --scale 1|dorpel - other.lvx"
    "dorpel|--scale 1 -- -dashed.lvx|dorpel - -dashed.lvx"
    "brastok|--scale 1 --level level2.lvx|brastok"
)
for c in "${starts[@]}"; do
    IFS='|' read -r program args window <<<"$c"
    # shellcheck disable=SC2086
    e2e_start "$program" $args
    e2e_wait_until 20 "a window named '$window' from '$program $args'" \
        bash -c 'xdotool search --onlyvisible --name "" getwindowname %@ 2>/dev/null | grep -qFx -- "$0"' "$window"
    e2e_alive "'$program $args' ended: $(cat "$E2E_WORK/app.err")"
    kill "$E2E_APP_PID"
    wait "$E2E_APP_PID" 2>/dev/null
    E2E_APP_PID=""
done
# Without patches.dat the game plays on, saying once that the music is silent; with it, nothing.
for with in no yes; do
    [ "$with" = yes ] && cp "$1/patches.dat" "$E2E_WORK/" || rm -f "$E2E_WORK/patches.dat"
    e2e_start brastok --scale 1
    e2e_window brastok
    e2e_alive "without patches.dat"
    kill "$E2E_APP_PID"
    wait "$E2E_APP_PID" 2>/dev/null
    E2E_APP_PID=""
    said=$(grep -c 'the music is silent' "$E2E_WORK/app.err")
    e2e_expect_eq "$said" "$([ "$with" = yes ] && echo 0 || echo 1)" "warnings of silent music with patches.dat: $with"
done
echo "PASS: the three programs read their command lines alike"
