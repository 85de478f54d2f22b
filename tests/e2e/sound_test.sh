#!/usr/bin/env bash
# sound_test.sh -- brastok heard through a sound card whose output is captured to a file: the title
# music starts with the title screen and keeps playing, Space in play sounds the jump, and the credits
# have their music. Times are matched between the wall clock and the capture, which runs in real time.
# usage: sound_test.sh RUN_DIR DATPEEK
here=$(dirname "$0")
. "$here/lib.sh" || exit 1
. "$here/game_lib.sh" || exit 1
e2e_init "$1"
game_lib_init "$2"
capture="$E2E_WORK/capture.wav"

# ALSA's default device writes a WAV file. Without a short fragment the library fills the capture
# faster than real time, as nothing but the file takes the sound.
cat >"$HOME/.asoundrc" <<CFG
pcm.capfile { type file; slave.pcm "null"; file "$capture"; format "wav" }
pcm.!default { type plug; slave { pcm "capfile"; format S16_LE } }
CFG
printf '[sound]\nalsa_fragsize = 441\n' >>"$E2E_WORK/allegro.cfg"
[ -s "$E2E_WORK/patches.dat" ] || e2e_fail "no patches.dat in the ready-to-run folder"

now() { date +%s.%N; }
# calc EXPRESSION: floating-point arithmetic and comparisons (1 true, 0 false)
calc() { awk "BEGIN { print ($*) }"; }

# Level of channel CHANNEL (1 left, 2 right, 0 both mixed) from START for LENGTH seconds, as the
# loudest RMS of its 50 ms frames, in dB below full scale (-200 for digital silence).
frame_peak_db() {
    local channel=$1 start=$2 length=$3 remix=1,2
    [ "$channel" != 0 ] && remix=$channel
    sox "$capture" -t dat - remix $remix trim "$start" "$length" 2>/dev/null | awk '
        /^;/ { next }
        { sum += $2 * $2; n++; if (n == 2205) { if (sum / n > best) best = sum / n; sum = 0; n = 0 } }
        END { print (best > 0 ? 10 * log(best) / log(10) : -200) }'
}

# Frames of 50 ms from START for LENGTH seconds where the left channel is at least MIN dB and at least
# 4 dB above the right one: the game's samples, played left of centre, over music that is not.
left_heavy_frames() {
    local start=$1 length=$2 min=$3
    sox "$capture" -t dat - trim "$start" "$length" 2>/dev/null | awk -v min="$min" '
        function db(x) { return x > 0 ? 10 * log(x) / log(10) : -200 }
        /^;/ { next }
        { l += $2 * $2; r += $3 * $3; n++
          if (n == 2205) { if (db(l / n) >= min && db(l / n) >= db(r / n) + 4) count++; l = 0; r = 0; n = 0 } }
        END { print count + 0 }'
}

# Seconds from the capture's start to the first sound louder than -50 dB.
onset() {
    sox "$capture" -t dat - remix 1,2 2>/dev/null | awk '
        /^;/ { next }
        $2 > 0.003 || $2 < -0.003 { print $1; found = 1; exit }
        END { if (!found) print -1 }'
}

e2e_start brastok
# The capture starts when the game opens the sound card, before it loads anything else.
for i in $(seq 400); do
    [ -e "$capture" ] && break
    sleep 0.05
done
[ -e "$capture" ] || e2e_fail "the game opened no sound device"
t0=$(now)
# The window opens before the title does, so it bounds the title's opening from below.
for i in $(seq 600); do
    xdotool search --onlyvisible --name brastok >/dev/null 2>&1 && break
    sleep 0.05
done
t_window=$(now)
e2e_window brastok
sleep 3
e2e_alive "at the title"
[ "$(screen_now title)" = title ] || e2e_fail "no title screen"

tap_until s title play play
e2e_alive "in play"
sleep 3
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
sleep 3
t_credits_end=$(now)
e2e_key Escape 0.3
e2e_wait_exit 20
e2e_expect_eq "$E2E_APP_STATUS" 0 "exit status after the credits"

# --- what the capture heard ---
length=$(soxi -D "$capture")
window=$(calc "$t_window - $t0")
space=$(calc "$t_space - $t0")
credits_start=$(calc "$t_credits - $t0")
credits_end=$(calc "$t_credits_end - $t0")
echo "capture ${length} s; window at ${window} s, Space at ${space} s, credits end at ${credits_end} s"
# The capture follows the wall clock: it lasts about as long as the game ran.
[ "$(calc "$length > $credits_end - 1 && $length < $credits_end + 10")" = 1 ] ||
    e2e_fail "the capture ($length s) does not run in real time (the game ran $credits_end s and more)"

# Title music: silence until it starts, then sound within a second of the title opening, and on.
first=$(onset)
echo "first sound at ${first} s"
[ "$(calc "$first > 0")" = 1 ] || e2e_fail "no sound at all in the capture"
[ "$(calc "$first <= $window + 1.0")" = 1 ] ||
    e2e_fail "the title music starts at $first s, over a second after the window opened ($window s)"
for s in 0 1 2; do
    level=$(frame_peak_db 0 "$(calc "$first + $s")" 1)
    echo "title music, second $s: $level dB"
    [ "$(calc "$level > -40")" = 1 ] || e2e_fail "the title music is silent in its second $s ($level dB)"
done

# The title music goes on, quieter, in play. Space then sounds the jump: louder than any moment of the
# music before it, and from the left. The windows leave room for a capture up to a second behind.
music=$(frame_peak_db 1 "$(calc "$space - 3.2")" 2)
echo "play music before Space: $music dB (left)"
[ "$(calc "$music > -45")" = 1 ] || e2e_fail "no music in play ($music dB)"
quiet=$(left_heavy_frames "$(calc "$space - 3.2")" 2 "$(calc "$music + 2")")
jump=$(left_heavy_frames "$(calc "$space - 1.0")" 2.5 "$(calc "$music + 2")")
echo "frames sounding like a sample: $quiet before Space, $jump after it"
e2e_expect_eq "$quiet" 0 "sample-like frames in the music before Space"
[ "$jump" -ge 2 ] || e2e_fail "no jump sample heard after Space ($jump frames)"

# The credits play their own music.
credits=$(frame_peak_db 0 "$(calc "$credits_start + 0.5")" 2)
echo "credits music: $credits dB"
[ "$(calc "$credits > -40")" = 1 ] || e2e_fail "the credits are silent ($credits dB)"

echo "PASS"
