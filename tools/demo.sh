#!/usr/bin/env bash
# Installs what is missing, builds Zelvan and runs it under Wine in a window,
# with the stand-in remote-control server and a help desk on this machine.
# Headless (no DISPLAY) it runs under Xvfb and saves a screenshot.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
"$root/tools/build.sh"
out=${ZELVAN_OUT:-$root}
build=$out/build
[ "$("$root/tools/test-arch.sh")" = x86_64 ] && build=$out/build-x86_64
export ZELVAN_BUILD=$build
exec "$root/tools/testenv/run" demo
