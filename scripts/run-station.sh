#!/bin/sh
# Installs what is missing, builds, assembles the station folder and starts
# the station in it:
#   - on a display 1024 pixels wide at 120 dpi: directly;
#   - on any other display: in a nested 1024 x 768 window at 120 dpi (Xephyr);
#   - without a display: on a virtual 1024 x 768 display at 120 dpi (Xvfb).
# With --screenshots FOLDER it runs one scripted exam through every screen on
# a virtual 1024 x 768 display at 120 dpi and saves a PNG of each into FOLDER.
set -eu
shots=""
if [ "${1:-}" = "--screenshots" ]; then
  [ $# -eq 2 ] || { echo "usage: $0 [--screenshots FOLDER]" >&2; exit 2; }
  mkdir -p "$2"
  shots=$(cd "$2" && pwd)
elif [ $# -gt 0 ]; then
  echo "usage: $0 [--screenshots FOLDER]" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QD_BUILD_DIR:-$root/build}
sh "$root/scripts/install-deps.sh"
QD_BUILD_DIR=$build sh "$root/scripts/build.sh"
station=$build/station
program=$build/quendrill

free_display() {
  n=90
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  echo ":$n"
}

start_server() {  # start_server DISPLAY COMMAND...: starts an X server and waits for it
  d=$1; shift
  "$@" >/dev/null 2>&1 &
  server=$!
  trap 'kill $server 2>/dev/null' EXIT INT TERM
  i=0
  until DISPLAY=$d xdpyinfo >/dev/null 2>&1; do
    i=$((i + 1)); [ $i -gt 100 ] && { echo "The X server for $d did not start." >&2; exit 1; }
    sleep 0.1
  done
}

cd "$station"
if [ -n "$shots" ]; then
  d=$(free_display)
  start_server "$d" Xvfb "$d" -screen 0 1024x768x24 -dpi 120 -ac -nolisten tcp
  DISPLAY=$d QT_QPA_PLATFORM=xcb QT_FONT_DPI=120 timeout 120 "$program" --screenshots "$shots" ||
    { echo "The scripted exam did not finish (status $?)." >&2; exit 1; }
  for f in 1-home 2-help 3-exam 4-final 5-results; do
    [ -s "$shots/$f.png" ] || { echo "The screenshot $shots/$f.png was not made." >&2; exit 1; }
  done
  exit 0
fi
if [ -n "${DISPLAY:-}" ] && QT_ENABLE_HIGHDPI_SCALING=0 "$program" --check-screen >/dev/null 2>&1; then
  exec "$program"
fi
d=$(free_display)
if [ -n "${DISPLAY:-}" ]; then
  echo "This display is not 1024 pixels wide at 120 dpi: the station runs in a nested 1024 x 768 window."
  start_server "$d" Xephyr "$d" -screen 1024x768 -dpi 120 -ac -br -noreset -title Quendrill
else
  start_server "$d" Xvfb "$d" -screen 0 1024x768x24 -dpi 120 -ac -nolisten tcp
  echo "No display: the station runs on the virtual display $d (1024 x 768, 120 dpi)."
  echo "To see it, share it with a VNC server, e.g.  x11vnc -display $d  (package x11vnc),"
  echo "or take a picture of it:  DISPLAY=$d xwd -root -silent | convert xwd:- station.png"
fi
DISPLAY=$d QT_FONT_DPI=120 "$program"
