#!/usr/bin/env bash
# Zarvi set-up: installs what is missing on a Debian 12 machine, builds, then
# starts the game ("run"), runs the ordinary test suite ("test") or the deep
# checks ("check").
#
#   bash scripts/setup.sh run       # install, build, play
#   bash scripts/setup.sh test      # install, build (warnings are errors), check the
#                                   # formatting, run the ordinary suite: a few minutes
#   bash scripts/setup.sh check     # install, then the sanitizer suite, the soak and
#                                   # every fuzz target (the deep stages, for CI)
#   bash scripts/setup.sh build     # install and build only
#   bash scripts/setup.sh sanitize  # the test suite built with the sanitizers only
#   bash scripts/setup.sh fuzz [S]  # every fuzz target for S seconds (60) only (fuzz/run.sh)
#   bash scripts/setup.sh soak [S]  # the sanitizer build of the game under random input for S
#                                   # seconds (600) only (tests/soak/soak.py)
#   bash scripts/setup.sh deb       # build the Debian package (scripts/package-deb.sh)
#   bash scripts/setup.sh bench     # release build, every benchmark, medians (scripts/bench.sh)
#   bash scripts/setup.sh screenshots  # build, then take the README's pictures anew
#                                   # (docs/screenshots/, scripts/screenshots.py)
#   bash scripts/setup.sh balance [OPTIONS]  # release build, the bot's table of the levels
#                                   # (scripts/balance.sh; options go to zarvi-balance)
#
# "test" builds the ordinary build (build/) with warnings as errors, checks
# that every C++ file follows .clang-format, and runs the whole ordinary
# suite: unit tests, end-to-end tests and the resource check. Its output ends
# with CTest's summary.
#
# "check" runs the deep stages in this order: the whole suite built with
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer (folder
# build-asan/), the soak test (that build's game under random keys for a
# minute, then quit: no sanitizer report, no leak), and each fuzz target for a
# minute on top of its seeds (build-fuzz/). The first stage that fails ends the
# run with an error. CI (.ci/run) runs "check", then "test".
#
# Safe to run again: installed packages and existing builds are reused. The
# builds use every core the process may run on.
set -euo pipefail

mode="${1:-run}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZARVI_BUILD_DIR:-$root/build}"
asan_build="${ZARVI_ASAN_BUILD_DIR:-$root/build-asan}"
jobs="$(nproc 2>/dev/null || echo 2)"

packages=(
  build-essential cmake pkg-config git
  libsfml-dev libx11-dev libgl-dev libmpg123-dev libmp3lame-dev libvorbis-dev libogg-dev libpng-dev libebur128-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev nlohmann-json3-dev
  clang libclang-rt-14-dev clang-format llvm
  xvfb xauth python3 imagemagick
  xdotool desktop-file-utils appstream stress-ng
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
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "== installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    as_root apt-get update -q </dev/null
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
      "${missing[@]}" </dev/null
  fi
}

# Extra cmake options: "test" and "check" build with warnings as errors.
build_all() {
  echo "== configuring, at $SECONDS s"
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  echo "== building, at $SECONDS s"
  cmake --build "$build" -j "$jobs"
}

# The test suite under Xvfb with OpenAL's silent device. "-noreset" keeps the
# X server from resetting whenever its last client leaves: a test connecting
# in that moment would fail to open the display.
run_suite() {
  cd "$1"
  ALSOFT_DRIVERS=null exec xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
    ctest --output-on-failure -j "$jobs" --timeout 600
}

sanitize_all() {
  echo "== sanitizer build (AddressSanitizer, LeakSanitizer, UndefinedBehaviorSanitizer), at $SECONDS s"
  cmake -S "$root" -B "$asan_build" -DCMAKE_BUILD_TYPE=Debug -DZARVI_SANITIZE=ON \
    -DZARVI_BUILD_BENCH=OFF -DZARVI_WERROR=ON >/dev/null
  cmake --build "$asan_build" -j "$jobs"
  echo "== test suite under the sanitizers, at $SECONDS s"
  (run_suite "$asan_build")
}

# The soak test on the sanitizer build's game; its seed is printed first.
soak() {
  echo "== soak test for $1 s (sanitizer build), at $SECONDS s"
  cmake -S "$root" -B "$asan_build" -DCMAKE_BUILD_TYPE=Debug -DZARVI_SANITIZE=ON \
    -DZARVI_BUILD_BENCH=OFF -DZARVI_WERROR=ON >/dev/null
  cmake --build "$asan_build" --target zarvi zarvi_assets -j "$jobs"
  python3 "$root/tests/soak/soak.py" --game "$asan_build/zarvi" --seconds "$1"
}

# Every C++ file of the project follows .clang-format.
check_format() {
  echo "== formatting (clang-format), at $SECONDS s"
  (cd "$root" && find src tests tools bench fuzz -name node_modules -prune -o \
    \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' \) -print0 |
    xargs -0 clang-format --dry-run --Werror)
}

install_packages
case "$mode" in
  run | build | screenshots) build_all ;;
  # "check" builds the ordinary build too: the console fuzzer loads its assets.
  test | check) build_all -DZARVI_WERROR=ON ;;
esac

case "$mode" in
  run)
    cd "$build"
    exec ./zarvi "${@:2}"
    ;;
  test)
    check_format
    echo "== test suite, at $SECONDS s"
    run_suite "$build"
    ;;
  check)
    sanitize_all
    soak "${ZARVI_SOAK_SECONDS:-60}"
    echo "== fuzzing, at $SECONDS s"
    bash "$root/fuzz/run.sh" "${ZARVI_FUZZ_SECONDS:-60}"
    echo "== deep checks passed, at $SECONDS s"
    ;;
  build)
    ;;
  sanitize)
    sanitize_all
    ;;
  fuzz)
    exec bash "$root/fuzz/run.sh" "${@:2}"
    ;;
  soak)
    soak "${2:-600}"
    ;;
  deb)
    exec bash "$root/scripts/package-deb.sh"
    ;;
  bench)
    exec bash "$root/scripts/bench.sh"
    ;;
  screenshots)
    exec python3 "$root/scripts/screenshots.py" --game "$build/zarvi" --out "$root/docs/screenshots"
    ;;
  balance)
    exec bash "$root/scripts/balance.sh" "${@:2}"
    ;;
  *)
    echo "usage: $0 run|test|check|build|sanitize|fuzz|soak|deb|bench|screenshots|balance" >&2
    exit 2
    ;;
esac
