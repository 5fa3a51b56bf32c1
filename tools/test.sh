#!/usr/bin/env bash
# Installs what is missing, builds Zelvan and runs every test under Wine in
# the private test environment (tools/testenv/run). Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
"$root/tools/build.sh"
out=${ZELVAN_OUT:-$root}
build=$out/build
[ "$("$root/tools/test-arch.sh")" = x86_64 ] && build=$out/build-x86_64
export ZELVAN_BUILD=$build
# The default for tests that set no time-out of their own, grown like theirs.
timeout=$((300 * $("$root/tools/test-arch.sh" --slowdown)))
exec "$root/tools/testenv/run" test \
  ctest --test-dir "$build" --output-on-failure --timeout "$timeout" -j"$(nproc)" "$@"
