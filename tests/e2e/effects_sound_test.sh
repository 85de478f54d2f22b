#!/usr/bin/env bash
# effects_sound_test.sh -- the frequent sounds of play heard over the music around them: a replayed
# game on a small level jumps, takes a coin, clubs a blob, is hurt by another and falls in water, each
# at a tick of its own, and each sound rises at least 3 LU over the music just before it. Then a second
# replay takes pick-ups one at a time and in rows and jumps in a drum fill, beside a replay that plays
# the same music alone: a row of three plays stays close to one in loudness, and the jump stands as
# clear of the fill as elsewhere.
# usage: effects_sound_test.sh RUN_DIR DATPEEK LVTOOL
here=$(dirname "$0")
. "$here/lib.sh" || exit 1
. "$here/loudness_lib.sh" || exit 1
e2e_init "$1"
"$3" build "$here/levels/sounds.txt" "$E2E_WORK/sounds.lvx" || e2e_fail "cannot build the test level"
cp "$here/levels/sounds.route" "$E2E_WORK/"
capture_sound "$E2E_WORK/capture.wav"

# The ticks at which the route makes each sound, and the tick it ends on (sounds.ticks, which
# sound_routes_test checks against the route played headless).
sounds=$(awk '!/^#/ && NF == 3 && $1 != "end" { printf "%s:%s ", $1, $2 }' "$here/levels/sounds.ticks")
last_tick=$(awk '$1 == "end" { print $2 }' "$here/levels/sounds.ticks")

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

# --- Pick-ups in rows, and a jump in a drum fill ---
# pickups.ticks lists when pickups.route makes each sound. Beside it runs a replay of as many ticks with
# no key at all: the same music from the same start, and no sound. Each sound is then heard against
# the music of its own moment, a drum fill's included.
"$3" build "$here/levels/pickups.txt" "$E2E_WORK/pickups.lvx" || e2e_fail "cannot build the pick-ups level"
cp "$here/levels/pickups.route" "$E2E_WORK/"
tick_of() { awk -v name="$1" '$1 == name { print $2 }' "$here/levels/pickups.ticks"; }
pickups_last=$(tick_of end)
printf 'none %s\n' "$pickups_last" >"$E2E_WORK/bed.route"
capture_sound "$E2E_WORK/bed.wav" "$E2E_WORK/bed_home"
bed=$capture
(cd "$E2E_WORK" && HOME="$E2E_WORK/bed_home" exec ./brastok --level pickups.lvx --replay bed.route \
    >"$E2E_WORK/bed.out" 2>"$E2E_WORK/bed.err") &
bed_pid=$!
trap 'kill "$bed_pid" 2>/dev/null; e2e_cleanup' EXIT
capture_sound "$E2E_WORK/pickups.wav"
pickups=$capture
e2e_start brastok --level pickups.lvx --replay pickups.route
wait_for_capture
e2e_wait_exit 120
e2e_expect_eq "$E2E_APP_STATUS" 0 "exit status at the end of the pick-ups replay"
e2e_expect_eq "$(cat "$E2E_WORK/app.out")" "ticks $pickups_last score 500 lives 3 level 1" "the pick-ups replay's last line"
for i in $(seq 300); do
    kill -0 "$bed_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$bed_pid" 2>/dev/null && e2e_fail "the replay of the music alone did not end"
wait "$bed_pid" || e2e_fail "the replay of the music alone failed"
[ -n "${SOUND_KEEP:-}" ] && cp "$pickups" "${SOUND_KEEP%.wav}-pickups.wav" && cp "$bed" "${SOUND_KEEP%.wav}-bed.wav"

