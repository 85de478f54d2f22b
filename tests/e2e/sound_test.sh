#!/usr/bin/env bash
# sound_test.sh -- brastok heard through a sound card whose output is captured to a file: the title
# music starts with the title screen and plays on without a gap or a clipped sample, at a loudness a
# listener finds comfortable; Space in play sounds the jump clearly above the music; the title, play
# and credits music sound about equally loud. Times are matched between the wall clock and the capture,
# which runs in real time.
# usage: sound_test.sh RUN_DIR DATPEEK
here=$(dirname "$0")
. "$here/lib.sh" || exit 1
. "$here/game_lib.sh" || exit 1
. "$here/loudness_lib.sh" || exit 1
e2e_init "$1"
game_lib_init "$2"
capture_sound "$E2E_WORK/capture.wav"

now() { date +%s.%N; }
# How long each screen is heard; a person measuring the mix may ask for longer stretches.
title_seconds=${SOUND_TITLE_SECONDS:-12}
bed_seconds=${SOUND_BED_SECONDS:-4}
credits_seconds=${SOUND_CREDITS_SECONDS:-4}

e2e_start brastok
wait_for_capture
t0=$(now)
# The window opens before the title does, so it bounds the title's opening from below.
for i in $(seq 600); do
    xdotool search --onlyvisible --name brastok >/dev/null 2>&1 && break
    sleep 0.05
done
t_window=$(now)
e2e_window brastok
sleep "$title_seconds"
e2e_alive "at the title"
[ "$(screen_now title)" = title ] || e2e_fail "no title screen"

tap_until s title play play
e2e_alive "in play"
sleep "$bed_seconds"
t_space=$(now)
e2e_key space 0.1
sleep 2
e2e_alive "after the jump"

# Esc ends the game and Esc at the title opens the credits; on a busy machine one tap may do both.
for try in $(seq 10); do
    [ "$(screen_now leaving)" = credits ] && break
    e2e_tap Escape
    sleep 1
done
[ "$(screen_now credits)" = credits ] || e2e_fail "Esc from play did not lead to the credits"
t_credits=$(now)
sleep "$credits_seconds"
t_credits_end=$(now)
e2e_key Escape 0.3
e2e_wait_exit 20
t_exit=$(now)
e2e_expect_eq "$E2E_APP_STATUS" 0 "exit status after the credits"
# SOUND_KEEP=FILE keeps the capture for a person to listen to.
[ -n "${SOUND_KEEP:-}" ] && cp "$capture" "$SOUND_KEEP"

# --- what the capture heard ---
# On a busy machine the sound thread now and then falls behind and the capture loses a little time, so
# moments are placed in it by the share of the run they came at.
length=$(soxi -D "$capture")
ran=$(calc "$t_exit - $t0")
ratio=$(calc "$length / $ran")
at() { calc "($1 - $t0) * $ratio"; }
window=$(at "$t_window")
space=$(at "$t_space")
credits_start=$(at "$t_credits")
credits_end=$(at "$t_credits_end")
echo "capture ${length} s of a ${ran} s run; window at ${window} s, Space at ${space} s, credits end at ${credits_end} s"
# The capture follows the wall clock: without a short fragment it would run over twice as fast.
[ "$(calc "$ratio > 0.8 && $ratio < 1.2")" = 1 ] ||
    e2e_fail "the capture ($length s) does not run in real time (the game ran $ran s)"

# Every figure is taken and printed before any is judged, so one run shows the whole mix.
first=$(onset)
echo "first sound at ${first} s"
[ "$(calc "$first > 0")" = 1 ] || e2e_fail "no sound at all in the capture"

# The title music: its first ten seconds, as the player hears them at the title screen.
read -r title_i title_m title_tp <<<"$(r128 "$first" 10)"
read -r title_clipped title_gap <<<"$(clips_and_gaps "$first" 10)"
echo "title music: $title_i LUFS, true peak $title_tp dBTP; $title_clipped clipped samples, longest silence $title_gap ms"

# The bed in play: the title music, turned down, in the seconds before Space. The jump follows Space
# within a second or so; the capture may lag the wall clock by up to a second, so the bed ends 1.1 s
# before Space and the jump is looked for from 1 s before it.
bed_start=$(calc "$space - $bed_seconds + 0.4")
bed_length=$(calc "$bed_seconds - 1.5")
read -r bed_i bed_m bed_tp <<<"$(r128 "$bed_start" "$bed_length")"
read -r jump_i jump_m jump_tp <<<"$(r128 "$(calc "$space - 1.0")" 2.5)"
rise=$(calc "$jump_m - $bed_i")
echo "play bed: $bed_i LUFS (loudest moment $bed_m LUFS), true peak $bed_tp dBTP"
echo "jump: loudest moment $jump_m LUFS, $rise LU over the bed; true peak $jump_tp dBTP"

read -r credits_i credits_m credits_tp <<<"$(r128 "$(calc "$credits_start + 0.5")" "$(calc "$credits_seconds - 0.5")")"
echo "credits music: $credits_i LUFS, true peak $credits_tp dBTP"

# --- judged ---
[ "$(calc "$first <= $window + 1.0")" = 1 ] ||
    e2e_fail "the title music starts at $first s, over a second after the window opened ($window s)"
[ "$(calc "$title_i >= -24 && $title_i <= -18")" = 1 ] ||
    e2e_fail "the title music measures $title_i LUFS, outside -24..-18"
e2e_expect_eq "$title_clipped" 0 "samples at full scale in the title music"
[ "$(calc "$title_gap < 20")" = 1 ] || e2e_fail "the title music drops out for $title_gap ms"
for figure in "title:$title_tp" "play:$bed_tp" "jump:$jump_tp" "credits:$credits_tp"; do
    [ "$(calc "${figure#*:} < -1")" = 1 ] || e2e_fail "true peak of ${figure%%:*} at ${figure#*:} dBTP, not below -1"
done

[ "$(calc "$bed_i > -45")" = 1 ] || e2e_fail "no music in play ($bed_i LUFS)"
[ "$(calc "$rise >= 3")" = 1 ] || e2e_fail "the jump rises only $rise LU over the music"
# The jump is a sample, played left of centre: frames louder on the left, after Space and not before.
music=$(frame_peak_db 1 "$bed_start" "$bed_length")
quiet=$(left_heavy_frames "$bed_start" "$bed_length" "$(calc "$music + 2")")
jump=$(left_heavy_frames "$(calc "$space - 1.0")" 2.5 "$(calc "$music + 2")")
echo "frames sounding like a sample: $quiet before Space, $jump after it"
e2e_expect_eq "$quiet" 0 "sample-like frames in the music before Space"
[ "$jump" -ge 2 ] || e2e_fail "no jump sample heard after Space ($jump frames)"

[ "$(calc "$credits_i > -40")" = 1 ] || e2e_fail "the credits are silent ($credits_i LUFS)"
# One loudness across the screens: no pair of title, play and credits music more than 3 LU apart.
within_3lu() {
    [ "$(calc "$2 - $4 <= 3 && $4 - $2 <= 3")" = 1 ] ||
        e2e_fail "the $1 music ($2 LUFS) is not within 3 LU of the $3 music ($4 LUFS)"
}
within_3lu credits "$credits_i" title "$title_i"
within_3lu play "$bed_i" title "$title_i"
within_3lu play "$bed_i" credits "$credits_i"

echo "PASS"
