#!/usr/bin/env bash
# Checks on the shipped zelvan.exe, run natively by CTest:
#   check_shipped_exe.sh file-type EXE          a 32-bit x86 GUI program
#   check_shipped_exe.sh imports EXE OBJDUMP    statically linked: every DLL it
#                                               imports comes with Windows
set -euo pipefail

# DLLs that ship with Windows (lower case). A MinGW runtime DLL (libstdc++,
# libgcc, libwinpthread) would have to be copied beside the exe.
system_dlls=(kernel32.dll user32.dll gdi32.dll comctl32.dll comdlg32.dll shell32.dll
  shlwapi.dll advapi32.dll ole32.dll oleaut32.dll uxtheme.dll ws2_32.dll wsock32.dll
  iphlpapi.dll version.dll msvcrt.dll winmm.dll imm32.dll mpr.dll netapi32.dll secur32.dll
  crypt32.dll bcrypt.dll rpcrt4.dll dnsapi.dll userenv.dll msimg32.dll ntdll.dll
  ucrtbase.dll winspool.drv powrprof.dll setupapi.dll wininet.dll winhttp.dll)
declare -A is_system
for dll in "${system_dlls[@]}"; do is_system[$dll]=1; done

fail() { echo "FAIL: $*" >&2; exit 1; }

[ $# -ge 2 ] || fail "usage: $0 file-type|imports EXE [OBJDUMP]"
check=$1 exe=$2
[ -f "$exe" ] || fail "no such file: $exe"

case $check in
  file-type)
    kind=$(file -b "$exe")
    echo "$exe: $kind"
    [[ $kind == *"PE32 executable (GUI) Intel 80386"* ]] || fail "not a 32-bit x86 GUI executable"
    ;;
  imports)
    objdump=${3:?objdump}
    mapfile -t dlls < <("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
    echo "$exe imports: ${dlls[*]:-nothing}"
    ((${#dlls[@]})) || fail "no import table found"
    bad=()
    for dll in "${dlls[@]}"; do
      name=${dll,,}
      [[ $name == api-ms-win-* || -n ${is_system[$name]:-} ]] || bad+=("$dll")
    done
    ((${#bad[@]} == 0)) || fail "imports DLLs that do not come with Windows: ${bad[*]}"
    ;;
  *) fail "unknown check: $check" ;;
esac
