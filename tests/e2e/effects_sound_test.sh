#!/usr/bin/env bash
# effects_sound_test.sh -- the frequent sounds of play heard over the music around them: a replayed
# game on a small level jumps, takes a coin, clubs a blob, is hurt by another and falls in water, each
# at a tick of its own, and each sound rises at least 3 LU over the music just before it.
# usage: effects_sound_test.sh RUN_DIR DATPEEK LVTOOL
here=$(dirname "$0")
. "$here/lib.sh" || exit 1
. "$here/loudness_lib.sh" || exit 1
e2e_init "$1"
"$3" build "$here/levels/sounds.txt" "$E2E_WORK/sounds.lvx" || e2e_fail "cannot build the test level"
cp "$here/levels/sounds.route" "$E2E_WORK/"
capture_sound "$E2E_WORK/capture.wav"

# The ticks at which the route makes each sound, and the tick it ends on (see sounds.route).
sounds="jump:801 coin:1041 club:1269 hurt:1566 splash:1807"
last_tick=1957

e2e_start brastok --level sounds.lvx --replay sounds.route
wait_for_capture
e2e_wait_exit 120
e2e_expect_eq "$E2E_APP_STATUS" 0 "exit status at the end of the replay"
# Every sound's cause happened: the coin and the clubbed blob score 100 each, the hurt and the water
# cost a life each.
e2e_expect_eq "$(cat "$E2E_WORK/app.out")" "ticks $last_tick score 200 lives 1 level 1" "the replay's last line"
# SOUND_KEEP=FILE keeps the capture for a person to listen to.
[ -n "${SOUND_KEEP:-}" ] && cp "$capture" "$SOUND_KEEP"

# The music starts with play and the sound card closes as the program ends after the last tick, so a
# tick's place in the capture lies between the two in proportion: this stays true when a busy machine
# makes the capture lose a little time.
first=$(onset)
length=$(soxi -D "$capture")
[ "$(calc "$first >= 0")" = 1 ] || e2e_fail "no sound at all in the capture"
echo "music from ${first} s to the end of the capture at ${length} s"
at_tick() { calc "$first + ($length - $first) * $1 / $last_tick"; }

# Each sound is looked for from 1 s before its tick to 1.5 s after; the bed is the 1.6 s of music
# before that, clear of the sound before it (3.4 s or more earlier, none longer than 0.6 s).
failures=""
for entry in $sounds; do
    name=${entry%%:*}
    at=$(at_tick "${entry#*:}")
    read -r bed_i bed_m bed_tp <<<"$(r128 "$(calc "$at - 2.6")" 1.6)"
    read -r snd_i snd_m snd_tp <<<"$(r128 "$(calc "$at - 1.0")" 2.5)"
    rise=$(calc "$snd_m - $bed_i")
    music=$(frame_peak_db 1 "$(calc "$at - 2.6")" 1.6)
    heard=$(left_heavy_frames "$(calc "$at - 1.0")" 2.5 "$(calc "$music + 2")")
    echo "$name at ${at} s: bed $bed_i LUFS, loudest moment $snd_m LUFS, $rise LU over the bed;" \
        "true peak $snd_tp dBTP; $heard frames sounding like a sample"
    [ "$(calc "$bed_i > -45")" = 1 ] || failures+=" no music before the $name ($bed_i LUFS);"
    [ "$(calc "$rise >= 3")" = 1 ] || failures+=" the $name rises only $rise LU over the music;"
    [ "$(calc "$snd_tp < -1")" = 1 ] || failures+=" true peak of the $name at $snd_tp dBTP;"
    [ "$heard" -ge 1 ] || failures+=" no $name sample heard;"
done
[ -z "$failures" ] || e2e_fail "$failures"
echo "PASS"
