#!/usr/bin/env bash
# Builds the Debian package zarvi_<version>_<arch>.deb in build-deb/ from the
# install rules (dist/Install.cmake): release mode with Debian's hardening
# flags, stripped programs, dependencies computed by dpkg-shlibdeps, the
# launchers in /usr/games as Debian keeps games. Then checks it with lintian,
# which fails the command on any error.
#
#   bash scripts/setup.sh deb     # installs what is missing, then runs this
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZARVI_DEB_BUILD_DIR:-$root/build-deb}"
jobs="$(nproc 2>/dev/null || echo 2)"

echo "== configuring (release, Debian build flags) in $build"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
  -DZARVI_BUILD_TESTS=OFF -DZARVI_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
echo "== building"
cmake --build "$build" -j "$jobs"
echo "== packaging"
rm -f "$build"/zarvi_*.deb
(cd "$build" && cpack -G DEB)
deb="$(ls "$build"/zarvi_*.deb)"
echo "== lintian"
lintian --fail-on error "$deb" || {
  echo "lintian found errors in $deb" >&2
  exit 1
}
echo "== package: $deb"
dpkg-deb --field "$deb" Package Version Architecture Depends
