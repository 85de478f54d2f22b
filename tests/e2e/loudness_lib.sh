# loudness_lib.sh -- the game's sound captured to a WAV file, and what a listener hears in it: EBU R128
# loudness and true peak (ffmpeg's ebur128 filter), clipped samples and gaps of digital silence.
# Source it after lib.sh and e2e_init; capture_sound sets `capture`.

# capture_sound FILE [HOME_DIR]: ALSA's default device of the private HOME (or of HOME_DIR, for a
# second game run beside the first) writes what the game plays to FILE; sets `capture` to FILE.
# Without a short fragment the library fills the capture faster than real time, as nothing but the
# file takes the sound.
capture_sound() {
    capture=$1
    local home=${2:-$HOME}
    mkdir -p "$home"
    cat >"$home/.asoundrc" <<CFG
pcm.capfile { type file; slave.pcm "null"; file "$capture"; format "wav" }
pcm.!default { type plug; slave { pcm "capfile"; format S16_LE } }
CFG
    grep -q '^alsa_fragsize' "$E2E_WORK/allegro.cfg" || printf '[sound]\nalsa_fragsize = 441\n' >>"$E2E_WORK/allegro.cfg"
    [ -s "$E2E_WORK/patches.dat" ] || e2e_fail "no patches.dat in the ready-to-run folder"
}

# wait_for_capture: the capture starts when the game opens the sound card, before it loads anything else.
wait_for_capture() {
    local i
    for i in $(seq 400); do
        [ -e "$capture" ] && return
        sleep 0.05
    done
    e2e_fail "the game opened no sound device"
}

# onset: seconds from the capture's start to the first sound louder than -50 dB (-1 for none).
onset() {
    sox "$capture" -t dat - remix 1,2 2>/dev/null | awk '
        /^;/ { next }
        $2 > 0.003 || $2 < -0.003 { print $1; found = 1; exit }
        END { if (!found) print -1 }'
}

# calc EXPRESSION: floating-point arithmetic and comparisons (1 true, 0 false)
calc() { awk "BEGIN { print ($*) }"; }

# r128 START LENGTH: "I M_MAX TRUE_PEAK" of the capture from START for LENGTH seconds: integrated
# loudness (LUFS), the loudest momentary (400 ms) loudness and the true peak (dBTP).
r128() {
    ffmpeg -nostdin -nostats -hide_banner -ss "$1" -t "$2" -i "$capture" -af ebur128=peak=true -f null - 2>&1 |
        awk '
        / t: / && / M: / { for (i = 1; i < NF; i++) if ($i == "M:") { m = $(i + 1) + 0; if (!seen || m > top) top = m; seen = 1 } }
        /Integrated loudness:/ { part = "I" }
        /True peak:/ { part = "P" }
        part == "I" && $1 == "I:" { loud = $2 }
        part == "P" && $1 == "Peak:" { peak = $2 }
        END { if (loud == "" || peak == "") print "-70 -120 -120"; else print loud, (seen ? top : -120), peak }'
}

# clips_and_gaps START LENGTH: "CLIPPED LONGEST_GAP_MS": how many samples sit at full scale, and the
# longest run in which both channels are digital silence (at most one step of 16 bits either way).
clips_and_gaps() {
    local rate
    rate=$(soxi -r "$capture")
    sox "$capture" -t dat - trim "$1" "$2" 2>/dev/null | awk -v rate="$rate" '
        function abs(x) { return x < 0 ? -x : x }
        /^;/ { next }
        { if (abs($2) >= 0.99996 || abs($3) >= 0.99996) clipped++
          if (abs($2) <= 0.0000306 && abs($3) <= 0.0000306) { run++; if (run > longest) longest = run } else run = 0 }
        END { printf "%d %.1f\n", clipped, longest * 1000 / rate }'
}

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
