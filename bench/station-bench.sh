#!/bin/sh
# Whole-program timings of the station on a virtual 1024 x 768 display at
# 120 dpi (Xvfb), in a copy of the build's station folder:
#   start-up  from the program's start to its drawn home screen
#             (quendrill --time-startup, which then closes it and ends);
#   exam      one whole scripted exam through every screen (the screenshot
#             tour: help, exam, end of exam, results), with its designed waits
#             (the exam's 500 ms start delay, the end-of-exam second and the
#             tour's pauses before each picture: about 4.4 s of its time).
# Each is run RUNS times (default 10); printed are the minimum, median and
# maximum of the wall time and of the peak memory (maximum resident set size,
# /usr/bin/time), and for start-up the program's own figure.
#   bench/station-bench.sh [BUILD_DIR] [RUNS]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-10}
program=$build/quendrill
[ -x "$program" ] || { echo "No program at $program: build first (scripts/build.sh)." >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (Debian package time)." >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is missing (scripts/install-deps.sh installs it)." >&2; exit 1; }

work=$(mktemp -d)
server=""
trap '[ -n "$server" ] && kill $server 2>/dev/null; rm -rf "$work"' EXIT INT TERM
cp -R "$build/station/." "$work/"
rm -rf "$work/CMakeFiles"
cd "$work"

n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1024x768x24 -dpi 120 -nolisten tcp >/dev/null 2>&1 &
server=$!
i=0
until DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; do
  i=$((i + 1)); [ $i -le 100 ] || { echo "Xvfb did not start." >&2; exit 1; }
  sleep 0.1
done
export DISPLAY=":$n" QT_QPA_PLATFORM=xcb QT_FONT_DPI=120 XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# stats FILE: min, median and max of the numbers in FILE, one a line.
stats() { sort -n "$1" | awk '{ v[NR] = $1 } END { printf "%s / %s / %s", v[1], v[int((NR + 1) / 2)], v[NR] }'; }

# measure NAME ARGS...: runs the program RUNS times (after one run not counted).
measure() {
  name=$1; shift
  : >"$name.wall"; : >"$name.rss"; : >"$name.own"
  r=0
  while [ $r -le "$runs" ]; do
    /usr/bin/time -o "$name.time" -f "%e %M %x" "$program" "$@" >"$name.out" 2>/dev/null
    read -r wall rss code <"$name.time"
    [ "$code" = 0 ] || { echo "$name: the program ended with status $code" >&2; exit 1; }
    if [ $r -gt 0 ]; then
      echo "$wall" >>"$name.wall"; echo "$rss" >>"$name.rss"
      sed -n 's/^home screen drawn after \([0-9]*\) ms$/\1/p' "$name.out" >>"$name.own"
    fi
    r=$((r + 1))
  done
  printf '%-9s wall s (min / median / max): %s   peak kB: %s' "$name" "$(stats "$name.wall")" "$(stats "$name.rss")"
  [ -s "$name.own" ] && printf '   drawn after ms: %s' "$(stats "$name.own")"
  echo
}

echo "$runs runs each, quendrill on a virtual 1024 x 768 display at 120 dpi"
measure start-up --time-startup
measure exam --screenshots "$work/shots"
