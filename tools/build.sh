#!/usr/bin/env bash
# Configures and builds Zelvan and its tests into build/ (the 32-bit program
# that ships). When the tests are asked to run as 64-bit (tools/test-arch.sh),
# the same sources and all tests go into build-x86_64/ and only the program
# itself is built in build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${ZELVAN_OUT:-$root}
configure_and_build() {  # build-dir arch [target]
  cmake -S "$root" -B "$1" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-$2.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DZELVAN_SHIPPED_EXE="$out/build/src/zelvan/zelvan.exe" >/dev/null
  cmake --build "$1" -j"$(nproc)" ${3:+--target "$3"}
}
if [ "$("$root/tools/test-arch.sh")" = x86_64 ]; then
  configure_and_build "$out/build" i686 zelvan
  configure_and_build "$out/build-x86_64" x86_64
else
  configure_and_build "$out/build" i686
fi
