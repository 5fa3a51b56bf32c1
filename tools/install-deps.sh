#!/usr/bin/env bash
# Installs what building and testing Zelvan needs on Debian, when missing:
# the MinGW cross compilers, CMake, GoogleTest, 32-bit Wine, Xvfb, the
# Croatian locale and the fonts the window tests measure with; and, where
# the kernel runs no 32-bit programs, the user-mode emulator that carries
# 32-bit Wine there (qemu-user 10 from bookworm-backports: Debian 12's own
# 7.2 runs Wine into a hang).
set -euo pipefail

packages=(g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix wine64 cmake make googletest wine wine32:i386 xvfb
          x11-utils locales fonts-crosextra-carlito fonts-liberation imagemagick
          python3 iproute2 util-linux e2fsprogs file procps xdotool clang libclang-rt-14-dev)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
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

# 32-bit Wine needs the i386 loader to run; where the kernel refuses it, the
# emulator runs it (tools/test-arch.sh tells which way the tests run). Only
# the package is installed: its recommended qemu-user-binfmt would register
# the emulator for a dozen architectures host-wide, and the test environment
# registers i386 in its own namespace instead (tools/testenv/inside).
if ! /lib/ld-linux.so.2 --help >/dev/null 2>&1; then
  qemu_version=$(dpkg-query -W -f='${Version}' qemu-user 2>/dev/null || true)
  if [ -z "$qemu_version" ] || dpkg --compare-versions "$qemu_version" lt 1:10; then
    if ! apt-get indextargets --format '$(RELEASE)' | grep -qx bookworm-backports; then
      # Backports from the mirror this machine already takes bookworm from.
      mirror=$(apt-get indextargets --format '$(RELEASE) $(REPO_URI)' |
               awk '$1 == "bookworm" { print $2; exit }')
      if [ -z "$mirror" ]; then
        echo "No Debian bookworm source found in APT's sources: cannot add bookworm-backports." >&2
        exit 1
      fi
      cat > /etc/apt/sources.list.d/bookworm-backports.sources <<SOURCES
Types: deb
URIs: $mirror
Suites: bookworm-backports
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    fi
    echo "Installing: qemu-user (bookworm-backports)"
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends -t bookworm-backports qemu-user
  fi
fi
