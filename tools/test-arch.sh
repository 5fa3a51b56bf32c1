#!/usr/bin/env bash
# Prints how the tests run Zelvan's Windows programs here, one of:
#   i686-native    the 32-bit build under 32-bit Wine (the kernel runs
#                  32-bit programs);
#   i686-emulated  the 32-bit build under 32-bit Wine, its i386 code run by
#                  the user-mode emulator qemu-i386 (the kernel runs no
#                  32-bit programs; tools/testenv/inside registers it);
#   x86_64         the same sources built for 64-bit Windows under wine64:
#                  the quick local choice, asked for with ZELVAN_TEST_ARCH=x86_64.
# With --describe it prints one sentence for a person instead; with
# --slowdown, how many times longer the tests allow for anything the
# programs do (the emulator runs Wine about ten times slower than a real
# processor; every other way runs at native speed).
set -euo pipefail
emulator=/usr/bin/qemu-i386
emulated_slowdown=10

if [ "${ZELVAN_TEST_ARCH:-}" = x86_64 ]; then
  mode=x86_64
elif /lib/ld-linux.so.2 --help >/dev/null 2>&1; then
  mode=i686-native
elif [ -x "$emulator" ]; then
  mode=i686-emulated
else
  echo "This kernel runs no 32-bit programs and $emulator is missing:" \
       "tools/install-deps.sh installs it (or set ZELVAN_TEST_ARCH=x86_64)." >&2
  exit 2
fi

if [ "${1:-}" = --slowdown ]; then
  if [ "$mode" = i686-emulated ]; then echo "$emulated_slowdown"; else echo 1; fi
elif [ "${1:-}" = --describe ]; then
  case $mode in
    i686-native)   echo "the 32-bit build (build/) under 32-bit Wine, natively" ;;
    i686-emulated) echo "the 32-bit build (build/) under 32-bit Wine, through the emulator" \
                        "$("$emulator" --version | head -n1) (this kernel runs no 32-bit programs)" ;;
    x86_64)        echo "the 64-bit build (build-x86_64/) under wine64" ;;
  esac
else
  echo "$mode"
fi
