#!/bin/sh
# Configures and builds the project (and with it the station folder) in
# build/ or $QD_BUILD_DIR. Extra arguments go to the configure step.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QD_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
