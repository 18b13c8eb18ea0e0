#!/bin/sh
# Fails when the library reaches one of its own exported functions through
# the procedure linkage table (or a GOT slot) instead of calling it directly:
# such a call costs an indirect jump and lets another object interpose.
# Usage: local_calls_check.sh path/to/libfincalc.so
set -eu
lib=$1
command -v readelf >/dev/null || { echo "readelf not found" >&2; exit 2; }
syms=$(readelf --dyn-syms -W "$lib")
relocs=$(readelf -rW "$lib")
# Functions the library defines and exports, then the symbols behind the
# relocations that calls go through; a name in both is a fault.
own=$(printf '%s\n%s\n' "$syms" "$relocs" | awk '
  $4 == "FUNC" && $7 != "UND" && NF >= 8 { name = $8; sub(/@.*/, "", name); defined[name] = 1; next }
  $3 ~ /JUMP_SLOT|GLOB_DAT/ { name = $5; sub(/@.*/, "", name); if (name in defined) print name }' | sort -u)
count=$(printf '%s\n' "$syms" | awk '$4 == "FUNC" && $7 != "UND"' | wc -l)
[ "$count" -gt 0 ] || { echo "no exported functions found in $lib" >&2; exit 2; }
if [ -n "$own" ]; then
  echo "calls to the library's own functions go through the PLT or GOT:" >&2
  printf '  %s\n' $own >&2
  exit 1
fi
echo "every call to the library's own $count exported functions is direct"
