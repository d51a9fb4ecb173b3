#!/usr/bin/env bash
# Builds in release mode (build-release/), runs every benchmark program with
# repetitions and prints the medians (and the ratio of the game's start-up to
# a bare SFML program's), then measures the peak memory (RSS) of
# the running game over a minute of play. Everything that draws runs on an X
# server of its own (Xvfb, Mesa's software renderer), with audio on OpenAL's
# null device.
#
#   bash scripts/setup.sh bench   # installs what is missing, then runs this
#
# ZARVI_BENCH_REPETITIONS (default 9) sets the repetitions of each benchmark,
# ZARVI_BENCH_PLAY_SECONDS (default 60) the length of each play session for
# the memory figure (three sessions, side by side).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZARVI_BENCH_BUILD_DIR:-$root/build-release}"
jobs="$(nproc 2>/dev/null || echo 2)"
repetitions="${ZARVI_BENCH_REPETITIONS:-9}"
play_seconds="${ZARVI_BENCH_PLAY_SECONDS:-60}"
sessions=3

echo "== configuring (release) in $build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZARVI_BUILD_TESTS=OFF \
  -DZARVI_BUILD_BENCH=ON >/dev/null
echo "== building"
cmake --build "$build" -j "$jobs" >/dev/null

scratch="$(mktemp -d)"
servers=()
games=()
cleanup() {
  for pid in "${games[@]}" "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# Starts an Xvfb on a free display; sets `display`.
start_x() {
  local fifo="$scratch/display-$RANDOM"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
  servers+=($!)
  read -r number <"$fifo"
  display=":$number"
}

start_x
export DISPLAY="$display" ALSOFT_DRIVERS=null
# Windowed 1280 x 720, the size the play-screen figures are for.
export APPDATA="$scratch/profile"
mkdir -p "$APPDATA/Zarvi"
printf 'music_volume=35\nsfx_volume=80\nres_width=1280\nres_height=720\nfullscreen=0\n' \
  >"$APPDATA/Zarvi/zarvi.cfg"

# The benchmarks run from the build folder, where assets/ is.
cd "$build"
medians="$scratch/medians.txt"
: >"$medians"
# Repetitions of the benchmarks of one program interleave in a random order,
# so that a change in the machine's load falls on all of them alike (the
# start-up ratio below compares two of them).
for program in bench/zarvi_bench_*; do
  echo "== ${program#bench/} ($repetitions repetitions)"
  "$program" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_enable_random_interleaving=true 2>/dev/null | awk -v single="$((repetitions == 1))" \
    '$1 ~ /_median$/ || (single && $1 ~ /^BM_/ && NF > 3)' | tee -a "$medians"
done

# Peak memory: the game itself, started, then played for a while: walking
# and sprinting in every direction, hops, talking to whoever is near.
play() {
  local window=""
  for _ in $(seq 100); do
    window="$(xdotool search --onlyvisible --name '^Zarvi$' 2>/dev/null | head -1 || true)"
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || return 1
  xdotool windowmove "$window" 0 0 mousemove 640 360 windowfocus "$window"
  sleep 1
  xdotool key Return # START
  local end=$((SECONDS + play_seconds))
  local moves=(d s a w)
  local i=0
  while [ "$SECONDS" -lt "$end" ]; do
    local key="${moves[$((i % 4))]}"
    if [ $((i % 2)) -eq 0 ]; then
      xdotool keydown "$key" sleep 1.5 key space sleep 0.5 keyup "$key"
    else
      xdotool keydown shift keydown "$key" sleep 1.5 keyup "$key" keyup shift
    fi
    xdotool key e sleep 0.2 key e
    i=$((i + 1))
  done
}

echo "== peak memory of the game over $play_seconds s of play ($sessions sessions)"
peaks="$scratch/peaks.txt"
: >"$peaks"
for session in $(seq "$sessions"); do
  (
    servers=()
    game=""
    trap 'kill $game "${servers[@]}" 2>/dev/null || true' EXIT
    start_x
    export DISPLAY="$display"
    ./zarvi >/dev/null 2>&1 &
    game=$!
    if play; then
      awk '/^VmHWM:/ { print $2 }' "/proc/$game/status" >>"$peaks"
    fi
  ) &
  games+=($!)
done
wait "${games[@]}"
games=()
sort -n "$peaks" | awk '{ printf "   session %d: %.1f MiB\n", NR, $1 / 1024 }'

echo
echo "== medians"
# Per-frame costs (names with PlayFrame, DrawFrame, Step or OnScreen) also as
# a share of one frame at 60 Hz (16.67 ms).
per_frame='PlayFrame|DrawFrame|Step|OnScreen'
awk -v per_frame="$per_frame" '
  function ms(value, unit) {
    if (unit == "ns") return value / 1e6
    if (unit == "us") return value / 1e3
    if (unit == "s") return value * 1e3
    return value
  }
  {
    name = $1
    sub(/_median$/, "", name)
    gsub(/\/(min_time|iterations):[^\/]*|\/manual_time/, "", name)
    share = ""
    if (name ~ per_frame) share = sprintf("%5.1f %% of a 60 Hz frame", 100 * ms($2, $3) / (1000 / 60))
    printf "   %-36s %10s %-3s %s\n", name, $2, $3, share
  }' "$medians"
# The game's start-up against the bare SFML program's (bench/BareSfmlStart.hpp).
awk '$1 ~ /^BM_StartupToTitleFrame.*_median$/ { game = $2 }
  $1 ~ /^BM_BareSfmlToFirstFrame.*_median$/ { bare = $2 }
  END { if (game && bare) printf "   %-36s %10.2f (%s ms / %s ms, aim: at most 1.15)\n",
    "start-up ratio, game / bare SFML", game / bare, game, bare }' "$medians"
sort -n "$peaks" | awk '{ v[NR] = $1 } END {
  if (NR) printf "   %-36s %10.1f MiB (median of %d sessions)\n", "peak RSS over a session of play", v[int((NR + 1) / 2)] / 1024, NR }'
