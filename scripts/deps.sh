#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need; skips what is already there.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  liballegro4-dev            # the game library, its dat and pat2dat tools
  libxxf86vm-dev             # the display mode that the library's full screen may switch, put back on a crash
  googletest libgtest-dev libbenchmark-dev
  xvfb xdotool x11-utils imagemagick   # end-to-end tests: virtual display, key presses, screenshots
  libsdl2-dev                # gamepads, through its game controller subsystem
  libxtst-dev                # timed key presses for measuring how long a key takes to reach the game
  sox ffmpeg                 # reading captured sound in tests; ffmpeg measures its loudness (EBU R128)
  freepats                   # instrument patches for the music
  console-setup-linux        # the bitmap fonts the data file is built from
  zlib1g-dev                 # reading the compressed console fonts
  libpng-dev libgif-dev      # the tools' PNG pictures and GIF animations
  scdoc dpkg-dev             # the man pages; the Debian package's library dependencies and hardening flags
  lintian appstream          # the package test: Debian's package checks, the software-centre metadata
  procps psmisc
  clang libclang-rt-14-dev   # the sanitizer build and the fuzz targets (libFuzzer)
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
# Several builds on one machine may install at once: wait for the package lock instead of failing.
lock=(-o DPkg::Lock::Timeout=600)
$sudo apt-get "${lock[@]}" update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
