#!/usr/bin/env bash
# Builds in release mode (build-release/, shared with scripts/bench.sh; only
# the harness and the assets) and runs the balance harness,
# zarvi-balance, on an X server of its own (Xvfb), with audio on OpenAL's null
# device and a settings profile of its own. Its options pass through; the
# table goes to standard output, the timing to the error stream.
#
#   bash scripts/setup.sh balance                       # levels 1 to 3, 200 seeds each
#   bash scripts/setup.sh balance --levels 1 --seeds 50 --workers 3 --json
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZARVI_BENCH_BUILD_DIR:-$root/build-release}"
jobs="${ZARVI_BUILD_JOBS:-$(nproc 2>/dev/null || echo 2)}"

echo "== configuring (release) in $build" >&2
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZARVI_BUILD_TESTS=OFF >/dev/null
echo "== building" >&2
cmake --build "$build" -j "$jobs" --target zarvi-balance zarvi_assets >/dev/null

scratch="$(mktemp -d)"
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

fifo="$scratch/display"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
server=$!
read -r number <"$fifo"
export DISPLAY=":$number" ALSOFT_DRIVERS=null
export APPDATA="$scratch/profile"
mkdir -p "$APPDATA/Zarvi"
printf 'music_volume=0\nsfx_volume=0\nres_width=1280\nres_height=720\nfullscreen=0\n' \
  >"$APPDATA/Zarvi/zarvi.cfg"

cd "$build"
./zarvi-balance "$@"
