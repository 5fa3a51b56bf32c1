#!/usr/bin/env bash
# Installs what building and testing Zelvan needs on Debian, when missing:
# the i686 MinGW cross compiler, CMake, GoogleTest, 32-bit Wine, Xvfb, the
# Croatian locale and the fonts the window tests measure with.
set -euo pipefail

packages=(g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix wine64 cmake make googletest wine wine32:i386 xvfb
          x11-utils locales fonts-crosextra-carlito fonts-liberation imagemagick
          python3 iproute2 util-linux e2fsprogs file procps xdotool clang libclang-rt-14-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  dpkg --add-architecture i386
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
fi

# Wine takes its ANSI code page from the locale: hr_HR gives 1250, as on a
# Croatian workstation.
if ! locale -a 2>/dev/null | grep -qi '^hr_HR\.utf-\?8$'; then
  sed -i 's/^# *\(hr_HR.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^hr_HR.UTF-8 UTF-8' /etc/locale.gen || echo 'hr_HR.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen
fi
