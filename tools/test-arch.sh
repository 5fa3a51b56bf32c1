#!/usr/bin/env bash
# Prints the Windows architecture the tests run as: i686 under wine32 where
# this machine runs 32-bit programs, else x86_64 under wine64 (some kernels
# are booted with 32-bit emulation off, and wine32 cannot start there).
if /lib/ld-linux.so.2 --help >/dev/null 2>&1 && [ -x /usr/lib/wine/wine ]; then
  echo i686
else
  echo x86_64
fi
