#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, folder build-fuzz/) and runs each one
# for a bounded time on top of its committed seeds in fuzz/corpus/NAME/.
#
#   bash fuzz/run.sh            # every target, 60 seconds each
#   bash fuzz/run.sh 600        # every target, 10 minutes each
#   bash fuzz/run.sh 60 settings
#
# What a run finds is kept in build-fuzz/corpus/NAME/ for the next run; a
# crashing input is written to build-fuzz/crashes/ and the run fails with the
# sanitizer's report. The full fuzzer output is in build-fuzz/logs/NAME.log.
#
# fuzz/NAME.flags, when present, holds more libFuzzer options for that
# target. The console target drives a whole game, which needs a display:
# the script starts an X server of its own for the run (scripts/lib/xvfb.sh)
# and, when the ordinary build has made the game's assets (build/assets, or
# ZARVI_FUZZ_ASSETS), lets the game load them.
set -euo pipefail

seconds="${1:-60}"
shift || true
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath -m "${ZARVI_FUZZ_BUILD_DIR:-$root/build-fuzz}")"
jobs="$(nproc 2>/dev/null || echo 2)"

echo "== building the fuzz targets (clang) in $(basename "$build")"
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DZARVI_BUILD_FUZZ=ON -DZARVI_BUILD_TESTS=OFF -DZARVI_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target zarvi_fuzz -j "$jobs"

names=("$@")
if [ "${#names[@]}" -eq 0 ]; then
  for seeds in "$root"/fuzz/corpus/*/; do names+=("$(basename "$seeds")"); done
fi

source "$root/scripts/lib/xvfb.sh"
trap stop_xvfb EXIT
assets="${ZARVI_FUZZ_ASSETS:-$root/build/assets}"
[ -d "$assets" ] || assets=""

mkdir -p "$build/crashes" "$build/logs"
for name in "${names[@]}"; do
  target="$build/fuzz/zarvi_fuzz_$name"
  corpus="$build/corpus/$name"
  log="$build/logs/$name.log"
  mkdir -p "$corpus"
  flags=()
  if [ -f "$root/fuzz/$name.flags" ]; then read -r -a flags <"$root/fuzz/$name.flags"; fi
  if [ "$name" = console ] && [ -z "$XVFB_PID" ]; then start_xvfb; fi
  echo "== fuzzing $name for $seconds s"
  # The paths are absolute: a target may change its working folder.
  if ! ALSOFT_DRIVERS=null ZARVI_FUZZ_ASSETS="$assets" \
    "$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 "${flags[@]}" \
    -artifact_prefix="$build/crashes/$name-" "$corpus" "$root/fuzz/corpus/$name" \
    </dev/null >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "== fuzzing $name FAILED (input in $(basename "$build")/crashes/)" >&2
    exit 1
  fi
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")"
  found="$(sed -n 's/^stat::new_units_added: *//p' "$log")"
  echo "   $runs runs, $rate per second, $found new inputs, no fault"
done
