#!/usr/bin/env bash
# The end-to-end tests under full CPU load: runs the `e2e` label RUNS times in
# a row (10 by default) from the build folder while stress-ng keeps one busy
# process on every core, and fails at the first run that does not pass. It
# proves that the tests wait on the game's state rather than on time.
#
#   bash scripts/e2e-under-load.sh [RUNS]
set -euo pipefail

runs="${1:-10}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZARVI_BUILD_DIR:-$root/build}"
workers="$(nproc 2>/dev/null || echo 2)"

stress-ng --cpu "$workers" --quiet &
stress=$!
trap 'kill "$stress" 2>/dev/null; wait "$stress" 2>/dev/null || true' EXIT

cd "$build"
for n in $(seq 1 "$runs"); do
  start=$SECONDS
  if ! ALSOFT_DRIVERS=null ctest -L e2e -j 4 --output-on-failure --timeout 1200; then
    echo "== run $n of $runs failed under load"
    exit 1
  fi
  echo "== run $n of $runs passed under load in $((SECONDS - start)) s"
done
echo "== all $runs runs passed under load"
