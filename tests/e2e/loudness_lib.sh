# loudness_lib.sh -- what a listener hears in a captured WAV file: EBU R128 loudness and true peak
# (ffmpeg's ebur128 filter), clipped samples and gaps of digital silence. Source it; set `capture`.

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