# Each capture places the ticks between its own music onset and its end, as above.
capture=$pickups
pickups_first=$(onset)
pickups_length=$(soxi -D "$pickups")
capture=$bed
bed_first=$(onset)
bed_length=$(soxi -D "$bed")
echo "pick-ups capture: music from ${pickups_first} s to ${pickups_length} s; music alone: ${bed_first} s to ${bed_length} s"
# momentary FILE FIRST LENGTH TICK SPAN: the momentary loudness (400 ms windows) of FILE in the windows
# that end from 0.2 s before TICK's place to SPAN s later, one "SHIFT WINDOW LUFS" line a window. ffmpeg
# gives a window every 100 ms, so it is read five times, 20 ms apart, to catch the loudest window of a
# short sound; it starts 0.4 s early, as its first windows hold less than 400 ms.
momentary() {
    local at shift
    at=$(calc "$2 + ($3 - $2) * $4 / $pickups_last - 0.6")
    for shift in 0 0.02 0.04 0.06 0.08; do
        ffmpeg -nostdin -nostats -hide_banner -ss "$(calc "$at + $shift")" -t "$(calc "$5 + 0.4")" -i "$1" \
            -af ebur128 -f null - 2>&1 |
            awk -v shift="$shift" '/ t: / && match($0, /M: *-?[0-9.]+/) {
                m = substr($0, RSTART + 2, RLENGTH - 2)
                split($0, after_t, " t: ")
                if (after_t[2] + 0 > 0.39) print shift, n++, m + 0 }'
    done
}
# heard NAME SPAN: "LOUDEST MUSIC SOUND" for the sound NAME: the loudest momentary loudness with the
# music, the music alone's loudest over the same stretch, and the sound's own loudest, the music's
# energy taken out of each window (all LUFS).
heard() {
    local tick
    tick=$(tick_of "$1")
    momentary "$pickups" "$pickups_first" "$pickups_length" "$tick" "$2" >"$E2E_WORK/with.txt"
    momentary "$bed" "$bed_first" "$bed_length" "$tick" "$2" >"$E2E_WORK/without.txt"
    awk 'function energy(l) { return 10 ^ (l / 10) }
        NR == FNR { music[$1 " " $2] = $3; next }
        ($1 " " $2) in music {
            m = music[$1 " " $2]
            if (!n++ || $3 > top) top = $3
            if (n == 1 || m > bed) bed = m
            if (energy($3) - energy(m) > own) own = energy($3) - energy(m) }
        END { printf "%.1f %.1f %.1f\n", top, bed, (own > 0 ? 10 * log(own) / log(10) : -70) }' \
        "$E2E_WORK/without.txt" "$E2E_WORK/with.txt"
}
# true_peak NAME SPAN: the true peak (dBTP) from 0.2 s before the sound NAME for SPAN s.
true_peak() {
    local capture=$pickups at
    at=$(calc "$pickups_first + ($pickups_length - $pickups_first) * $(tick_of "$1") / $pickups_last - 0.2")
    r128 "$at" "$2" | awk '{ print $3 }'
}

failures=""
# The lone coin and the jump in the fill stand at least 3 LU over the loudest moment of the music
# that they play over.
for name in coin jump_in_fill; do
    read -r m music own <<<"$(heard "$name" 1.2)"
    rise=$(calc "$m - $music")
    echo "$name: loudest moment $m LUFS, the music alone $music LUFS: $rise LU over it; the sound itself $own LUFS"
    [ "$(calc "$music > -45")" = 1 ] || failures+=" no music under the $name ($music LUFS);"
    [ "$(calc "$rise >= 3")" = 1 ] || failures+=" the $name rises only $rise LU over the music;"
done
# A row of three plays against one of the same sample. Three plays that overlap add their sound: a
# sound that holds, or one short burst, measures 4.8 LU over one play when played three times in a
# row, and no sound comes under 3 LU. The rows' sounds are two short bursts a third of a second apart
# and stay within 4 LU of one play, the music taken out; the music under them brings them closer,
# and with it their true peak stays under -3 dBTP.
for row in "plus100 speed1" "coin coins1"; do
    read -r one_name three_name <<<"$row"
    read -r one_m one_music one <<<"$(heard "$one_name" 1.4)"
    read -r three_m three_music three <<<"$(heard "$three_name" 1.6)"
    tp=$(true_peak "$three_name" 1.6)
    pile=$(calc "$three - $one")
    echo "$one_name: $one LUFS alone, $one_m LUFS with the music ($one_music LUFS);" \
        "$three_name and the two after it: $three LUFS alone, $pile LU over one;" \
        "$three_m LUFS with the music ($three_music LUFS), $(calc "$three_m - $one_m") LU over one; true peak $tp dBTP"
    [ "$(calc "$one > -40")" = 1 ] || failures+=" no $one_name heard ($one LUFS);"
    [ "$(calc "$pile <= 4")" = 1 ] || failures+=" three of $one_name's sound are $pile LU louder than one;"
    [ "$(calc "$tp < -3")" = 1 ] || failures+=" three of $one_name's sound peak at $tp dBTP;"
done
[ -z "$failures" ] || e2e_fail "$failures"
echo "PASS"
