#!/usr/bin/env bash
# Configures and builds Zelvan into build/ (the 32-bit program that ships)
# and, where the tests must run as 64-bit, the same sources into build-x86_64/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
configure_and_build() {  # build-dir arch
  cmake -S "$root" -B "$1" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-$2.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DZELVAN_SHIPPED_EXE="${ZELVAN_OUT:-$root}/build/src/zelvan/zelvan.exe" >/dev/null
  cmake --build "$1" -j"$(nproc)"
}
out=${ZELVAN_OUT:-$root}
configure_and_build "$out/build" i686
if [ "$("$root/tools/test-arch.sh")" = x86_64 ]; then
  configure_and_build "$out/build-x86_64" x86_64
fi
