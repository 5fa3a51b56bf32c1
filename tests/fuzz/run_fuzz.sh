#!/usr/bin/env bash
# Builds the digest fuzz target natively with clang's libFuzzer and the
# address and undefined-behaviour sanitizers, from the same source files as
# the program, and runs it for a bounded time. Fails on any finding.
#
#   run_fuzz.sh SOURCE_ROOT WORK_DIR [SECONDS]
# ZELVAN_FUZZ_SECONDS overrides the time, for a longer run by hand.
set -euo pipefail
root=$1
work=$2
seconds=${ZELVAN_FUZZ_SECONDS:-${3:-20}}
cxx=${ZELVAN_FUZZ_CXX:-clang++}

if ! command -v "$cxx" >/dev/null; then
  echo "$cxx not found: tools/install-deps.sh installs clang and its fuzzer runtime." >&2
  exit 1
fi

mkdir -p "$work"
"$cxx" -std=c++17 -O1 -g -Wall -Wextra -fno-omit-frame-pointer \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -I "$root/src" \
  "$root/tests/fuzz/digest_fuzz.cpp" \
  "$root/src/tsocket/md5.cpp" "$root/src/tsocket/hmac_md5.cpp" \
  "$root/src/tsocket/base64.cpp" "$root/src/tsocket/digest_functions.cpp" \
  -o "$work/digest_fuzz"

# A fresh corpus each run, seeded with a few typical inputs (line-length
# byte first): padded groups, CR LF, high-bit characters, a zero byte, and a
# line length that is not a whole number.
corpus=$work/corpus
rm -rf "$corpus"
mkdir -p "$corpus"
printf '\x41Zm9vYmFy' > "$corpus/plain"
printf '\x41Zg==' > "$corpus/padded"
printf '\x08Zm9v\r\nYmFy\r\n' > "$corpus/lines"
printf '\x45\xda\xed\xb9\xf6\x00Zm9v' > "$corpus/high-bit-zero"
printf '\xf0\x9a\x99\x99\x99\x99\x99\x4c\x40tanstaaf' > "$corpus/line-57.2"

cd "$work"
exec "$work/digest_fuzz" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 "$corpus"
