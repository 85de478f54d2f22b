# lib.sh -- shared by the end-to-end tests: a private X display, the programs run from a copy of the
# ready-to-run folder, real key presses and mouse clicks, screenshots and pixel reads. Source it.
set -u

E2E_CHECKOUT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)  # found now: a test may change folder
E2E_RUN_DIR=""
E2E_WORK=""
E2E_XVFB_PID=""
E2E_APP_PID=""
E2E_APP_STATUS=""
E2E_WIN=""

# e2e_own_ipc "$0" "$@": runs the calling script again in an IPC namespace of its own, once (as root,
# or as root of a user namespace of its own where the system allows one), so that shared memory
# segments other programs left behind neither count nor fill the table the programs' pictures need.
e2e_own_ipc() {
    [ -n "${E2E_OWN_IPC:-}" ] && return
    local as=""
    unshare --ipc true 2>/dev/null || as=--map-root-user
    # shellcheck disable=SC2086
    E2E_OWN_IPC=1 exec unshare $as --ipc bash "$@"
}

e2e_fail() {
    echo "FAIL: $*" >&2
    if [ -n "$E2E_WORK" ]; then
        for f in "$E2E_WORK"/app.out "$E2E_WORK"/app.err; do
            [ -s "$f" ] && { echo "--- $(basename "$f"):" >&2; tail -n 20 "$f" >&2; }
        done
        # Keep the screenshots of a failed run where a person can look at them: a folder per checkout
        # (its name and a hash of its path), so that checkouts on one machine never mix theirs.
        local keep="${TMPDIR:-/tmp}/e2e-failed-$(basename "$E2E_CHECKOUT")-$(printf '%s' "$E2E_CHECKOUT" | md5sum | cut -c1-8)/$(basename "$0" .sh)"
        rm -rf "$keep" && mkdir -p "$keep" && cp "$E2E_WORK"/*.png "$keep"/ 2>/dev/null &&
            echo "screenshots kept in $keep" >&2
    fi
    exit 1
}

# A misspelt or missing helper must fail the test, not pass it by doing nothing.
command_not_found_handle() {
    echo "FAIL: no command named $1" >&2
    kill -TERM $$
    exit 127
}

e2e_cleanup() {
    if [ -n "$E2E_APP_PID" ] && kill -0 "$E2E_APP_PID" 2>/dev/null; then
        kill "$E2E_APP_PID" 2>/dev/null
        sleep 0.2
        kill -9 "$E2E_APP_PID" 2>/dev/null
    fi
    if [ -n "$E2E_XVFB_PID" ]; then
        kill "$E2E_XVFB_PID" 2>/dev/null
        wait "$E2E_XVFB_PID" 2>/dev/null
    fi
    # E2E_KEEP=folder keeps the screenshots of a passing run too, for a person to look at.
    if [ -n "${E2E_KEEP:-}" ] && [ -n "$E2E_WORK" ]; then
        mkdir -p "$E2E_KEEP" && cp "$E2E_WORK"/*.png "$E2E_KEEP"/ 2>/dev/null
    fi
    [ -n "$E2E_WORK" ] && rm -rf "$E2E_WORK"
}

# e2e_init RUN_DIR: copies the ready-to-run folder to a private work folder, writes an allegro.cfg that
# asks for a plain window at (0, 0), and starts Xvfb on a free display.
e2e_init() {
    E2E_RUN_DIR=$1
    [ -x "$E2E_RUN_DIR/brastok" ] || e2e_fail "no brastok in $E2E_RUN_DIR"
    E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/e2e.XXXXXX")
    trap e2e_cleanup EXIT
    cp -r "$E2E_RUN_DIR"/. "$E2E_WORK"/
    cat >"$E2E_WORK/allegro.cfg" <<'CFG'
[graphics]
gfx_card = XWIN
CFG
    local fifo="$E2E_WORK/displayfd"
    mkfifo "$fifo"
    # Small enough that both programs choose scale 1 by default (the game takes 2 from 712 x 445 on,
    # 90 % of the display); E2E_SCREEN asks for another size.
    # -noreset: by default the server resets whenever its last client leaves, and drops every connection
    # still being made; a test's own short xdotool or import leaving while a program starts would then
    # end that program with "cannot open the display".
    # E2E_XVFB_ARGS adds arguments.
    # shellcheck disable=SC2086
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-700x540x24}" -noreset ${E2E_XVFB_ARGS:-} -nolisten tcp 3>"$fifo" >"$E2E_WORK/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    local number
    read -r -t 20 number <"$fifo" || e2e_fail "Xvfb did not start"
    export DISPLAY=":$number"
    # A private HOME whose ALSA default device swallows the sound: the programs find a sound card
    # on any machine, and the user's own settings stay out.
    export HOME="$E2E_WORK/home"
    mkdir -p "$HOME"
    printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"
}

# e2e_start PROGRAM ARGS...: starts a program of the work folder there, in the background.
e2e_start() {
    local program=$1
    shift
    (cd "$E2E_WORK" && exec "./$program" "$@" >"$E2E_WORK/app.out" 2>"$E2E_WORK/app.err") &
    E2E_APP_PID=$!
    E2E_APP_STATUS=""
}

# e2e_run PROGRAM ARGS...: runs a program of the work folder to its end; sets E2E_APP_STATUS.
e2e_run() {
    local program=$1
    shift
    (cd "$E2E_WORK" && timeout 30 "./$program" "$@" >"$E2E_WORK/app.out" 2>"$E2E_WORK/app.err")
    E2E_APP_STATUS=$?
}

# e2e_window NAME: waits for the program's window and gives it the keyboard focus.
e2e_window() {
    local name=$1
    E2E_WIN=$(timeout 30 xdotool search --sync --onlyvisible --name "$name" 2>/dev/null | head -n 1)
    [ -n "$E2E_WIN" ] || e2e_fail "no window named $name"
    xdotool windowfocus --sync "$E2E_WIN" 2>/dev/null || true
    xdotool mousemove --window "$E2E_WIN" 10 10
}

# e2e_window_class CLASS: the same for the visible window of a WM_CLASS; in full screen the window that
# shows the picture has no name.
e2e_window_class() {
    E2E_WIN=$(timeout 30 xdotool search --sync --onlyvisible --class "$1" 2>/dev/null | head -n 1)
    [ -n "$E2E_WIN" ] || e2e_fail "no window of class $1"
    xdotool windowfocus --sync "$E2E_WIN" 2>/dev/null || true
    xdotool mousemove --window "$E2E_WIN" 10 10
}

# e2e_key KEY [SECONDS]: holds a key down for a while (default 0.3 s), as a player would.
e2e_key() {
    xdotool keydown "$1"
    sleep "${2:-0.3}"
    xdotool keyup "$1"
}

# e2e_tap KEY [SECONDS]: a press shorter than a frame or two (default 6 ms), in one xdotool call so
# that the program sees the press and the release that close together.
e2e_tap() {
    xdotool keydown "$1" sleep "${2:-0.006}" keyup "$1"
}

# e2e_wait_exit SECONDS: waits for the started program to end; sets E2E_APP_STATUS, fails on timeout.
e2e_wait_exit() {
    local limit=$(($1 * 10)) i=0
    while kill -0 "$E2E_APP_PID" 2>/dev/null; do
        i=$((i + 1))
        [ $i -gt $limit ] && e2e_fail "the program did not end within $1 s"
        sleep 0.1
    done
    wait "$E2E_APP_PID"
    E2E_APP_STATUS=$?
    E2E_APP_PID=""
}

# e2e_alive: fails unless the started program still runs.
e2e_alive() {
    kill -0 "$E2E_APP_PID" 2>/dev/null || e2e_fail "the program ended early: $*"
}

# e2e_shot NAME: screenshot of the whole display into the work folder as NAME.png.
e2e_shot() {
    import -window root "$E2E_WORK/$1.png" || e2e_fail "screenshot $1"
}

# e2e_diff_box A B X Y W H: the bounding box "w h x y" (relative to the rectangle) of the pixels that
# differ between screenshots A and B inside the rectangle, or "0 0 0 0" when none do.
e2e_diff_box() {
    local box
    box=$(/usr/bin/convert \( "$E2E_WORK/$1.png" -crop "$5x$6+$3+$4" +repage \) \
        \( "$E2E_WORK/$2.png" -crop "$5x$6+$3+$4" +repage \) \
        -compose difference -composite -colorspace gray -threshold 0 -format '%@' info: 2>/dev/null)
    case "$box" in
    *x*+*+*) echo "$box" | sed 's/^\([0-9]*\)x\([0-9]*\)+\([0-9]*\)+\([0-9]*\)$/\1 \2 \3 \4/' ;;
    *) echo "0 0 0 0" ;;
    esac
}

# e2e_pixel NAME X Y: prints the pixel's colour as "r,g,b" (0..255 each). The screenshot is unpacked
# once into plain RGB bytes beside it, so that the many pixel reads of a check each cost little.
e2e_pixel() {
    local png="$E2E_WORK/$1.png" raw="$E2E_WORK/$1.rgb" width r g b
    if [ ! "$raw" -nt "$png" ]; then
        /usr/bin/convert "$png" -depth 8 "rgb:$raw.part" && identify -format '%w' "$png" >"$raw.width" &&
            mv "$raw.part" "$raw" || e2e_fail "cannot read the pixels of $1.png"
    fi
    width=$(<"$raw.width")
    read -r r g b < <(od -An -v -t u1 -j $((($3 * width + $2) * 3)) -N 3 "$raw")
    echo "$r,$g,$b"
}

# e2e_pixels NAME X Y [X Y]...: the colours of many pixels, a line each in the order asked, read with
# one call (a call per pixel costs a tenth of a second each).
e2e_pixels() {
    local name=$1 x0=100000 y0=100000 x1=0 y1=0 i
    shift
    local p=("$@")
    for ((i = 0; i < ${#p[@]}; i += 2)); do
        ((p[i] < x0)) && x0=${p[i]}
        ((p[i] > x1)) && x1=${p[i]}
        ((p[i + 1] < y0)) && y0=${p[i + 1]}
        ((p[i + 1] > y1)) && y1=${p[i + 1]}
    done
    /usr/bin/convert "$E2E_WORK/$name.png" -crop "$((x1 - x0 + 1))x$((y1 - y0 + 1))+$x0+$y0" +repage -depth 8 txt:- |
        awk -v points="$*" -v x0="$x0" -v y0="$y0" '
            BEGIN { n = split(points, p, " "); for (i = 1; i < n; i += 2) want[(p[i] - x0) "," (p[i + 1] - y0) ":"] = 1 }
            ($1 in want) { sub(/^\(/, "", $2); split($2, c, /[,)]/); got[$1] = c[1] "," c[2] "," c[3] }
            END { for (i = 1; i < n; i += 2) print got[(p[i] - x0) "," (p[i + 1] - y0) ":"] }'
}

# e2e_count NAME X Y W H R,G,B: how many pixels of the rectangle have exactly that colour.
e2e_count() {
    /usr/bin/convert "$E2E_WORK/$1.png" -crop "$4x$5+$2+$3" -depth 8 txt:- |
        grep -c "^[0-9]*,[0-9]*: ($6[,)]" || true
}

# e2e_region_sum NAME X Y W H: a checksum of a rectangle of screenshot NAME.
e2e_region_sum() {
    /usr/bin/convert "$E2E_WORK/$1.png" -crop "$4x$5+$2+$3" +repage -depth 8 rgb:- | md5sum | cut -d' ' -f1
}

# e2e_now_us: the wall clock in microseconds, for the waits' deadlines.
e2e_now_us() { echo "${EPOCHREALTIME/./}"; }

# e2e_wait_until SECONDS WHAT COMMAND...: runs COMMAND until it succeeds, a tenth of a second apart;
# fails the test, saying it waited for WHAT, when SECONDS pass first. The waits replace fixed sleeps:
# they end as soon as the display shows what a test needs, and their limits are generous so that a
# busy machine only makes them slower.
e2e_wait_until() {
    local limit=$1 what=$2
    shift 2
    local deadline=$(($(e2e_now_us) + limit * 1000000))
    until "$@"; do
        [ "$(e2e_now_us)" -lt "$deadline" ] || e2e_fail "waited $limit s for $what"
        sleep 0.1
    done
}

# e2e_changed NAME X Y W H SUM: takes screenshot NAME; succeeds when the rectangle's checksum is not SUM.
e2e_changed() {
    e2e_shot "$1"
    [ "$(e2e_region_sum "$1" "$2" "$3" "$4" "$5")" != "$6" ]
}

# e2e_wait_steady NAME X Y W H SECONDS WHAT [GAP]: waits until two screenshots GAP seconds apart
# (default 0.2) show the rectangle alike (the last is NAME): the picture has settled.
e2e_wait_steady() {
    local last="" sum deadline=$(($(e2e_now_us) + $6 * 1000000))
    while :; do
        e2e_shot "$1"
        sum=$(e2e_region_sum "$1" "$2" "$3" "$4" "$5")
        [ "$sum" = "$last" ] && return 0
        [ "$(e2e_now_us)" -lt "$deadline" ] || e2e_fail "waited $6 s for $7 to settle"
        last=$sum
        sleep "${8:-0.2}"
    done
}

# e2e_palette_rgb R G B: 6-bit palette components as the display shows them.
e2e_palette_rgb() {
    echo "$(( ($1 << 2) | ($1 >> 4) )),$(( ($2 << 2) | ($2 >> 4) )),$(( ($3 << 2) | ($3 >> 4) ))"
}

e2e_expect_eq() {
    [ "$1" = "$2" ] || e2e_fail "$3: expected '$2', got '$1'"
}
