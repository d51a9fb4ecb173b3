#!/usr/bin/env bash
# Zarvi set-up: installs what is missing on a Debian 12 machine, builds, then
# either starts the game ("run") or runs the whole test suite ("test").
#
#   bash scripts/setup.sh run     # install, build, play
#   bash scripts/setup.sh test    # install, build, run every test
#   bash scripts/setup.sh build   # install and build only
#   bash scripts/setup.sh deb     # build the Debian package (scripts/package-deb.sh)
#   bash scripts/setup.sh bench   # release build, every benchmark, medians (scripts/bench.sh)
#
# Safe to run again: installed packages and an existing build are reused.
set -euo pipefail

mode="${1:-run}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZARVI_BUILD_DIR:-$root/build}"
jobs="$(nproc 2>/dev/null || echo 2)"

packages=(
  build-essential cmake pkg-config git
  libsfml-dev libmpg123-dev libmp3lame-dev libvorbis-dev libogg-dev libpng-dev libebur128-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev nlohmann-json3-dev
  clang libclang-rt-14-dev clang-format
  xvfb xauth
  xdotool desktop-file-utils appstream
  fonts-dejavu-core
)

# Only the Debian package needs these.
if [ "$mode" = deb ]; then
  packages+=(lintian file)
fi

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
  local missing=()
  for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if ! command -v npm >/dev/null 2>&1; then
    missing+=(npm)
  fi
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "== installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    as_root apt-get update -q </dev/null
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
      "${missing[@]}" </dev/null
  fi
}

install_fonts() {
  # The pixel font comes from the npm registry (no Debian package ships it).
  if [ -f "$root/tools/fonts/package.json" ]; then
    if [ ! -d "$root/tools/fonts/node_modules" ]; then
      echo "== fetching fonts"
      (cd "$root/tools/fonts" && npm ci --no-audit --no-fund --loglevel=error </dev/null)
    fi
  fi
}

build_all() {
  echo "== configuring"
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  echo "== building"
  cmake --build "$build" -j "$jobs"
}

install_packages
install_fonts
case "$mode" in
  run | test | build) build_all ;;
esac

case "$mode" in
  run)
    cd "$build"
    exec ./zarvi "${@:2}"
    ;;
  test)
    cd "$build"
    export ALSOFT_DRIVERS=null
    exec xvfb-run -a -s "-screen 0 1920x1080x24" \
      ctest --output-on-failure -j "$jobs" --timeout 600
    ;;
  build)
    ;;
  deb)
    exec bash "$root/scripts/package-deb.sh"
    ;;
  bench)
    exec bash "$root/scripts/bench.sh"
    ;;
  *)
    echo "usage: $0 run|test|build|deb|bench" >&2
    exit 2
    ;;
esac
